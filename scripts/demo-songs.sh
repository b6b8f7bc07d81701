#!/usr/bin/env bash
# The demo's songs in other scripts, twelve seconds each of real MPEG audio
# (a quiet tone from sox, encoded by lame), written into SONGS-FOLDER:
#   Boker Tov             a UTF-8 LRC in Hebrew whose lines mix in English words and numbers
#   Yue Guang             an LRC in Chinese in code page 936 (GBK), as older Chinese tools save it
#   Two Voices            an LRC of Russian lines each with its English translation under the same
#                         stamp, and a stamped line with no text
#   שיר – 東京            a song whose name is Hebrew and Japanese, with its LRC of the same name
#                         beside it (its title lines come from the LRC: it has no tag)
# Prints the songs' file names, one a line, in playing order.
# Usage: demo-songs.sh SONGS-FOLDER MAKE-TAGS
set -euo pipefail
export LC_ALL=C.UTF-8
songs=$1 tags=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

audio() {  # frequency out.mp3: twelve seconds
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 12 sine "$1" vol 0.2 fade 0.3 12 0.5
  lame --quiet -m m -b 32 --noreplaygain "$work/tone.wav" "$2"
}
crlf() { printf '%s\r\n' "$@"; }
id3v1() {  # title: artist, album, year and genre 12 ("Other") as the other demo songs'
  "$tags" id3v1 "$1" "The Cantava Singers" "Demo Sessions" "2026" "Cantava demo" 12
}

# Boker Tov: Hebrew read right to left, with English words, a time, a year
# and punctuation at either end of a line, in UTF-8 without a byte-order mark.
audio 262 "$work/a.mp3"
{ cat "$work/a.mp3"; id3v1 "Boker Tov"; } >"$songs/Boker Tov.mp3"
crlf "[ar:The Cantava Singers]" "[ti:Boker Tov]" \
     "[00:00]בוקר טוב, good morning!" \
     "[00:02]השעה 7:30 והקפה חם" \
     "[00:04]שיר אחד, one song, 3 דקות" \
     "[00:06]\"Hello world\" אומר הרדיו" \
     "[00:08]ב-2027 נשיר שוב (again)" \
     "[00:10]תודה רבה, thank you!" >"$songs/Boker Tov.lrc"

# Yue Guang ("Moonlight"): Chinese in GBK, two bytes a character, no mark of
# its code page anywhere in the file.
audio 349 "$work/b.mp3"
{ cat "$work/b.mp3"; id3v1 "Yue Guang"; } >"$songs/Yue Guang.mp3"
crlf "[ar:The Cantava Singers]" "[ti:月光]" \
     "[00:00]月光照在小河上" \
     "[00:02]风儿轻轻吹过窗" \
     "[00:04]一首老歌慢慢唱" \
     "[00:06]每一句都有时光" \
     "[00:08]明天我们再相见" \
     "[00:10]晚安，我的朋友" | iconv -f UTF-8 -t GBK >"$songs/Yue Guang.lrc"

# Two Voices: each Russian line and its English translation share a stamp
# and are sung together; the stamp at 4.5 seconds holds no text.
audio 440 "$work/c.mp3"
{ cat "$work/c.mp3"; id3v1 "Two Voices"; } >"$songs/Two Voices.mp3"
crlf "[ar:The Cantava Singers]" "[ti:Two Voices]" \
     "[00:00.00]Утро в большом городе" "[00:00.00]Morning in the big city" \
     "[00:02.00]Солнце встаёт над рекой" "[00:02.00]The sun rises over the river" \
     "[00:04.50]" \
     "[00:06.00]Мы поём вдвоём" "[00:06.00]We sing together" \
     "[00:08.00]Каждая строка — два голоса" "[00:08.00]Every line, two voices" \
     "[00:10.00]До свидания" "[00:10.00]Goodbye" >"$songs/Two Voices.lrc"

# שיר – 東京 ("A song – Tokyo"): a name the ANSI code page cannot spell, and
# no tag, so the window finds the LRC by the wide name and takes its title
# lines from it. Hebrew and Japanese lines take turns.
name="שיר – 東京"
audio 494 "$songs/$name.mp3"
crlf "[ar:The Cantava Singers]" "[ti:$name]" \
     "[00:00]שיר קטן על טוקיו" \
     "[00:02]東京の空は青い" \
     "[00:04]הרכבת יוצאת בשמונה" \
     "[00:06]電車は八時に出る" \
     "[00:08]להתראות, טוקיו" \
     "[00:10]さようなら、東京" >"$songs/$name.lrc"

printf '%s\n' "Boker Tov.mp3" "Yue Guang.mp3" "Two Voices.mp3" "$name.mp3"
