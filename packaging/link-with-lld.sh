#!/usr/bin/env bash
# link-with-lld.sh LD_LLD PROGRAM ARG... -- run by the compiler driver
# (-wrapper) in front of each program it starts. The link step, collect2, goes
# to LD_LLD instead of GNU ld, with the same GNU ld arguments but the LTO
# plugin's, which lld does not take. Why: GNU ld keeps every unwind-table entry
# of a PE file and, through it, every function it describes, used or not;
# ld.lld ties the entry of each inline or template function to that function
# and drops both when nothing calls it.
set -euo pipefail
lld=$1 program=$2
shift 2
if [ "$(basename "$program")" != collect2 ]; then
  exec "$program" "$@"
fi
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -plugin) shift ;;    # and its file, next
    -plugin-opt=*) ;;
    *) args+=("$1") ;;
  esac
  shift
done
exec "$lld" "${args[@]}"
