#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS on a scratch copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz-one.sh TARGET SECONDS}; seconds=${2:-10}
name=$(basename "$target"); name=${name#fuzz_}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
seeds=tests/fuzz/corpus/$name
[ -d "$seeds" ] && cp -r "$seeds"/. "$work"/ 2>/dev/null || true
# Real files by others seed it too, taken from where they live (never copied here).
real=${CANTAVA_TESTDATA_DIR:-$(cd .. && pwd)/shared/testdata/real}
[ -d "$real" ] || real=$(cd ../.. && pwd)/shared/testdata/real
if [ -d "$real" ]; then
  while read -r seeded pattern; do
    [ "$seeded" = "$name" ] || continue
    for f in "$real"/$pattern; do [ -f "$f" ] && cp "$f" "$work/real_$(basename "$f")"; done
  done < <(grep -v '^#' tests/fuzz/real_seeds.txt)
fi
# Crash inputs land in the build tree, not in the working copy.
artifacts="${BUILD_ROOT:-build}/fuzz-artifacts/$name/"; mkdir -p "$artifacts"
exec "$target" -artifact_prefix="$artifacts" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$work"
