#!/usr/bin/env bash
# Creates build/wineprefix once: 32-bit, null graphics driver (real windows
# without X), no crash dialog, Wine's own fonts in C:\windows\Fonts, and
# fonts for every script (wine-fonts.sh), which a prefix made before them
# gets on the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${BUILD_ROOT:-build}
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
source scripts/wine-env.sh
wine_env "${WINEPREFIX_OVERRIDE:-$root/wineprefix}"
unset DISPLAY
stamp="$WINEPREFIX/.cantava-ready"
if [ ! -f "$stamp" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  rm -rf "$WINEPREFIX"
  echo "setup: creating Wine prefix $WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
  fonts="$(dpkg -L fonts-wine | grep -m1 '/wine/fonts$')"
  cp "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -k || true; wineserver -w || true
fi
scripts/wine-fonts.sh
touch "$stamp"
