# Sourced by the scripts that take screenshots. use_x11_prefix ROOT exports
# the Wine environment for ROOT/wineprefix-x11: the x11 driver with a
# 1024x768 virtual desktop, made once. The tests' prefix keeps its null driver.
use_x11_prefix() {
  local prefix="$1/wineprefix-x11"
  source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
  wine_env "$prefix"
  # Made once; a prefix made before the fonts it needs gets them here.
  WINEPREFIX_OVERRIDE="$prefix" scripts/wine-prefix.sh
  [ -f "$prefix/.cantava-x11-ready" ] && return 0
  (unset DISPLAY
   wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f
   wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
   wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
   wineserver -k || true; wineserver -w || true) </dev/null >/dev/null 2>&1
  touch "$prefix/.cantava-x11-ready"
}
