# Sourced by the scripts that run Win32 programs: the test prefix, headless.
export WINEPREFIX="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/${BUILD_ROOT:-build}/wineprefix"
case "${BUILD_ROOT:-build}" in /*) export WINEPREFIX="$BUILD_ROOT/wineprefix" ;; esac
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Starts the server with stdio detached, so test runners do not wait on it.
wine_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1
  (unset DISPLAY; wine wineboot </dev/null >/dev/null 2>&1) || true
}
wine_stop_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
