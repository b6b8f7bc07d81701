; cantava-setup.exe: puts the plug-in, its picture decoder and (optionally)
; the launcher into Winamp's Plugins folder, with a readme and an uninstaller
; registered with Windows. Built by packaging/CMakeLists.txt:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DBINDIR=... -DREADME=... -DOUTFILE=... installer.nsi
; Silent: cantava-setup.exe /S /D=C:\Program Files\Winamp (Winamp's folder,
; last on the line, unquoted). Exit code 0 when installed, 2 when refused.

!macro REQUIRE NAME
  !ifndef ${NAME}
    !error "makensis needs -D${NAME}=..."
  !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE VERSION4
!insertmacro REQUIRE BINDIR
!insertmacro REQUIRE README
!insertmacro REQUIRE OUTFILE

!include WinMessages.nsh

!define PRODUCT "Cantava"
!define DISPLAY_NAME "Cantava lyrics for Winamp"
!define PUBLISHER "The Cantava developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Cantava"
!define UNINSTALLER "uninstall-cantava.exe"
!define README_NAME "Cantava readme.txt"
!define WINAMP_CLASS "Winamp v1.x"

Unicode true
Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
; Winamp's Plugins folder under Program Files and the machine's list of
; programs both need an administrator.
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
SetCompressor /SOLID lzma

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Installer of ${DISPLAY_NAME}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "cantava-setup.exe"

DirText "Setup will install ${DISPLAY_NAME} into the Plugins folder of the Winamp installed in the folder below. If Winamp lives elsewhere, choose the folder that holds winamp.exe." "Winamp's folder"
ComponentText "The plug-in and its picture decoder are always installed. VERSANA.EXE opens the lyrics window beside a Winamp that runs without the plug-in (or beside another player that answers Winamp's messages); VERSAPEN.EXE, the lyrics editor, times the words to the song and is started by the window's Edit button."

Page components
Page directory "" "" DirectoryLeave
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; ---- Finding Winamp ----------------------------------------------------

; $0 := the folder of a path that may be quoted and carry arguments.
Function FolderOfCommand
  Exch $0
  Push $1
  Push $2
  StrCpy $1 $0 1
  StrCmp $1 '"' 0 unquoted
  StrCpy $0 $0 "" 1          ; "C:\...\UninstWA.exe" /args
  StrCpy $2 0
  quoted_loop:
    StrCpy $1 $0 1 $2
    StrCmp $1 "" cut
    StrCmp $1 '"' cut
    IntOp $2 $2 + 1
    Goto quoted_loop
  cut:
    StrCpy $0 $0 $2
  unquoted:
  ; drop the last part of the path
  StrLen $2 $0
  back_loop:
    IntOp $2 $2 - 1
    IntCmp $2 0 none none
    StrCpy $1 $0 1 $2
    StrCmp $1 "\" 0 back_loop
    StrCpy $0 $0 $2
    Goto done
  none:
    StrCpy $0 ""
  done:
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; $INSTDIR := Winamp's folder as Winamp's own installer recorded it, unless
; the command line named one (/D=).
Function FindWinamp
  StrCmp $INSTDIR "" 0 found
  ReadRegStr $0 HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp" "InstallLocation"
  StrCmp $0 "" 0 take
  ReadRegStr $0 HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Winamp" "UninstallString"
  StrCmp $0 "" per_user
  Push $0
  Call FolderOfCommand
  Pop $0
  StrCmp $0 "" per_user take
  per_user:
  ReadRegStr $0 HKCU "Software\Winamp" ""
  StrCmp $0 "" 0 take
  StrCpy $0 "$PROGRAMFILES32\Winamp"
  take:
  StrCpy $INSTDIR $0
  found:
FunctionEnd

Function .onInit
  SetRegView 32
  Call FindWinamp
  IfSilent 0 done
  ; No page to correct it on: a folder without Winamp ends the run.
  IfFileExists "$INSTDIR\winamp.exe" done
  MessageBox MB_OK|MB_ICONSTOP "Winamp was not found in $INSTDIR: that folder holds no winamp.exe. Name Winamp's folder after /D=." /SD IDOK
  SetErrorLevel 2
  Abort
  done:
FunctionEnd

Function DirectoryLeave
  IfFileExists "$INSTDIR\winamp.exe" ok
  MessageBox MB_OK|MB_ICONEXCLAMATION "Winamp was not found in $INSTDIR: that folder holds no winamp.exe.$\r$\n$\r$\nChoose the folder Winamp is installed in." /SD IDOK
  Abort
  ok:
FunctionEnd

; ---- A running Winamp holds the plug-in: ask it to close ---------------

!macro CLOSE_WINAMP UN
Function ${UN}CloseWinamp
  FindWindow $0 "${WINAMP_CLASS}"
  IntCmp $0 0 closed
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "Winamp is running. Setup will ask it to close, so that the plug-in can be replaced; start it again afterwards." /SD IDOK IDOK ask
  SetErrorLevel 2
  Quit
  ask:
  DetailPrint "Asking Winamp to close"
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  StrCpy $1 0
  wait:
    Sleep 250
    FindWindow $0 "${WINAMP_CLASS}"
    IntCmp $0 0 closed
    IntOp $1 $1 + 1
    IntCmp $1 40 0 wait
  MessageBox MB_OK|MB_ICONSTOP "Winamp did not close. Close it, then run Setup again." /SD IDOK
  SetErrorLevel 2
  Quit
  closed:
FunctionEnd
!macroend
!insertmacro CLOSE_WINAMP ""
!insertmacro CLOSE_WINAMP "un."

; ---- Installing --------------------------------------------------------

Section "!Lyrics plug-in (vis_cantava.dll, JPGBMP.DLL)" SecPlugin
  SectionIn RO
  IfFileExists "$INSTDIR\winamp.exe" +4
    MessageBox MB_OK|MB_ICONSTOP "Winamp was not found in $INSTDIR: that folder holds no winamp.exe." /SD IDOK
    SetErrorLevel 2
    Quit
  Call CloseWinamp
  SetOutPath "$INSTDIR\Plugins"
  File "${BINDIR}/vis_cantava.dll"
  File "${BINDIR}/JPGBMP.DLL"
  File "/oname=${README_NAME}" "${README}"
  WriteUninstaller "$INSTDIR\Plugins\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR\Plugins"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Launcher (VERSANA.EXE)" SecLauncher
  SetOutPath "$INSTDIR\Plugins"
  File "${BINDIR}/VERSANA.EXE"
SectionEnd

Section "Lyrics editor (VERSAPEN.EXE)" SecEditor
  SetOutPath "$INSTDIR\Plugins"
  File "${BINDIR}/VERSAPEN.EXE"
SectionEnd

Function .onInstSuccess
  IfSilent +2
  MessageBox MB_OK "${DISPLAY_NAME} is installed. In Winamp open Preferences, Visualization, and choose $\"Cantava lyrics$\"." /SD IDOK
FunctionEnd

; ---- Removing ----------------------------------------------------------
; The uninstaller lives in the Plugins folder: $INSTDIR is that folder. The
; user's plugin.ini stays.

Function un.onInit
  SetRegView 32
FunctionEnd

Section "Uninstall"
  Call un.CloseWinamp
  Delete "$INSTDIR\vis_cantava.dll"
  Delete "$INSTDIR\JPGBMP.DLL"
  Delete "$INSTDIR\VERSANA.EXE"
  Delete "$INSTDIR\VERSAPEN.EXE"
  Delete "$INSTDIR\${README_NAME}"
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
