#!/usr/bin/env bash
# Lists the project's own C++ files (src/, tools/, tests/) whose layout differs
# from what clang-format makes of them with the repository's .clang-format,
# and fails when there is one. Reformats nothing: `clang-format -i FILE` does.
#   scripts/check-format.sh [FILE...]   (default: every .cpp and .h there)
set -uo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null ||
  { echo "format: $format not found (Debian package clang-format)"; exit 2; }
[ -f .clang-format ] || { echo "format: no .clang-format at the top of the tree"; exit 2; }

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src tools tests -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "format: no C++ files found"; exit 2; }

# One clang-format a file, JOBS at a time; each prints its name when it differs.
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$JOBS" -n 1 sh -c '"$0" --style=file --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" |
  sort)

if [ ${#differ[@]} -eq 0 ]; then
  echo "format: all ${#files[@]} files keep to .clang-format"
  exit 0
fi
printf 'format: differs: %s\n' "${differ[@]}"
echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (clang-format -i FILE fixes one)"
exit 1
