#!/usr/bin/env bash
# The demo: for now the inspector on the bundled sample song(s). It runs the
# lyrics window's loading sequence and prints what the window would show.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_ROOT=${BUILD_ROOT:-build}
inspect="$(pwd)/$BUILD_ROOT/native/bin/cantava-inspect"
if [ ! -x "$inspect" ]; then
  echo "demo: the inspector is not built yet ($inspect)"; exit 1
fi
shopt -s nullglob
songs=(samples/*.mp3)
if [ ${#songs[@]} -eq 0 ]; then
  echo "demo: no sample song in samples/"; exit 1
fi
for song in "${songs[@]}"; do
  echo "== cantava-inspect $song"
  # From the song's own folder, so the caption names the file as the window
  # does (file names there are taken after the last backslash).
  (cd "$(dirname "$song")" && "$inspect" "$(basename "$song")")
  echo
done
echo "(cantava-inspect --json FILE gives the same as one JSON object.)"
