#!/usr/bin/env bash
# Gives the Wine prefix in WINEPREFIX (the environment of wine-env.sh set by
# the caller) fonts that have the letters of every script a lyric may hold:
# Latin, Greek, Cyrillic, Hebrew and Arabic from DejaVu Sans, Chinese,
# Japanese and Korean from WenQuanYi Micro Hei (Debian's fonts-dejavu-core and
# fonts-wqy-microhei, which Wine finds through fontconfig).
#
# Wine's own MS Sans Serif is a bitmap font of code page 1252 and its Tahoma
# has no Hebrew and no Greek. Wine links no other font to a bitmap font, and
# a line with right-to-left letters is shaped in the selected font alone,
# without its links. So these two faces, which the window, its dialogs and
# Wine's own captions and menus use, are replaced in the prefix by copies of
# DejaVu Sans Condensed with WenQuanYi's CJK added, under their names, in
# their cells and no wider, drawn in whole pixels where they were
# (derive_font.py): they have every letter themselves. Every other face a
# program may end up with links WenQuanYi Micro Hei for CJK. Run from the
# top of the tree.
#
# Run by wine-prefix.sh when a prefix is made, and on an older prefix once.
set -euo pipefail
: "${WINEPREFIX:?wine-fonts.sh needs the Wine environment of wine-env.sh}"
stamp="$WINEPREFIX/.cantava-fonts-2"
[ -f "$stamp" ] && exit 0

fonts_dir="$WINEPREFIX/drive_c/windows/Fonts"
dejavu=/usr/share/fonts/truetype/dejavu
# MS Sans Serif in every code page (bitmap and scalable), and Tahoma, make
# way for their stand-ins.
rm -f "$fonts_dir"/sserif*.fon "$fonts_dir"/ssee*.fon "$fonts_dir"/ssef*.fon \
      "$fonts_dir"/ms_sans_serif.ttf "$fonts_dir"/tahoma*.ttf "$fonts_dir"/cantava-*.ttf
wqy=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
# Each stand-in holds WenQuanYi's CJK too: a line with Hebrew or Arabic in it
# is drawn from the one font, so a Japanese word or a song's name there
# would show boxes otherwise.
derive() {  # source-file out-file family option...
  python3 scripts/derive_font.py "$dejavu/$1" "$fonts_dir/$2" --family "$3" --fill-from "$wqy" "${@:4}"
}
# MS Sans Serif in whole pixels at every size, as the bitmap font it stands
# for, in its cell (20 pixels high at -16, ascent 16) and no wider. Plain and
# bold only, as both faces are: the system slants them for italics (DejaVu's
# oblique faces have no Arabic).
for style in "" -Bold; do
  derive "DejaVuSansCondensed$style.ttf" "cantava-mssansserif$style.ttf" "MS Sans Serif" \
    --gasp 65535:1 --ascent 1 --descent 0.22 --advance 0.90
done
# Tahoma grey from 17 pixels up, in its cell (19 pixels at -16), as Wine's own.
derive DejaVuSansCondensed.ttf tahoma.ttf Tahoma --gasp 8:0,16:1,65535:3 --ascent 1 --descent 0.2
derive DejaVuSansCondensed-Bold.ttf tahomabd.ttf Tahoma --gasp 8:0,16:1,65535:3 --ascent 1 --descent 0.2

cjk="wqy-microhei.ttc,WenQuanYi Micro Hei"
# The faces a program ends up with, by their full names: the stand-ins and
# DejaVu Sans, Wine's choice for a face it does not have.
present=("Tahoma" "Tahoma Bold" "MS Sans Serif" "MS Sans Serif Bold")
for family in "DejaVu Sans" "DejaVu Sans Condensed"; do
  for style in "" " Bold" " Oblique" " Bold Oblique"; do present+=("$family$style"); done
done
# Faces of Windows the prefix does not have, with the font that draws them:
# Wine takes the first font a link names for such a face.
absent=("MS Shell Dlg=tahoma.ttf,Tahoma" "MS Shell Dlg 2=tahoma.ttf,Tahoma"
        "Microsoft Sans Serif=DejaVuSans.ttf,DejaVu Sans" "Segoe UI=DejaVuSans.ttf,DejaVu Sans"
        "Arial=DejaVuSans.ttf,DejaVu Sans")

hex_bytes() {  # ascii-text: its bytes as regedit's hex list (Wine's regedit widens them)
  local text=$1 i out=""
  for ((i = 0; i < ${#text}; i++)); do out+=$(printf '%02x,' "'${text:i:1}"); done
  printf '%s' "$out"
}
multi_sz() {  # "file,face"...: a REG_MULTI_SZ, each entry ended by a NUL, then one more
  local entry out=""
  for entry in "$@"; do out+="$(hex_bytes "$entry")00,"; done
  printf 'hex(7):%s00' "$out"
}
reg="$(mktemp --suffix=.reg)"
trap 'rm -f "$reg"' EXIT
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in "${present[@]}"; do printf '"%s"=%s\r\n' "$face" "$(multi_sz "$cjk")"; done
  for entry in "${absent[@]}"; do
    printf '"%s"=%s\r\n' "${entry%%=*}" "$(multi_sz "${entry#*=}" "$cjk")"
  done
} >"$reg"
(unset DISPLAY
 wine regedit /S "$(winepath -w "$reg")"
 wineserver -k || true; wineserver -w || true) </dev/null >/dev/null 2>&1
touch "$stamp"
