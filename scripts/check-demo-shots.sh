#!/usr/bin/env bash
# check-demo-shots.sh [DEMO_DIR]: checks what `make demo` left in DEMO_DIR
# (BUILD_ROOT/demo): in every screenshot of the playlist run (shots/shot-NN-*.png)
# no band of the lyrics window is black where the list's rows should be painted,
# and the stand-in's traces record no fault of the plug-in. A painting that
# faults inside the window procedure leaves the list black from the faulting
# row down while the program runs on: only the picture shows it.
# Exit code 0 when all is well, 1 with a line for each problem.
set -euo pipefail
export LC_ALL=C
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$(dirname "$0")/../$root" ;; esac
demo="${1:-$root/demo}"
shots="$demo/shots"
trace="$demo/Winamp/trace.txt"

shopt -s nullglob
pngs=("$shots"/shot-[0-9][0-9]-*.png)
[ "${#pngs[@]}" -gt 0 ] || { echo "check-demo-shots: no shots in $shots"; exit 1; }
[ -f "$trace" ] || { echo "check-demo-shots: no trace $trace"; exit 1; }

status=0
# The faults the stand-in saw in the plug-in (its guards' reports, access violations).
for t in "$demo"/Winamp/trace*.txt; do
  if grep -aq '^fault' "$t"; then
    echo "check-demo-shots: $(grep -ac '^fault' "$t") fault(s) of the plug-in in $t, the first:"
    grep -a -m 3 '^fault' "$t" | sed 's/^/  /'
    status=1
  fi
done

# The lyrics window's place on the screen, as the trace saw it most often
# (the shots are of the whole screen, Wine's desktop filling it).
rect=$(grep -a '^window' "$trace" | grep -a $'\tvisible=1\t' | grep -a $'\tcaption=Lyrics3 - ' |
  sed -E 's/.*\tx=(-?[0-9]+)\ty=(-?[0-9]+)\tw=([0-9]+)\th=([0-9]+)\t.*/\1 \2 \3 \4/' |
  sort | uniq -c | sort -rn | head -n 1 | awk '{ print $2, $3, $4, $5 }')
[ -n "$rect" ] || { echo "check-demo-shots: the trace never shows the lyrics window"; exit 1; }

# Inside the window's frame and caption, a band of at least a row's height
# (12 pixels; the demo's rows are 21) whose every line is black across three
# quarters of the window is a list left unpainted: nothing the window draws
# in the demo's colours is black that wide, text and borders are thin.
read -r x y w h <<<"$rect"
left=$((x + 4)) top=$((y + 30)) width=$((w - 8)) height=$((h - 34))
for png in "${pngs[@]}"; do
  band=$(convert "$png" -crop "${width}x${height}+${left}+${top}" +repage -depth 8 ppm:- |
    python3 -c '
import sys
data = sys.stdin.buffer.read()
# A binary PPM: "P6", width, height, maximum (comments between them start
# with "#" and end the line), then red, green and blue bytes a pixel.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    if data[at:at + 1] == b"#":
        at = data.index(b"\n", at)
        continue
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
at += 1
w, h = int(fields[1]), int(fields[2])
# Black is all three below 16: a dark blue highlight bar is no black.
dark = bytes(1 if v < 16 else 0 for v in range(256))
start = run = 0
for row in range(h):
    line = data[at + row * 3 * w:at + (row + 1) * 3 * w].translate(dark)
    black = (int.from_bytes(line[0::3], "big") & int.from_bytes(line[1::3], "big")
             & int.from_bytes(line[2::3], "big"))
    if bin(black).count("1") * 4 >= w * 3:
        if run == 0: start = row
        run += 1
        if run == 12:
            print(start); break
    else:
        run = 0
')
  if [ -n "$band" ]; then
    echo "check-demo-shots: $png: the lyrics list is black from y=$((top + band)) down" \
         "(window at $x,$y ${w}x${h}): rows were left unpainted"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check-demo-shots: ${#pngs[@]} shots, no black rows in the lyrics list, no faults in the traces"
exit "$status"
