#!/usr/bin/env bash
# The demo: builds what it runs of the Win32 tree, lays out a Winamp folder with the stand-in
# host as winamp.exe, VERSANA.EXE, VERSAPEN.EXE, JPGBMP.DLL and Plugins\vis_cantava.dll,
# makes eight songs (four of them in Hebrew, Chinese, Russian with English,
# and Hebrew with Japanese, from demo-songs.sh) and a playlist, and plays them
# with the lyrics window running as Winamp's visualisation plug-in. On your
# display when DISPLAY is set; otherwise under Xvfb for about 96 seconds, with
# a screenshot every 2 seconds in BUILD_ROOT/demo/shots/, and then Postcards, whose
# pictures change at their stamps: screenshots of the Images page
# (shot-images-*.png) and of full-screen mode with the lyrics band
# (shot-fullscreen-*.png), named after the picture on view.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
JOBS=${JOBS:-$(nproc)}
DEMO_SECONDS=${DEMO_SECONDS:-96}

# Only what the demo runs: the stand-in, the plug-in, its picture decoder,
# the launcher and the editor (laid out as installed), the finder of windows
# the clicks under Xvfb aim with, and the tag writer the songs are made with;
# no test programs.
targets=(winamp vis_cantava jpgbmp versana versapen cantava-find-window)
echo "demo: building ${targets[*]} and the tag writer"
mkdir -p "$root"
{ make --no-print-directory make-tags BUILD_ROOT="$root" JOBS="$JOBS" &&
    make --no-print-directory "$root/win32/build.ninja" BUILD_ROOT="$root" &&
    cmake --build "$root/win32" -j "$JOBS" --target "${targets[@]}"; } >"$root/demo.build.log" 2>&1 ||
  { tail -n 30 "$root/demo.build.log"; echo "demo: the build failed (log: $root/demo.build.log)"; exit 1; }
tags="$root/native/bin/make-tags"

bin="$root/win32/bin"
demo="$root/demo"
winamp="$demo/Winamp"
songs="$winamp/Songs"
shots="$demo/shots"
rm -rf "$winamp" "$shots"
mkdir -p "$winamp/Plugins" "$songs" "$shots"
cp "$bin/winamp/winamp.exe" "$winamp/winamp.exe"
cp "$bin/VERSANA.EXE" "$bin/VERSAPEN.EXE" "$bin/JPGBMP.DLL" "$winamp/"
cp "$bin/vis_cantava.dll" "$winamp/Plugins/"
cp "$bin/cantava-find-window.exe" "$demo/"  # beside the Winamp folder, not in it

# ---- The songs: real MPEG audio (a quiet tone from sox, encoded by lame) ----
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

