#!/usr/bin/env bash
# The plug-in library exports exactly winampVisGetHeader and Dorun, by their
# plain (cdecl, undecorated) names: what Winamp and VERSANA.EXE look up.
set -euo pipefail
dll=${1:?usage: check-exports.sh vis_cantava.dll}
[ "$(basename "$dll")" = "vis_cantava.dll" ] || { echo "the library is named $(basename "$dll")"; exit 1; }
names=$(i686-w64-mingw32-objdump -p "$dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[\s*[0-9]*\]\s*//p' | sort | tr '\n' ' ')
echo "exports: $names"
[ "$names" = "Dorun winampVisGetHeader " ] || { echo "expected exactly: Dorun winampVisGetHeader"; exit 1; }
