#!/usr/bin/env bash
# check-imports.sh DIR
#   Fails when any PE file under DIR imports a DLL that is not part of Windows.
# check-imports.sh --known LIST --oldest MAJOR.MINOR FILE...
#   Fails when a FILE imports a function that LIST does not name (LIST holds
#   "dll!function" lines, checked against the oldest Windows we support), or
#   when its header asks for a newer Windows than MAJOR.MINOR.
set -euo pipefail

imported_functions() {  # FILE: one "dll!function" line per import
  i686-w64-mingw32-objdump -p "$1" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^\tvma: / { next }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+  / { print dll "!" $3; next }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+ *<none>/ { print dll "!#" $2; next }
    /^$/ { dll = "" }'
}

header_version() {  # FILE FIELD: "major.minor" of an OS or subsystem version
  i686-w64-mingw32-objdump -p "$1" | awk -v f="$2" '
    $1 == "Major" f "Version" { major = $2 } $1 == "Minor" f "Version" { minor = $2 }
    END { print major "." minor }'
}

newer_than() {  # A B: A is a later version than B
  local a=$1 b=$2
  [ "${a%%.*}" -gt "${b%%.*}" ] || { [ "${a%%.*}" -eq "${b%%.*}" ] && [ "${a#*.}" -gt "${b#*.}" ]; }
}

if [ "${1:-}" = "--known" ]; then
  list=${2:?usage: check-imports.sh --known LIST --oldest MAJOR.MINOR FILE...}
  [ "${3:-}" = "--oldest" ] || { echo "usage: check-imports.sh --known LIST --oldest MAJOR.MINOR FILE..."; exit 2; }
  oldest=${4:?}
  shift 4
  [ $# -gt 0 ] || { echo "no files to check"; exit 2; }
  known=$(grep -v -e '^#' -e '^\s*$' "$list" | tr 'A-Z' 'a-z' | sort -u)
  bad=0
  for f in "$@"; do
    [ -f "$f" ] || { echo "$f is missing"; bad=1; continue; }
    functions=$(imported_functions "$f")
    [ -n "$functions" ] || { echo "$f: no imports read"; bad=1; continue; }
    unknown=$(comm -23 <(tr 'A-Z' 'a-z' <<<"$functions" | sort -u) <(cat <<<"$known"))
    if [ -n "$unknown" ]; then
      echo "$f imports what $list does not list:"; sed 's/^/  /' <<<"$unknown"; bad=1
    fi
    for field in OSystem Subsystem; do
      v=$(header_version "$f" "$field")
      if newer_than "$v" "$oldest"; then echo "$f asks for Windows $v ($field version)"; bad=1; fi
    done
  done
  [ "$bad" -eq 0 ] && echo "$# files import only what Windows $oldest has"
  exit $bad
fi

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
