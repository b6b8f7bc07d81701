#!/usr/bin/env bash
# size-map.sh [N] -- where the bytes of vis_cantava.dll go. Relinks the plug-in
# of $BUILD_ROOT/win32 (default build/win32) with a link map into
# $BUILD_ROOT/size/ (the shipped file is untouched) and prints the DLL's size,
# the bytes (code, unwind tables, data) of each src/ folder and of each
# object, the N biggest functions of our own code (default 40), and the
# functions it carries that nothing reachable from its entry points calls:
# ld.lld drops unused inline and template functions only, every other
# function of an object it links rides along.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-40}
root="${BUILD_ROOT:-build}"
case "$root" in /*) ;; *) root="$PWD/$root" ;; esac
b="$root/win32"
mkdir -p "$root/size"
map="$root/size/vis_cantava.map"
cmd=$(cd "$b" && ninja -t commands bin/vis_cantava.dll | tail -1 | sed 's/^: && //; s/ && :$//; s| -s | |; s|-Wl,--out-implib,src/plugin/vis_cantava.dll.a||')
cmd=${cmd/-o bin\/vis_cantava.dll/-o $root/size/vis_cantava.dll -Wl,-Map,$map}
(cd "$b" && eval "$cmd")
echo "vis_cantava.dll: $(stat -c %s "$b/bin/vis_cantava.dll") bytes"
python3 scripts/size_map.py "$PWD" "$b" "$map" "$n"
