# The Wine environment, written once: sourced by every script that runs a
# Win32 program, and by the wrappers CMake writes for the tests (wine-run.sh,
# as-a-user.sh). Sourced, it exports the tests' prefix, BUILD_ROOT/wineprefix
# (build/ by default); wine_env PREFIX exports the same for another prefix.
wine_env() {
  # 32-bit, quiet, and without the .NET and HTML installers Wine offers.
  export WINEPREFIX="$1" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine spells Unix file names and arguments in the locale's character set:
  # in the C locale a name such as "שיר – 東京.lrc" reaches programs mangled.
  # C.UTF-8 keeps every name whole (and the ANSI code page at 1252); a
  # locale that names a language is left as it is.
  case "${LC_ALL:-${LC_CTYPE:-${LANG:-C}}}" in
    C | POSIX) export LC_ALL=C.UTF-8 ;;
  esac
}
case "${BUILD_ROOT:-build}" in
  /*) wine_env "$BUILD_ROOT/wineprefix" ;;
  *) wine_env "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/${BUILD_ROOT:-build}/wineprefix" ;;
esac
# Starts the server with stdio detached, so test runners do not wait on it.
wine_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1
  (unset DISPLAY; wine wineboot </dev/null >/dev/null 2>&1) || true
}
wine_stop_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
