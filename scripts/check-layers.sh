#!/usr/bin/env bash
# Fails when an #include "folder/..." in src/ or tools/ reaches a folder that is
# not below the including file's own (the order is in src/layers.txt), naming
# each offending file and include.
set -uo pipefail
cd "$(dirname "$0")/.."

declare -A rank=()
level=0
while read -r line; do
  line=${line%%#*}
  [ -n "${line// /}" ] || continue
  level=$((level + 1))
  for folder in $line; do rank[$folder]=$level; done
done <src/layers.txt

bad=0
complain() { echo "layers: $1"; bad=$((bad + 1)); }

# An include names its folder without src/ or tools/: the two must not share one.
top=$((level + 1))
for dir in tools/*/; do
  tool=$(basename "$dir")
  [ -z "${rank[$tool]:-}" ] || complain "tools/$tool has the name of a folder of src/"
  rank[$tool]=$top
done

for dir in src/*/; do
  folder=$(basename "$dir")
  [ -n "${rank[$folder]:-}" ] || complain "src/$folder is not in src/layers.txt"
done

# Lines like: src/window/showlyr_win32.cpp:12:#include "plugin/globals.h"
while IFS= read -r hit; do
  [[ $hit =~ ^([^:]+):[0-9]+:[^\"]*\"([^\"]*)\" ]] || continue
  file=${BASH_REMATCH[1]} include=${BASH_REMATCH[2]}
  [[ $include == */* ]] || continue  # beside the file itself
  own=${file#*/}
  own=${own%%/*}
  target=${include%%/*}
  own_rank=${rank[$own]:-}
  target_rank=${rank[$target]:-}
  if [ -z "$target_rank" ]; then
    complain "$file includes \"$include\": \"$target\" is no folder of src/ or tools/"
  elif [ "$own" = "$target" ]; then
    continue
  elif [ -z "$own_rank" ] || [ "$target_rank" -ge "$own_rank" ]; then
    complain "$file includes \"$include\": $target is not below $own"
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src tools \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' --include='*.rc')

if [ "$bad" -gt 0 ]; then
  echo "layers: $bad fault(s); a folder includes only itself and the folders below it in src/layers.txt"
  exit 1
fi
echo "layers: every include of src/ and tools/ keeps to src/layers.txt"
