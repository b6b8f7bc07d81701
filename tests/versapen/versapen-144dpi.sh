#!/usr/bin/env bash
# Runs the editor's layout cases at 144 pixels per inch, where every caption
# is half as wide again: in a prefix of its own (made once), so that the
# other tests keep the usual resolution.
# Usage: versapen-144dpi.sh BUILD-ROOT TEST-EXE
set -euo pipefail
root="$1"; exe="$2"
scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"
prefix="$root/wineprefix-144dpi"
WINEPREFIX_OVERRIDE="$prefix" BUILD_ROOT="$root" "$scripts/wine-prefix.sh"
source "$scripts/wine-env.sh"
wine_env "$prefix"
unset DISPLAY
if [ ! -f "$prefix/.cantava-144dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1
  wineserver -k || true; wineserver -w || true
  touch "$prefix/.cantava-144dpi"
fi
wineserver -p </dev/null >/dev/null 2>&1 || true
wine wineboot </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
wine "$exe" --gtest_filter='Editor.every_tool_bar_box_*:Editor.with_its_menu_bar_every_control_*' </dev/null