audio() {  # seconds frequency out.mp3
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth "$1" sine "$2" vol 0.2 fade 0.3 "$1" 0.5
  lame --quiet -m m -b 32 --noreplaygain "$work/tone.wav" "$3"
}
crlf() { printf '%s\r\n' "$@"; }
id3v1() {  # title artist album year: genre 12, "Other"
  "$tags" id3v1 "$1" "$2" "$3" "$4" "Cantava demo" 12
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
  cat "$work/one.mp3"
  "$tags" lyrics3 IND "$work/ind" LYR "$work/lyr" INF "$work/inf" AUT "$work/aut" ETT "$work/ett" IMG "$work/img"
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

# (4) Radio Days: nothing but an ID3v2.3 tag at the head of the file (no
# ID3v1, no Lyrics3, no lyric file): title, artist, album and year, and
# synchronised lyrics stamped at fractions of a second (each line "ms:text").
audio 12 294 "$work/radio.mp3"
cat >"$work/sylt" <<'LINES'
500:Radio days, the dial aglow
2250:Voices drifting soft and low
4750:Half a beat behind the drum
6500:Static hums, the stations come
8250:Every word on time, not late
10750:Radio days, the night can wait
LINES
{
  "$tags" id3v2 --text TIT2 "Radio Days" --text TPE1 "The Cantava Singers" --text TALB "Demo Sessions" \
    --text TYER "2026" --sylt "$work/sylt"
  cat "$work/radio.mp3"
} >"$songs/Radio Days.mp3"
# Version 2.3.0 without flags, and the header's size (syncsafe, 7 bits a
# byte) must lead exactly to the audio's first byte.
radio_size=$(od -An -tu1 -j6 -N4 "$songs/Radio Days.mp3" | awk '{ print $1 * 2097152 + $2 * 16384 + $3 * 128 + $4 }')
[ "$(head -c 6 "$songs/Radio Days.mp3" | od -An -tx1 | tr -d ' \n')" = 494433030000 ] &&
  tail -c +$((radio_size + 11)) "$songs/Radio Days.mp3" | cmp -s - "$work/radio.mp3" ||
  { echo "demo: the ID3v2 tag of Radio Days came out wrong" >&2; exit 1; }

# (5) Postcards: four pictures that change at their stamps, for the Images
# page and full-screen mode (played on its own after the playlist).
audio 26 523 "$work/four.mp3"
{
  crlf "[00:00]Postcards from the harbour at dawn" \
       "[00:02]Boats asleep on silver water" \
       "[00:04]Gulls are calling, nets are drawn" \
       "[00:06]Noon arrives in the city" \
       "[00:08]Glass and towers in the sun" \
       "[00:10]Every window bright and busy" \
       "[00:12]Dusk is falling on the hills" \
       "[00:14]Purple shadows, golden sky" \
       "[00:16]The evening wind is still" \
       "[00:18]Night, and all the stars are out" \
       "[00:20]The moon above the sleeping town" \
       "[00:22]Four postcards, and the song is done"
} >"$work/lyr4"
printf 'Ada Cantor' >"$work/aut4"
font=DejaVu-Sans-Bold
convert -size 640x300 gradient:'#ffb36b'-'#ff7a8a' \
  \( -size 640x180 gradient:'#6a8fc8'-'#1d3557' \) -append \
  -fill '#fff2b0' -draw 'circle 470,260 470,215' \
  -fill '#ffe6a0' -draw 'rectangle 300,305 640,309' -draw 'rectangle 380,318 600,321' \
  -fill '#3b2a1e' -draw 'polygon 120,340 300,340 270,372 150,372' -draw 'rectangle 205,250 211,340' \
  -fill '#f4efe6' -draw 'polygon 213,255 213,332 280,332' \
  -font "$font" -pointsize 34 -fill '#00000090' -annotate +34+446 'Harbour at dawn' \
  -fill white -annotate +32+444 'Harbour at dawn' -quality 90 "$songs/postcard-harbour.jpg"
convert -size 640x480 gradient:'#4aa3ff'-'#cfeaff' \
  -fill '#ffffff' -draw 'circle 90,80 90,45' -draw 'circle 130,90 130,60' -draw 'circle 60,95 60,72' \
  -fill '#37474f' -draw 'rectangle 40,220 140,480' -draw 'rectangle 320,180 410,480' \
  -fill '#546e7a' -draw 'rectangle 150,150 250,480' -draw 'rectangle 420,250 520,480' \
  -fill '#455a64' -draw 'rectangle 260,260 310,480' -draw 'rectangle 530,200 620,480' \
  -fill '#ffe082' -draw 'rectangle 165,170 185,190' -draw 'rectangle 205,170 225,190' \
  -draw 'rectangle 165,210 185,230' -draw 'rectangle 335,200 355,220' -draw 'rectangle 375,200 395,220' \
  -draw 'rectangle 545,220 565,240' -draw 'rectangle 585,260 605,280' -draw 'rectangle 55,240 75,260' \
  -fill '#fff59d' -draw 'circle 560,70 560,30' \
  -font "$font" -pointsize 34 -fill '#00000090' -annotate +34+446 'The city at noon' \
  -fill white -annotate +32+444 'The city at noon' "$songs/postcard-city.gif"
convert -size 640x480 gradient:'#5b2a86'-'#ff9e5e' \
  -fill '#ffd27a' -draw 'circle 320,330 320,280' \
  -fill '#3d2352' -draw 'ellipse 150,480 330,170 180,360' \
  -fill '#2a1838' -draw 'ellipse 500,480 300,140 180,360' \
  -fill '#1c1026' -draw 'ellipse 320,520 420,110 180,360' \
  -font "$font" -pointsize 34 -fill '#00000090' -annotate +34+446 'Hills at dusk' \
  -fill white -annotate +32+444 'Hills at dusk' -quality 90 "$songs/postcard-hills.jpg"
convert -size 640x480 gradient:'#050a24'-'#1b2a5c' \
  -fill '#fffde7' -draw 'point 40,40' -draw 'circle 100,60 101,61' -draw 'circle 220,30 221,31' \
  -draw 'circle 300,110 301,111' -draw 'circle 380,50 382,52' -draw 'circle 60,170 61,171' \
  -draw 'circle 170,140 171,141' -draw 'circle 260,200 261,201' -draw 'circle 600,150 601,151' \
  -draw 'circle 560,230 561,231' -draw 'circle 430,170 431,171' -draw 'circle 140,250 141,251' \
  -fill '#fff8c4' -draw 'circle 500,100 500,55' -fill '#0d1638' -draw 'circle 522,88 522,48' \
  -fill '#0a0f22' -draw 'rectangle 0,380 640,480' -draw 'rectangle 60,330 130,380' \
  -draw 'polygon 50,330 95,295 140,330' -draw 'rectangle 380,340 470,380' -draw 'polygon 370,340 425,300 480,340' \
  -fill '#ffcc66' -draw 'rectangle 80,345 95,360' -draw 'rectangle 400,352 415,367' \
  -font "$font" -pointsize 34 -fill '#00000090' -annotate +34+446 'Stars at night' \
  -fill white -annotate +32+444 'Stars at night' -type TrueColor "BMP3:$songs/postcard-night.bmp"
{
  crlf "postcard-harbour.jpg||Harbour at dawn||[00:00]" \
       "postcard-city.gif||The city at noon||[00:06]" \
       "postcard-hills.jpg||Hills at dusk||[00:12]"
  printf 'postcard-night.bmp||Stars at night||[00:18]'
} >"$work/img4"
{
  cat "$work/four.mp3"
  "$tags" lyrics3 IND "$work/ind" LYR "$work/lyr4" AUT "$work/aut4" IMG "$work/img4"
  id3v1 "Postcards" "The Cantava Singers" "Demo Sessions" "2026"
} >"$songs/Postcards.mp3"

# (6) Timing: plain words in a .TXT, stamped in the lyrics editor while the
# song plays, for the shot of the editor beside the lyrics window.
audio 20 392 "$work/six.mp3"
{ cat "$work/six.mp3"; id3v1 "Timing" "The Cantava Singers" "Demo Sessions" "2026"; } >"$songs/Timing.mp3"
crlf "Press Space on each line" "as it is sung, and the stamp" "goes in from Winamp's clock;" \
     "Ctrl+S saves Timing.LRC," "and Cantava follows it" "at once, line by line." >"$songs/Timing.txt"

# (7)-(10) The songs in other scripts, after the first four in the playlist.
mapfile -t world < <(scripts/demo-songs.sh "$songs" "$tags")

# The playlist, as Winamp writes one: Cantava demo.m3u in the ANSI code page,
# which holds every song whose name it can spell, and Cantava demo.m3u8 in
# UTF-8 with all of them. The demo plays the .m3u and then, named on the
# command line, the songs it could not hold.
playlist=("Morning Light.mp3" "Evening Song.mp3" "Night Words.mp3" "Radio Days.mp3" "${world[@]}")
ansi_only=()
unspellable=()
for song in "${playlist[@]}"; do
  if LC_ALL=C.UTF-8 iconv -f UTF-8 -t CP1252 <<<"$song" >/dev/null 2>&1; then ansi_only+=("$song")
  else unspellable+=("$song"); fi
done
entries() {  # song...: the #EXTINF line and the name of each
  local song
  for song in "$@"; do crlf "#EXTINF:12,The Cantava Singers - ${song%.mp3}" "$song"; done
}
{ crlf "#EXTM3U"; entries "${ansi_only[@]}"; } >"$songs/Cantava demo.m3u"
{ crlf "#EXTM3U"; entries "${playlist[@]}"; } >"$songs/Cantava demo.m3u8"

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
for song in "${unspellable[@]}"; do args+=("Songs\\$song"); done

if [ -n "${DISPLAY:-}" ]; then
  echo "demo: playing on your display ($DISPLAY); close the stand-in's window to end"
  cd "$winamp"
  wine winamp.exe "${args[@]}"
  exit 0
fi

# The Postcards run: the window's place as above, the lyrics in a band at
# the bottom of the full-screen view, in large white letters with the sung
# line in yellow on a dark blue bar, without the list's scroll bar and with
# the splitter as black as the panels.
{
  printf '[Lyrics]\r\nScreen_x=430\r\nScreen_y=40\r\nScreen_xs=560\r\nScreen_ys=520\r\n'
  printf 'ImageText=1\r\nFont5=22,16777215, B,Tahoma\r\nFont6=30,65535, B,Tahoma\r\n'
  printf 'Img_Color=0\r\nImgSL_Color=4206592\r\nHideSB=1\r\nHideSpl=1\r\n'
} >"$demo/postcards.ini"

echo "demo: no display; running under Xvfb for about $DEMO_SECONDS seconds, then the Postcards song"
xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$winamp" "$shots" "$DEMO_SECONDS" "$demo/postcards.ini" \
  "$demo/cantava-find-window.exe" "${args[@]}" <<'INNER'
set -euo pipefail
winamp=$1 shots=$2 seconds=$3 postcards_ini=$4 finder=$5
shift 5
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
cd "$winamp"
shoot() { xwd -root -silent | convert xwd:- "$shots/$1"; }

# Clicks go where the control is drawn now, asked of the windows themselves:
# the finder prints a window's or a tab's screen rectangle ("left top right
# bottom"), which is the X screen's too (Wine's desktop fills the screen).
lyrics="text=Lyrics3 - *"  # the lyrics window, by its caption
rect_of() {  # step...: the rectangle, or a warning and nothing
  wine "$finder" "$@" </dev/null 2>/dev/null ||
    echo "demo: WARNING: no window at $*; its click is left out" >&2
}
click_middle() {  # clicks "left top right bottom" clicks: clicks in the middle
  local l t r b
  [ -n "$1" ] || return 0
  read -r l t r b <<<"$1"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click --repeat "$2" --delay 60 1
}

# The playlist, a screenshot every 2 seconds; the stand-in quits by itself
# a little after the last one.
wine winamp.exe --trace trace.txt --run "wait $(((seconds + 8) * 1000)); quit" "$@" </dev/null >/dev/null 2>&1 &
player=$!
shot=0
for ((t = 2; t <= seconds; t += 2)); do
  sleep 2
  shot=$((shot + 1))
  shoot "$(printf 'shot-%02d-%02ds.png' "$shot" "$t")"
done
for ((i = 0; i < 200; i++)); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
kill "$player" 2>/dev/null || true
wait "$player" 2>/dev/null || true

# Postcards: the Images page while the first two pictures change at their
# stamps, then full-screen mode by a double click on the picture for the
# other two, then Esc back to the window. Timed by the position the
# stand-in's trace reports.
cp "$postcards_ini" Plugins/plugin.ini
rm -f trace-postcards.txt
wine winamp.exe --trace trace-postcards.txt --run "wait 40000; quit" \
  --plugin vis_cantava "Songs\\Postcards.mp3" </dev/null >/dev/null 2>&1 &
player=$!
trace=trace-postcards.txt
position() {
  [ -f "$trace" ] || { echo -1; return; }
  local p
  p=$(grep -a '^tick' "$trace" | tail -n 1 | tr '\t' '\n' | sed -n 's/^pos=//p')
  echo "${p:--1}"
}
at() {  # ms: waits until the song has played that far
  for ((i = 0; i < 600; i++)); do
    [ "$(position)" -ge "$1" ] && return 0
    sleep 0.1
  done
  echo "demo: the Postcards song never reached $1 ms" >&2
  return 1
}
at 1000
sleep 0.5
click_middle "$(rect_of "$lyrics" "class=*SysTabControl32" tab=Images)" 1
at 3000 && shoot shot-images-1-harbour-at-dawn.png
at 8000 && shoot shot-images-2-city-at-noon.png
# A double click on the picture, which fills the Images page below the bar
# that holds the picture's name.
page=$(rect_of "$lyrics" text=Images)
bar=$(rect_of "$lyrics" text=Images "class=*COMBOBOX" parent)
if [ -n "$page" ] && [ -n "$bar" ]; then
  read -r l t r b <<<"$page"
  read -r _ _ _ bar_bottom <<<"$bar"
  click_middle "$l $bar_bottom $r $b" 2
fi
at 10000 && shoot shot-fullscreen-1-city-at-noon.png
at 14500 && shoot shot-fullscreen-2-hills-at-dusk.png
at 20500 && shoot shot-fullscreen-3-stars-at-night.png
xdotool key Escape
at 22500 && shoot shot-images-3-after-esc-stars-at-night.png
for ((i = 0; i < 250; i++)); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done

# The lyrics editor on Timing beside the lyrics window: each line stamped
# with Space while the song plays, Ctrl+S, and the window, which watches the
# .LRC beside the song, follows the new stamps.
# The editor opens where the settings file says it was last closed: its
# place is given there (a window moved from outside Wine's virtual desktop
# keeps its old size inside, and would be shown cut).
{
  printf '[Lyrics]\r\nScreen_x=600\r\nScreen_y=30\r\nScreen_xs=420\r\nScreen_ys=520\r\n'
  printf '[Editor]\r\nLeft=0\r\nTop=30\r\nWidth=600\r\nHeight=520\r\n'
} >Plugins/plugin.ini
trace=trace-editor.txt
rm -f "$trace"
timing=$(winepath -w "$winamp/Songs/Timing.mp3" 2>/dev/null)
wine winamp.exe --trace "$trace" --run "wait 30000; quit" --plugin vis_cantava "$timing" \
  </dev/null >/dev/null 2>&1 &
player=$!
at 500
wine VERSAPEN.EXE "$timing" </dev/null >/dev/null 2>&1 &
editor=$!
if wid=$(xdotool search --sync --onlyvisible --name "Cantava lyrics editor" 2>/dev/null | head -n 1); then
  xdotool windowfocus "$wid" 2>/dev/null || true
fi
sleep 0.5
for ms in 3000 5000 7000 9000 11000 13000; do
  at "$ms" && xdotool key space
done
xdotool key ctrl+s
at 17500 && shoot shot-editor-beside-cantava.png
kill "$editor" 2>/dev/null || true
for ((i = 0; i < 150; i++)); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
INNER
# Say so when the clicks did not bring full-screen mode about.
if grep -aqP '^window\t.*\tvisible=1\ttopmost=\d\tx=0\ty=0\tw=1024\th=768\t' "$winamp/trace-postcards.txt"; then
  echo "demo: full-screen mode seen in the trace (a window covering the 1024x768 screen)"
else
  echo "demo: WARNING: full-screen mode never showed; the shot-fullscreen-*.png do not show it"
fi
echo "demo: $(ls -1 "$shots"/*.png | wc -l) screenshots in $shots:"
ls -1 "$shots"/*.png | sed 's/^/  /'
echo "demo: the stand-in's traces are $winamp/trace.txt and $winamp/trace-postcards.txt"
scripts/check-demo-shots.sh "$demo" || { echo "demo: FAILED: the shots or traces above show the plug-in faulting"; exit 1; }
