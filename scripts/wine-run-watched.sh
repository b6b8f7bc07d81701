#!/usr/bin/env bash
# wine-run-watched.sh PROGRAM [ARGS...]: runs a Win32 program of the tests under
# Wine (in the environment wine-env.sh set) and fails when Wine swallowed an
# exception in it or in a program it started. Wine, as Windows does, keeps an
# exception inside a window procedure from ending the program and says so
# only on its error channel of exceptions ("err:seh:... ignoring exception"),
# which is turned on here; nothing else prints there while all is well.
# A test that causes such a fault on purpose takes it from the fault watch,
# which prints "fault watch: taken: ..." for each one: those are not counted.
set -uo pipefail
export WINEDEBUG="${WINEDEBUG:--all},err+seh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" 2>"$log"
status=$?
cat "$log" >&2
swallowed=$(grep -c 'err:seh:.*ignoring exception' "$log")
taken=$(grep -c '^fault watch: taken: ' "$log")
if [ "$swallowed" -gt "$taken" ]; then
  echo "wine-run-watched: Wine swallowed $((swallowed - taken)) exception(s) that no test expected" \
       "(the err:seh lines above): a fault inside a window procedure, a timer or a hook" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
