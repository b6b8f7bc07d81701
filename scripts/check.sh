#!/usr/bin/env bash
# Both builds, every test of both (native plain, native under ASan+UBSan, Win32
# under Wine), the include check of the layers, the layout check, each fuzzer for a short while;
# ends with one summary line.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_ROOT=${BUILD_ROOT:-build}
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-8}
source scripts/wine-env.sh

passed=0; failed=0; problems=()
count_ctest() {  # reads a ctest log, adds its figures
  local log=$1 line total bad
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then problems+=("$2: no test ran"); failed=$((failed+1)); return; fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad)); failed=$((failed + bad))
  [ "$bad" -eq 0 ] || problems+=("$2: $bad failed (see $log)")
}

for b in native asan win32; do
  if ! make --no-print-directory "$b" BUILD_ROOT="$BUILD_ROOT" JOBS="$JOBS" >"$BUILD_ROOT/$b.build.log" 2>&1; then
    tail -n 40 "$BUILD_ROOT/$b.build.log"
    echo "check: the $b build failed (log: $BUILD_ROOT/$b.build.log)"
    echo "check: 0 passed, 1 failed"
    exit 1
  fi
done

# The layers: no include of src/ or tools/ reaches a folder above its own.
if scripts/check-layers.sh >"$BUILD_ROOT/layers.log" 2>&1; then
  passed=$((passed+1))
else
  failed=$((failed+1)); problems+=("an include crosses the layers (see $BUILD_ROOT/layers.log)")
  grep -v '^layers: every' "$BUILD_ROOT/layers.log" | head -n 20
fi

# The layout: every C++ file of ours as clang-format lays it out.
if scripts/check-format.sh >"$BUILD_ROOT/format.log" 2>&1; then
  passed=$((passed+1))
else
  failed=$((failed+1)); problems+=("files differ from .clang-format (see $BUILD_ROOT/format.log)")
  grep -v '^format: all' "$BUILD_ROOT/format.log" | head -n 20
fi

for b in native asan; do
  log="$BUILD_ROOT/$b.test.log"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$BUILD_ROOT/$b" -j "$JOBS" --output-on-failure >"$log" 2>&1
  grep -E '(Failed|\*\*\*Timeout|Not Run)' "$log" | head -n 20
  count_ctest "$log" "$b tests"
done

log="$BUILD_ROOT/win32.test.log"
(
  unset DISPLAY
  wine_start_server
  trap wine_stop_server EXIT
  # The Win32 tests share one Wine desktop: a window of one test program can
  # take the keyboard focus from another's at any moment, which a few tests
  # of focus and keys then see. A test that fails gets one more run; a fault
  # of ours fails both.
  ctest --test-dir "$BUILD_ROOT/win32" -j "$JOBS" --output-on-failure --repeat until-pass:2
) >"$log" 2>&1
grep -E '(Failed|\*\*\*Timeout|Not Run)' "$log" | head -n 20
count_ctest "$log" "win32 tests"

# Fuzzers: a short bounded run each; a crash, leak or time-out fails.
shopt -s nullglob
for f in "$BUILD_ROOT"/asan/bin/fuzz_*; do
  name=$(basename "$f")
  if scripts/fuzz-one.sh "$f" "$FUZZ_SECONDS" >"$BUILD_ROOT/$name.log" 2>&1; then
    passed=$((passed+1))
  else
    failed=$((failed+1)); problems+=("$name found a fault (see $BUILD_ROOT/$name.log)")
    tail -n 30 "$BUILD_ROOT/$name.log"
  fi
done

for p in "${problems[@]}"; do echo "check: $p"; done
echo "check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
