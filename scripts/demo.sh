#!/usr/bin/env bash
# The demo: builds the Win32 tree, lays out a Winamp folder with the stand-in
# host as winamp.exe, VERSANA.EXE, JPGBMP.DLL and Plugins\vis_cantava.dll,
# makes three songs and a playlist, and plays them with the lyrics window
# running as Winamp's visualisation plug-in. On your display when DISPLAY is
# set; otherwise under Xvfb for about 30 seconds, with a screenshot every 2
# seconds in BUILD_ROOT/demo/shots/.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
JOBS=${JOBS:-$(nproc)}
DEMO_SECONDS=${DEMO_SECONDS:-30}

echo "demo: building the Win32 tree"
make --no-print-directory win32 BUILD_ROOT="$root" JOBS="$JOBS" >"$root/demo.build.log" 2>&1 ||
  { tail -n 30 "$root/demo.build.log"; echo "demo: the Win32 build failed (log: $root/demo.build.log)"; exit 1; }

bin="$root/win32/bin"
demo="$root/demo"
winamp="$demo/Winamp"
songs="$winamp/Songs"
shots="$demo/shots"
rm -rf "$winamp" "$shots"
mkdir -p "$winamp/Plugins" "$songs" "$shots"
cp "$bin/winamp/winamp.exe" "$winamp/winamp.exe"
cp "$bin/VERSANA.EXE" "$bin/JPGBMP.DLL" "$winamp/"
cp "$bin/vis_cantava.dll" "$winamp/Plugins/"

# ---- The songs: real MPEG audio (a quiet tone from sox, encoded by lame) ----
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

