#!/usr/bin/env bash
# Makes the bundled sample song samples/cantava-sample.mp3: six seconds of a
# 440 Hz tone at 8 kbit/s (Debian's lame, the tone from sox), then a Lyrics3
# v2.00 tag with stamped lyrics, extra information, an author, an extended
# title and picture entries, then an ID3v1 tag. Also two small pictures the
# entries name. Run by hand; the results are committed so the demo needs
# neither tool. The tags are written by make-tags, built natively here.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
make --no-print-directory make-tags BUILD_ROOT="$root" >/dev/null
tags="$root/native/bin/make-tags"
out=samples
mkdir -p "$out"
song="$out/cantava-sample.mp3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The audio: a real MPEG stream, mono 8 kHz, no tags of lame's own.
sox -n -r 8000 -c 1 -b 16 "$work/tone.wav" synth 6 sine 440 vol 0.3
lame --quiet -m m -b 8 "$work/tone.wav" "$work/audio.mp3"

crlf() { printf '%s\r\n' "$@"; }

# Lyrics: one stamp per line, two on the chorus line; one byte of Latin-1 (e9).
{
  crlf "[00:00]Cantava sings a single tone" "[00:01]A steady A of four-forty"
  printf '[00:02]Sung in a caf\xe9 at dawn\r\n'
  crlf "[00:03][00:05]La la la, the chorus comes twice" "[00:04]One more line before the end"
  printf 'No stamp on the last line'
} >"$work/lyr"
{
  crlf "Recorded with lame and sox for the Cantava demo."
  printf 'The tone is 440 Hz; the words are made up.'
} >"$work/inf"
printf 'The Cantava Writers' >"$work/aut"
printf 'Cantava Sample Song: A Tone in A for Six Seconds' >"$work/ett"
{
  crlf "cantava-sample-cover.jpg||The cover||[00:00]"
  crlf "cantava-sample-sky.gif||An evening sky||[00:03]"
  crlf "cantava-sample-cover.jpg||The cover again||"
  printf 'cantava-sample-missing.jpg||A picture that is not there||[00:05]'
} >"$work/img"
printf '11' >"$work/ind"

# The audio, the Lyrics3 v2.00 tag, and an ID3v1 record of genre 12, "Other".
{
  cat "$work/audio.mp3"
  "$tags" lyrics3 IND "$work/ind" LYR "$work/lyr" INF "$work/inf" AUT "$work/aut" ETT "$work/ett" IMG "$work/img"
  "$tags" id3v1 "Cantava Sample Song: A Tone in" "The Cantava Players" "Demo Recordings" "2026" \
    "Made by make-sample.sh" 12
} >"$song"

# The pictures the entries name (ImageMagick's own convert: a stand-in may sit earlier on PATH).
/usr/bin/convert -size 96x72 gradient:'#f4c542-#c2410c' -quality 70 "$out/cantava-sample-cover.jpg"
/usr/bin/convert -size 96x72 gradient:'#1e3a8a-#f97316' -colors 32 "$out/cantava-sample-sky.gif"
ls -l "$song" "$out"/cantava-sample-*
