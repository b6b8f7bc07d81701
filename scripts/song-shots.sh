#!/usr/bin/env bash
# Screenshots of the lyrics window playing each of the demo's songs in other
# scripts (demo-songs.sh): song-boker-tov.png (Hebrew with English and
# numbers), song-yue-guang.png (Chinese from a GBK file), song-two-voices.png
# (Russian lines with their translations, and an empty stamped line) and
# song-shir-tokyo.png (the song named "שיר – 東京"), each taken about five
# seconds into the song. The stand-in host plays each song on its own in a
# Winamp folder below BUILD_ROOT/song-shots, under Xvfb with Wine's virtual
# desktop in the screenshot prefix. Fails when a shot is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
out="$root/screenshots"
bin="$root/win32/bin"
for f in winamp/winamp.exe vis_cantava.dll JPGBMP.DLL; do
  [ -f "$bin/$f" ] || { echo "song-shots: $bin/$f is missing (make win32 first)" >&2; exit 1; }
done
make --no-print-directory make-tags BUILD_ROOT="$root" >"$root/song-shots.build.log" 2>&1 ||
  { tail -n 20 "$root/song-shots.build.log"; echo "song-shots: the tag writer did not build" >&2; exit 1; }

winamp="$root/song-shots/Winamp"
rm -rf "$winamp"
mkdir -p "$winamp/Plugins" "$winamp/Songs" "$out"
cp "$bin/winamp/winamp.exe" "$bin/JPGBMP.DLL" "$winamp/"
cp "$bin/vis_cantava.dll" "$winamp/Plugins/"
printf '[Lyrics]\r\nScreen_x=40\r\nScreen_y=40\r\nScreen_xs=560\r\nScreen_ys=520\r\n' >"$winamp/Plugins/plugin.ini"
mapfile -t songs < <(scripts/demo-songs.sh "$winamp/Songs" "$root/native/bin/make-tags")
shots=()
for song in "${songs[@]}"; do
  case "$song" in
    "Boker Tov.mp3") shots+=(song-boker-tov.png) ;;
    "Yue Guang.mp3") shots+=(song-yue-guang.png) ;;
    "Two Voices.mp3") shots+=(song-two-voices.png) ;;
    *) shots+=(song-shir-tokyo.png) ;;
  esac
done
for png in "${shots[@]}"; do rm -f "$out/$png"; done

source scripts/x11-prefix.sh
use_x11_prefix "$root"

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$winamp" "$out" "${#songs[@]}" "${songs[@]}" "${shots[@]}" <<'INNER'
set -uo pipefail
winamp=$1 out=$2 count=$3
shift 3
songs=("${@:1:count}") shots=("${@:count+1:count}")
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
cd "$winamp"
position() {  # the playing position the stand-in's trace reports last, -1 before one
  local p
  [ -f trace.txt ] || { echo -1; return; }
  p=$(grep -a '^tick' trace.txt | tail -n 1 | tr '\t' '\n' | sed -n 's/^pos=//p')
  echo "${p:--1}"
}
for ((i = 0; i < count; i++)); do
  rm -f trace.txt
  wine winamp.exe --trace trace.txt --run "wait 12000; quit" --plugin vis_cantava "Songs\\${songs[i]}" \
    </dev/null >/dev/null 2>&1 &
  player=$!
  for ((n = 0; n < 150; n++)); do
    [ "$(position)" -ge 5000 ] && break
    sleep 0.1
  done
  id=$(timeout 10 xdotool search --sync --onlyvisible --name '^Lyrics3 - ' 2>/dev/null | head -1 || true)
  if [ -n "$id" ]; then
    import -window "$id" "PNG24:$out/${shots[i]}" || true
  else
    echo "song-shots: no lyrics window for ${songs[i]}" >&2
  fi
  for ((n = 0; n < 150; n++)); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
  kill "$player" 2>/dev/null || true
  wait "$player" 2>/dev/null || true
done
INNER

status=0
for png in "${shots[@]}"; do
  if [ -s "$out/$png" ]; then echo "$out/$png"; else echo "song-shots: $out/$png is missing" >&2; status=1; fi
done
exit $status
