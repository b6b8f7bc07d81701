#!/usr/bin/env bash
# check-sizes.sh FILE=MAX_KB...: fails when a FILE is missing or larger than
# MAX_KB kilobytes (1 KB = 1024 bytes), and says by how much.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check-sizes.sh FILE=MAX_KB..."; exit 2; }
bad=0
for pair in "$@"; do
  file=${pair%=*} max_kb=${pair##*=}
  [[ $max_kb =~ ^[0-9]+$ ]] || { echo "not a size in KB: $pair"; exit 2; }
  [ -f "$file" ] || { echo "$file is missing"; bad=1; continue; }
  size=$(stat -c %s "$file")
  max=$((max_kb * 1024))
  if [ "$size" -gt "$max" ]; then
    echo "$(basename "$file"): $size bytes, $((size - max)) over its $max_kb KB"; bad=1
  else
    echo "$(basename "$file"): $size bytes, within its $max_kb KB"
  fi
done
exit $bad
