#!/usr/bin/env bash
# The demo: for now the inspector on a bundled sample song.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_ROOT=${BUILD_ROOT:-build}
inspect="$BUILD_ROOT/native/bin/cantava-inspect"
if [ ! -x "$inspect" ]; then
  echo "demo: the inspector is not built yet ($inspect)"; exit 1
fi
for song in samples/*.mp3; do
  echo "== $song"
  "$inspect" "$song"
done
