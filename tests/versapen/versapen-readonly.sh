#!/bin/sh
# Runs the editor's read-only-folder case on a song folder that nobody may
# write in: the tests run as root, who ignores a folder's permissions, so the
# folder is made immutable (chattr +i) for the run and freed after it.
# Usage: versapen-readonly.sh WINE-RUN TEST-EXE
set -u
run="$1"; exe="$2"
dir=$(mktemp -d /tmp/versapen-ro.XXXXXX)
cleanup() { chattr -i "$dir" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
# A second of silent frames is enough: the case saves before it ends.
head -c 4000 /dev/zero > "$dir/night.mp3"
printf 'First line\r\nSecond line\r\n' > "$dir/night.txt"
if ! chattr +i "$dir" 2>/dev/null || touch "$dir/probe" 2>/dev/null; then
  echo "cannot make $dir unwritable here: skipped"; exit 0
fi
CANTAVA_READONLY_SONGS="Z:$(echo "$dir" | tr / '\\')" "$run" "$exe" \
  --gtest_filter='Editor.a_folder_that_cannot_be_written_says_so_and_changes_nothing'
