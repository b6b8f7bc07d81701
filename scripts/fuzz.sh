#!/usr/bin/env bash
# The longer fuzzing run: every target for SECONDS (default 300), one after another.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}; bad=0
for f in "${BUILD_ROOT:-build}"/asan/bin/fuzz_*; do
  echo "== $(basename "$f") for ${seconds}s"
  scripts/fuzz-one.sh "$f" "$seconds" 2>&1 | tail -n 8 || bad=1
done
exit $bad
