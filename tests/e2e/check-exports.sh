#!/usr/bin/env bash
# check-exports.sh FILE [NAME...]: FILE exports exactly the NAMEs (none when
# no NAME is given), by their plain names: the plug-in library's
# winampVisGetHeader and Dorun (cdecl, undecorated), which Winamp and
# VERSANA.EXE look up, and JPGBMP.DLL's two decoders, which the window looks up.
set -euo pipefail
file=${1:?usage: check-exports.sh FILE [NAME...]}
shift
[ -f "$file" ] || { echo "$file is missing"; exit 1; }
names=$(i686-w64-mingw32-objdump -p "$file" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[\s*[0-9]*\]\s*//p' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$@" | sed '/^$/d' | sort | tr '\n' ' ')
echo "$(basename "$file") exports: ${names:-nothing}"
[ "$names" = "$expected" ] || { echo "expected exactly: ${expected:-nothing}"; exit 1; }
