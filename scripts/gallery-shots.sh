#!/usr/bin/env bash
# Screenshots of the control gallery, one PNG a page: runs cantava-gallery.exe
# from the Win32 build (BUILD_ROOT/win32, built beforehand) under Xvfb with
# Wine's virtual desktop, in the screenshot prefix BUILD_ROOT/wineprefix-x11
# (made here when missing), so the tests' prefix keeps its null graphics
# driver. Writes BUILD_ROOT/screenshots/gallery-<page>.png and fails when one
# of them is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
out="$root/screenshots"
gallery="$root/win32/bin/cantava-gallery.exe"
pages="controls buttons pictures"
[ -f "$gallery" ] || { echo "gallery-shots: $gallery is missing (make win32 first)" >&2; exit 1; }

source scripts/x11-prefix.sh
use_x11_prefix "$root"
mkdir -p "$out"
for page in $pages; do rm -f "$out/gallery-$page.png"; done

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$gallery" "$out" "$pages" <<'INNER'
set -euo pipefail
gallery=$1 out=$2 pages=$3
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
for page in $pages; do
  caption="Cantava Gallery - ${page^}"
  wine "$gallery" --page "$page" --exit-after 8000 </dev/null >/dev/null 2>&1 &
  pid=$!
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" 2>/dev/null | head -1 || true)
  if [ -n "$id" ]; then
    sleep 1.5  # let every control paint
    import -window "$id" "PNG24:$out/gallery-$page.png" || true
  else
    echo "gallery-shots: no window \"$caption\"" >&2
  fi
  wait "$pid" || true
done
INNER

status=0
for page in $pages; do
  if [ -s "$out/gallery-$page.png" ]; then
    echo "$out/gallery-$page.png"
  else
    echo "gallery-shots: $out/gallery-$page.png is missing" >&2
    status=1
  fi
done
exit $status
