#!/usr/bin/env bash
# Runs every Win32 benchmark program (bench_*.exe) under Wine twice: with the
# null graphics driver of the tests' prefix, and with the X11 driver under
# Xvfb in the prefix the screenshots use. Any over-budget case fails the run.
set -uo pipefail
cd "$(dirname "$0")/../.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
shopt -s nullglob
benches=("$root"/win32/bin/bench_*.exe)
[ ${#benches[@]} -gt 0 ] || { echo "bench: no Win32 benchmark programs in $root/win32/bin"; exit 1; }
status=0

(
  source scripts/wine-env.sh
  unset DISPLAY
  wine_start_server
  trap wine_stop_server EXIT
  for b in "${benches[@]}"; do wine "$b" --label "null driver" </dev/null || exit 1; done
) || status=1

source scripts/x11-prefix.sh
use_x11_prefix "$root"
xvfb-run -a -s "-screen 0 1024x768x24" bash -s "${benches[@]}" <<'INNER' || status=1
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
s=0
for b in "$@"; do wine "$b" --label "x11 driver, Xvfb" </dev/null || s=1; done
exit $s
INNER
exit $status
