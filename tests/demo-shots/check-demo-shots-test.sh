#!/usr/bin/env bash
# check-demo-shots-test.sh CASE CHECKER: lays out a demo folder as make demo
# leaves it (a trace with the lyrics window's place, whole-screen shots) with
# shots drawn like the demo's, runs the checker on it, and fails when its
# verdict is not the one the case expects.
set -uo pipefail
case_name=$1 checker=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/shots" "$dir/Winamp"

# The lyrics window at 430,40, 560x520 on a 1024x768 desktop, as the demo places it.
printf 'window\tms=200\tvisible=1\ttopmost=0\tx=430\ty=40\tw=560\th=520\tclass=Cantava.Window.B\tcaption=Lyrics3 - Song.mp3 [TS]\n' \
  >"$dir/Winamp/trace.txt"
# shot NAME DRAW...: the desktop, the window with its caption, the white list
# with lines of text, and what DRAW adds on top.
shot() {
  local name=$1
  shift
  convert -size 1024x768 xc:'#2a6f97' -fill '#d4d0c8' -draw 'rectangle 430,40 989,559' \
    -fill '#0a246a' -draw 'rectangle 433,43 986,60' -fill white -draw 'rectangle 439,167 979,549' \
    -fill black -draw 'rectangle 600,172 800,186' -draw 'rectangle 610,193 790,207' \
    -draw 'rectangle 605,214 795,228' "$@" "$dir/shots/$name"
}

expect=pass
case $case_name in
  clean_shots_pass)
    shot shot-01-02s.png
    shot shot-02-04s.png
    ;;
  black_rows_fail)
    # The list painted down to its fourth row, black below it.
    shot shot-01-02s.png
    shot shot-02-04s.png -fill black -draw 'rectangle 439,252 979,549'
    expect=fail
    ;;
  a_traced_fault_fails)
    shot shot-01-02s.png
    printf 'fault\tms=369\twhat=access violation (0xC0000005) at 0x711297C6 (vis_cantava.dll+0x297C6)\n' \
      >>"$dir/Winamp/trace.txt"
    expect=fail
    ;;
  a_dark_blue_highlight_passes)
    # The sung line's bar, navy across the whole row: dark, but no black.
    shot shot-01-02s.png -fill '#000080' -draw 'rectangle 439,235 979,255'
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

"$checker" "$dir" >"$dir/out.txt" 2>&1
status=$?
cat "$dir/out.txt"
if [ "$expect" = pass ] && [ "$status" -ne 0 ]; then
  echo "FAILED: the check rejected shots without a fault"
  exit 1
fi
if [ "$expect" = fail ] && [ "$status" -eq 0 ]; then
  echo "FAILED: the check passed shots of a fault"
  exit 1
fi
echo "as expected: the check ${expect}ed"
