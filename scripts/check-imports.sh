#!/usr/bin/env bash
# Fails when any PE file under DIR imports a DLL that is not part of Windows.
set -euo pipefail
dir=${1:?usage: check-imports.sh DIR}
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|advapi32|ole32|oleaut32|gdiplus|windowscodecs|msvcrt|ws2_32|winmm|version|uxtheme|msimg32|usp10|imm32|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'
bad=0; count=0
while IFS= read -r -d '' f; do
  count=$((count+1))
  while read -r dll; do
    lower=$(echo "$dll" | tr 'A-Z' 'a-z')
    if ! [[ $lower =~ $allowed ]]; then
      echo "$f imports $dll"; bad=1
    fi
  done < <(i686-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$dir" -maxdepth 3 \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$count" -gt 0 ] || { echo "no PE files under $dir"; exit 1; }
[ "$bad" -eq 0 ] && echo "$count PE files import system DLLs only"
exit $bad