audio() {  # seconds frequency out.mp3
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth "$1" sine "$2" vol 0.2 fade 0.3 "$1" 0.5
  lame --quiet -m m -b 32 --noreplaygain "$work/tone.wav" "$3"
}
crlf() { printf '%s\r\n' "$@"; }
field() {  # id datafile: one Lyrics3 v2.00 field
  printf '%s%05d' "$1" "$(wc -c <"$2")"
  cat "$2"
}
pad() {  # text width: an ID3v1 field, padded with NUL bytes
  printf '%s' "${1:0:$2}"
  head -c $(($2 - ${#1} > 0 ? $2 - ${#1} : 0)) /dev/zero
}
id3v1() {  # title artist album year
  printf 'TAG'
  pad "$1" 30; pad "$2" 30; pad "$3" 30; pad "$4" 4; pad "Cantava demo" 30
  printf '\x0c'
}

# (1) Morning Light: a Lyrics3 v2.00 tag with stamped lyrics, extra
# information, an author and two pictures, and an ID3v1 record.
audio 12 440 "$work/one.mp3"
{
  crlf "[00:00]Morning light across the floor" \
       "[00:01]Coffee steaming by the door" \
       "[00:02]Every window, every pane" \
       "[00:03]Humming softly in the rain" \
       "" \
       "[00:04][00:09]Sing it, sing it, let it play" \
       "[00:05]Words that follow where you stay" \
       "[00:06]Line by line the lyrics glow" \
       "[00:07]Right in time with every note" \
       "" \
       "[00:08]Here the chorus comes again" \
       "[00:10]Softly, softly, till the end" \
       "[00:11]Morning light, goodbye for now"
} >"$work/lyr"
{
  crlf "Morning Light - the first Cantava demo song." \
       "" \
       "The tone is a plain 440 Hz A, twelve seconds long." \
       "Every line of the lyrics carries a time stamp;" \
       "the chorus line carries two."
  printf 'Pictures: a sunrise and a window.'
} >"$work/inf"
printf 'Ada Cantor' >"$work/aut"
printf 'Morning Light (Cantava Demo Version)' >"$work/ett"
convert -size 320x240 gradient:'#ffcc66'-'#ff6633' -fill '#fff3c0' -draw 'circle 160,170 160,120' \
  "$songs/morning-sunrise.jpg"
convert -size 320x240 xc:'#335577' -fill '#99ccee' -draw 'rectangle 40,30 150,110' \
  -draw 'rectangle 170,30 280,110' -draw 'rectangle 40,130 150,210' -draw 'rectangle 170,130 280,210' \
  "$songs/morning-window.gif"
{
  crlf "morning-sunrise.jpg||Sunrise||[00:00]"
  printf 'morning-window.gif||The window||[00:06]'
} >"$work/img"
printf '11' >"$work/ind"
{
  field IND "$work/ind"; field LYR "$work/lyr"; field INF "$work/inf"
  field AUT "$work/aut"; field ETT "$work/ett"; field IMG "$work/img"
} >"$work/fields"
{
  cat "$work/one.mp3"
  printf 'LYRICSBEGIN'
  cat "$work/fields"
  printf '%06dLYRICS200' $(($(wc -c <"$work/fields") + 11))
  id3v1 "Morning Light" "The Cantava Singers" "Demo Sessions" "2026"
} >"$songs/Morning Light.mp3"

# (2) Evening Song: an ID3v1 record only; its lyrics are the .LRC beside it.
audio 12 392 "$work/two.mp3"
{ cat "$work/two.mp3"; id3v1 "Evening Song" "The Cantava Singers" "Demo Sessions" "2026"; } \
  >"$songs/Evening Song.mp3"
{
  crlf "[ar:The Cantava Singers]" "[ti:Evening Song]" \
       "[00:00]The evening settles on the hill" \
       "[00:02]The lamps come on, the streets are still" \
       "[00:04]An LRC file, line by line" \
       "[00:06]Keeps the words and keeps the time" \
       "[00:08]Close the curtains, dim the light" \
       "[00:10]Evening song, and then good night"
} >"$songs/Evening Song.lrc"

# (3) Night Words: no stamps anywhere; the .TXT beside it scrolls by the
# share of the song already played.
audio 12 330 "$work/three.mp3"
{ cat "$work/three.mp3"; id3v1 "Night Words" "The Cantava Singers" "Demo Sessions" "2026"; } \
  >"$songs/Night Words.mp3"
{
  for verse in one two three four five six seven eight nine ten; do
    crlf "Verse $verse, without a time stamp," \
         "the words drift slowly down the page," \
         "as far along as the song has come," \
         "no faster and no slower." ""
  done
  printf 'The end of the night words.'
} >"$songs/Night Words.txt"

# The playlist, as Winamp writes one.
{
  crlf "#EXTM3U"
  for s in "Morning Light" "Evening Song" "Night Words"; do
    crlf "#EXTINF:12,The Cantava Singers - $s" "$s.mp3"
  done
} >"$songs/Cantava demo.m3u"

# The window's place for the demo, beside the stand-in's own window.
printf '[Lyrics]\r\nScreen_x=430\r\nScreen_y=40\r\nScreen_xs=560\r\nScreen_ys=520\r\n' >"$winamp/Plugins/plugin.ini"

echo "demo: Winamp folder laid out in $winamp"
ls -1 "$winamp" "$songs" | sed 's/^/  /'

# ---- A Wine prefix that draws on X, kept apart from the tests' headless one ----
[ -f "$root/wineprefix-x11/.cantava-x11-ready" ] ||
  echo "demo: creating the Wine prefix $root/wineprefix-x11 (once, about a minute)"
source scripts/x11-prefix.sh
use_x11_prefix "$root"

args=(--plugin vis_cantava "Songs\\Cantava demo.m3u")

if [ -n "${DISPLAY:-}" ]; then
  echo "demo: playing on your display ($DISPLAY); close the stand-in's window to end"
  cd "$winamp"
  wine winamp.exe "${args[@]}"
  exit 0
fi

echo "demo: no display; running under Xvfb for about $DEMO_SECONDS seconds"
xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$winamp" "$shots" "$DEMO_SECONDS" "${args[@]}" <<'INNER'
set -euo pipefail
winamp=$1 shots=$2 seconds=$3
shift 3
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
cd "$winamp"
wine winamp.exe --trace trace.txt "$@" </dev/null >/dev/null 2>&1 &
shot=0
for ((t = 2; t <= seconds; t += 2)); do
  sleep 2
  shot=$((shot + 1))
  xwd -root -silent | convert xwd:- "$(printf '%s/shot-%02d-%02ds.png' "$shots" "$shot" "$t")"
done
INNER
echo "demo: $(ls -1 "$shots"/*.png | wc -l) screenshots in $shots:"
ls -1 "$shots"/*.png | sed 's/^/  /'
echo "demo: the stand-in's trace is $winamp/trace.txt"
