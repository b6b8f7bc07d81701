#!/usr/bin/env bash
# installer-test.sh CASE WINE_RUN BIN_DIR VERSION
# cantava-setup.exe under Wine, silent, into stand-in Winamp folders made
# here (the stand-in host as winamp.exe), started from a folder of its own.
# WINE_RUN runs a Windows program in the tests' prefix; the registry is read
# there with reg.exe. The cases share the machine's Uninstall key, where each
# Winamp folder has a "Cantava <its Plugins folder>" entry, so ctest runs them
# one at a time.
set -uo pipefail
case_name=${1:?usage: installer-test.sh CASE WINE_RUN BIN_DIR VERSION}
wine_run=$(realpath "${2:?}")
bin=$(realpath "${3:?}")
version=${4:?}
setup="$bin/cantava-setup.exe"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
winamp_key="$uninstall\\Winamp"
key="$uninstall\\Cantava"  # the entry registry_value reads; see key_of

work=$(mktemp -d)
cantava_keys() {  # every Cantava entry of the Uninstall key, one a line
  "$wine_run" reg query "$uninstall" 2>/dev/null | tr -d '\r' | grep -i '\\Cantava' || true
}
drop_cantava_keys() {
  local k
  while IFS= read -r k; do [ -n "$k" ] && "$wine_run" reg delete "$k" /f >/dev/null 2>&1; done < <(cantava_keys)
}
cleanup() {
  drop_cantava_keys
  "$wine_run" reg delete "$winamp_key" /f >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/cwd"
cd "$work/cwd" || exit 1

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
key_of() {  # folder: the Uninstall entry of its Plugins folder
  echo "$uninstall\\Cantava Z:$1/Plugins"
}

winamp_folder() {  # name: a stand-in Winamp folder, answers its path
  mkdir -p "$work/$1"
  cp "$bin/winamp/winamp.exe" "$work/$1/winamp.exe"
  echo "$work/$1"
}

registry_value() {  # name: the value of the Cantava key, empty when missing
  "$wine_run" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

file_version() {  # file: the FileVersion text of its version resource
  strings -el -n 1 "$1" | grep -A1 -x FileVersion | tail -n 1
}

expect_installed() {  # folder
  local plugins="$1/Plugins" f
  key=$(key_of "$1")
  for f in vis_cantava.dll JPGBMP.DLL VERSANA.EXE VERSAPEN.EXE; do
    if [ ! -f "$plugins/$f" ]; then fail "$f is not in $plugins"; continue; fi
    cmp -s "$bin/$f" "$plugins/$f" || fail "$plugins/$f is not the built $f"
    [ "$(file_version "$plugins/$f")" = "$version" ] ||
      fail "$f has version '$(file_version "$plugins/$f")', not $version"
  done
  [ -s "$plugins/Cantava readme.txt" ] || fail "no readme beside the plug-in"
  tr -d '\r' <"$plugins/Cantava readme.txt" | grep -qx "Version $version" || fail "the readme does not name version $version"
  [ -f "$plugins/uninstall-cantava.exe" ] || fail "no uninstaller in $plugins"
  [ "$(registry_value DisplayName)" = "Cantava lyrics for Winamp" ] || fail "DisplayName '$(registry_value DisplayName)'"
  [ "$(registry_value DisplayVersion)" = "$version" ] || fail "DisplayVersion '$(registry_value DisplayVersion)'"
  [ "$(registry_value Publisher)" = "The Cantava developers" ] || fail "Publisher '$(registry_value Publisher)'"
  [ "$(registry_value UninstallString)" = "\"$(windows_path "$plugins")\\uninstall-cantava.exe\"" ] ||
    fail "UninstallString '$(registry_value UninstallString)'"
  [ "$(registry_value NoModify)" = "0x1" ] || fail "NoModify '$(registry_value NoModify)'"
  [ "$(registry_value NoRepair)" = "0x1" ] || fail "NoRepair '$(registry_value NoRepair)'"
  [ "$(registry_value DisplayIcon)" = "$(windows_path "$plugins")\\uninstall-cantava.exe,0" ] ||
    fail "DisplayIcon '$(registry_value DisplayIcon)'"
  local kb=$(($(registry_value EstimatedSize)))
  local bytes=$(cat "$plugins"/*.dll "$plugins"/*.DLL "$plugins"/*.EXE "$plugins"/*.exe "$plugins"/*.txt 2>/dev/null | wc -c)
  [ "$kb" -gt $((bytes / 1024 / 2)) ] && [ "$kb" -le $((bytes / 1024 + 8)) ] ||
    fail "EstimatedSize $kb KB for $bytes bytes of files"
}

install_into() {  # folder: runs the installer silently, answers its exit code
  "$wine_run" "$(windows_path "$setup")" /S "/D=$(windows_path "$1")" </dev/null >/dev/null 2>&1
}

[ -f "$setup" ] || { echo "FAILED: $setup was not built (is makensis installed? scripts/setup.sh)"; exit 1; }
drop_cantava_keys

case "$case_name" in
refuses_a_folder_without_winamp)
  mkdir -p "$work/NoWinamp"
  install_into "$work/NoWinamp"
  code=$?
  [ "$code" -ne 0 ] || fail "the installer answered 0 for a folder without winamp.exe"
  [ ! -e "$work/NoWinamp/Plugins" ] || fail "it wrote into the folder: $(ls -R "$work/NoWinamp")"
  [ -z "$(cantava_keys)" ] || fail "it registered an uninstaller"
  ;;
refuses_a_quoted_folder)
  # The installer would not read a quoted /D= at all and would install into
  # the registered Winamp instead.
  registered=$(winamp_folder "Registered Winamp")
  "$wine_run" reg add "$winamp_key" /v InstallLocation /d "$(windows_path "$registered")" /f >/dev/null 2>&1
  other=$(winamp_folder "Other Winamp")
  "$wine_run" "$(windows_path "$setup")" /S "\"/D=$(windows_path "$other")\"" </dev/null >/dev/null 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "the installer answered $code for a quoted /D=, not 2"
  [ ! -e "$registered/Plugins" ] || fail "it installed into the registered Winamp"
  [ ! -e "$other/Plugins" ] || fail "it installed into the quoted folder"
  [ -z "$(cantava_keys)" ] || fail "it registered an uninstaller"
  ;;
keeps_one_entry_per_winamp_folder)
  first=$(winamp_folder "Winamp")
  second=$(winamp_folder "OtherWinamp")  # from argv, a blank would make Wine quote it
  # An earlier version's single entry for the first folder gives way to the new one.
  "$wine_run" reg add "$key" /v InstallLocation /d "$(windows_path "$first")\\Plugins" /f >/dev/null 2>&1
  install_into "$first" || fail "the first install answered $?"
  install_into "$second" || fail "the second install answered $?"
  install_into "$first" || fail "installing again answered $?"
  expect_installed "$first"
  expect_installed "$second"
  [ "$(cantava_keys | wc -l)" -eq 2 ] || fail "entries after three installs into two folders: $(cantava_keys)"
  ;;
a_file_it_cannot_write_ends_it_and_registers_nothing)
  folder=$(winamp_folder "Winamp")
  mkdir -p "$folder/Plugins/VERSAPEN.EXE"  # a folder in the file's place: it cannot be written
  install_into "$folder"
  code=$?
  [ "$code" -eq 3 ] || fail "the installer answered $code when a file could not be written, not 3"
  [ -z "$(cantava_keys)" ] || fail "it registered an uninstaller: $(cantava_keys)"
  [ ! -e "$folder/Plugins/uninstall-cantava.exe" ] || fail "it wrote the uninstaller"
  ;;
closes_a_running_launcher_before_replacing_it)
  folder=$(winamp_folder "Winamp")
  install_into "$folder" || fail "the first install answered $?"
  ( cd "$folder" && "$wine_run" "$(windows_path "$folder")\\Plugins\\VERSANA.EXE" </dev/null >/dev/null 2>&1
    echo "$?" >"$work/versana.exit" ) &
  "$wine_run" "$(windows_path "$bin")\\cantava-find-window.exe" "text=Lyrics (Winamp closed)" --wait 20000 >/dev/null 2>&1 ||
    fail "VERSANA.EXE showed no lyrics window"
  [ ! -e "$work/versana.exit" ] || fail "VERSANA.EXE ended by itself (exit $(cat "$work/versana.exit"))"
  install_into "$folder" || fail "installing while VERSANA.EXE runs answered $?"
  for ((i = 0; i < 40; i++)); do [ -e "$work/versana.exit" ] && break; sleep 0.25; done
  [ -e "$work/versana.exit" ] || fail "VERSANA.EXE is still running after the install"
  expect_installed "$folder"
  wait
  ;;
installs_and_registers)
  folder=$(winamp_folder "Winamp")
  install_into "$folder" || fail "the installer answered $?"
  expect_installed "$folder"
  ;;
finds_winamp_by_its_uninstall_entry)
  # No /D=: Winamp's own uninstall entry names its folder.
  folder=$(winamp_folder "Program Files/Winamp")
  "$wine_run" reg add "$winamp_key" /v UninstallString /d "\"$(windows_path "$folder")\\UninstWA.exe\"" /f >/dev/null 2>&1
  "$wine_run" "$(windows_path "$setup")" /S </dev/null >/dev/null 2>&1 || fail "the installer answered $?"
  expect_installed "$folder"
  ;;
uninstalls_and_keeps_the_settings)
  folder=$(winamp_folder "Winamp")
  install_into "$folder" || fail "the installer answered $?"
  printf '[Lyrics]\r\nOnTop=1\r\n' >"$folder/Plugins/plugin.ini"
  cp "$folder/Plugins/plugin.ini" "$work/plugin.ini.before"
  key=$(key_of "$folder")
  quiet="\"$(windows_path "$folder")\\Plugins\\uninstall-cantava.exe\" /S"
  [ "$(registry_value QuietUninstallString)" = "$quiet" ] ||
    fail "QuietUninstallString '$(registry_value QuietUninstallString)'"
  # As Windows runs it: the uninstaller copies itself to a temporary folder,
  # starts that copy and ends; the copy does the work. Wait for it.
  "$wine_run" "$(windows_path "$folder")\\Plugins\\uninstall-cantava.exe" /S </dev/null >/dev/null 2>&1 ||
    fail "the uninstaller answered $?"
  for ((i = 0; i < 120; i++)); do
    [ -e "$folder/Plugins/uninstall-cantava.exe" ] || [ -e "$folder/Plugins/vis_cantava.dll" ] || break
    sleep 0.25
  done
  for ((i = 0; i < 40; i++)); do [ -n "$(registry_value DisplayName)" ] || break; sleep 0.25; done
  for f in vis_cantava.dll JPGBMP.DLL VERSANA.EXE VERSAPEN.EXE "Cantava readme.txt" uninstall-cantava.exe; do
    [ ! -e "$folder/Plugins/$f" ] || fail "$f is still there"
  done
  cmp -s "$work/plugin.ini.before" "$folder/Plugins/plugin.ini" || fail "plugin.ini was not kept as it was"
  [ -z "$(cantava_keys)" ] || fail "the Uninstall entry is still there: $(cantava_keys)"
  [ -f "$folder/winamp.exe" ] || fail "winamp.exe went too"
  ;;
*)
  echo "unknown case $case_name"; exit 2 ;;
esac

[ "$failures" -eq 0 ] && echo "passed: $case_name"
[ "$failures" -eq 0 ]
