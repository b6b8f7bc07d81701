#!/usr/bin/env bash
# Runs the list's drawing fingerprint under a Western (1252) and a Hebrew
# (1255) system code page, chosen by the locale of the Wine process, and fails
# unless both drew the very same pixels.
# usage: same_drawing_on_every_code_page.sh WINE_RUNNER TEST_TABLIST_EXE
set -uo pipefail
runner=$1 exe=$2
prints=()
for setting in "en_US.UTF-8 1252" "he_IL.UTF-8 1255"; do
  read -r locale acp <<<"$setting"
  out=$(LANG=$locale LC_ALL=$locale CANTAVA_EXPECT_ACP=$acp "$runner" "$exe" \
        --gtest_filter='CodePageDrawingTest.*' </dev/null 2>&1)
  status=$?
  print=$(grep -o 'drawing fingerprint [0-9a-f]*' <<<"$out")
  if [ $status -ne 0 ] || [ -z "$print" ] || grep -q SKIPPED <<<"$out"; then
    echo "the drawing test failed on code page $acp:"
    echo "$out"
    exit 1
  fi
  echo "code page $acp: $print"
  prints+=("$print")
done
[ "${prints[0]}" = "${prints[1]}" ] || { echo "the lines drew differently on the two code pages"; exit 1; }
