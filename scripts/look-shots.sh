#!/usr/bin/env bash
# Screenshots of what a user sees first: the preferences dialog's three pages
# (preferences-<page>.png) and the lyrics window with a stamped song of twelve
# lines at 96, 120 and 144 pixels per inch (window-<ppi>dpi.png, and the
# Images page at each as window-<ppi>dpi-images.png). Runs cantava-look.exe
# from the Win32 build under Xvfb with Wine's virtual desktop, in the
# screenshot prefix BUILD_ROOT/wineprefix-x11, whose resolution (LogPixels) is
# set for each shot and left at 96. Fails when a shot is missing or a window
# does not show its lyric whole and its picture bar inside.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
out="$root/screenshots"
look="$root/win32/bin/cantava-look.exe"
[ -f "$look" ] || { echo "look-shots: $look is missing (make win32 first)" >&2; exit 1; }

source scripts/x11-prefix.sh
use_x11_prefix "$root"
mkdir -p "$out"
rm -f "$out"/preferences-*.png "$out"/window-*dpi*.png

set_ppi() {  # the resolution Wine gives every program started after it
  (unset DISPLAY
   wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
   wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f
   wineserver -k || true; wineserver -w || true) </dev/null >/dev/null 2>&1
}

# One program under Xvfb: shoot the window of that caption once it has painted.
shoot() {  # out.png caption-regex args...
  xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$look" "$@" <<'INNER'
set -uo pipefail
look=$1 png=$2 caption=$3; shift 3
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
wine "$look" "$@" --exit-after 7000 </dev/null 2>/dev/null &
pid=$!
id=$(timeout 20 xdotool search --sync --onlyvisible --name "$caption" 2>/dev/null | head -1 || true)
if [ -n "$id" ]; then
  sleep 2  # let every control paint
  import -window "$id" "PNG24:$png" || true
else
  echo "look-shots: no window \"$caption\"" >&2
fi
wait "$pid"
INNER
}

status=0
set_ppi 96
for page in display lyrics credits; do
  shoot "$out/preferences-$page.png" '^Cantava Preferences$' --preferences "$page" || status=1
done
for ppi in 96 120 144; do
  set_ppi "$ppi"
  shoot "$out/window-${ppi}dpi.png" '^Lyrics3 - ' --window || { echo "look-shots: the window at $ppi ppi is not whole" >&2; status=1; }
  shoot "$out/window-${ppi}dpi-images.png" '^Lyrics3 - ' --window --images || status=1
done
set_ppi 96

for png in "$out"/preferences-{display,lyrics,credits}.png "$out"/window-{96,120,144}dpi.png \
           "$out"/window-{96,120,144}dpi-images.png; do
  if [ -s "$png" ]; then echo "$png"; else echo "look-shots: $png is missing" >&2; status=1; fi
done
exit $status
