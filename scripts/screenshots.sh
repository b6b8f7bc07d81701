#!/usr/bin/env bash
# Screenshots of the tab-column list demo: run under Xvfb with Wine's virtual
# desktop, in a prefix of its own (BUILD_ROOT/wineprefix-x11), so the tests'
# prefix keeps its null graphics driver. Writes BUILD_ROOT/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
out="$root/screenshots"
demo="$root/win32/bin/tablist-demo.exe"
[ -f "$demo" ] || { echo "screenshots: $demo is missing (make win32 first)" >&2; exit 1; }

source scripts/x11-prefix.sh
use_x11_prefix "$root"
mkdir -p "$out"
rm -f "$out"/tablist-*.png

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$demo" "$out" <<'INNER'
set -euo pipefail
demo=$1 out=$2
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
wine "$demo" --focus-hebrew-after 4000 --exit-after 8000 </dev/null >/dev/null 2>&1 &
pid=$!
grab() {  # the window with its frame, or the whole screen when it cannot be found alone
  local id
  id=$(timeout 15 xdotool search --sync --name '^Cantava lyrics list$' 2>/dev/null | head -1 || true)
  if [ -n "$id" ]; then
    import -window "$id" "$1"
  else
    xwd -root -silent | convert xwd:- "$1"
  fi
}
sleep 2.5
grab "$out/tablist-demo.png"
sleep 3
grab "$out/tablist-demo-hebrew-focus.png"
wait "$pid" || true
INNER
ls -1 "$out"/tablist-*.png

# The gallery of every control and each picture scale style.
scripts/gallery-shots.sh
# The preferences dialog and the lyrics window at 96, 120 and 144 ppi.
scripts/look-shots.sh
# The lyrics window playing the demo's songs in Hebrew, Chinese, Russian with
# English, and Hebrew with Japanese.
scripts/song-shots.sh
