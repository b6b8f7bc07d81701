; cantava-setup.exe: puts the plug-in, its picture decoder and (optionally)
; the launcher into Winamp's Plugins folder, with a readme and an uninstaller
; registered with Windows. Built by packaging/CMakeLists.txt:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DBINDIR=... -DREADME=... -DOUTFILE=... installer.nsi
; Silent: cantava-setup.exe /S /D=C:\Program Files\Winamp (Winamp's folder,
; last on the line, unquoted). Exit code 0 when installed, 2 when refused
; (no winamp.exe in the folder, a quoted /D=, a program that would not
; close), 3 when a file could not be written (nothing new is registered then).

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
!include FileFunc.nsh

!define PRODUCT "Cantava"
!define DISPLAY_NAME "Cantava lyrics for Winamp"
!define PUBLISHER "The Cantava developers"
!define UNINSTALL_ROOT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
; Each Winamp folder has an entry of its own: "Cantava" and its Plugins
; folder, written with "/" (a key name cannot hold "\").
!define UNINSTALL_PREFIX "Cantava "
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
ComponentText "The plug-in and its picture decoder are always installed. VERSANA.EXE opens the lyrics window without the plug-in; VERSAPEN.EXE is the lyrics editor."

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

; A quoted "/D=..." is not read as Winamp's folder by the installer at all:
; refuse it rather than install into another Winamp.
Function RefuseQuotedFolder
  StrLen $1 $CMDLINE
  StrCpy $2 0
  scan:
    IntCmp $2 $1 done 0 done
    StrCpy $0 $CMDLINE 4 $2
    StrCmp $0 '"/D=' refuse
    IntOp $2 $2 + 1
    Goto scan
  refuse:
    MessageBox MB_OK|MB_ICONSTOP 'The folder after /D= must not be quoted, and /D= must come last: cantava-setup.exe /S /D=C:\Program Files\Winamp' /SD IDOK
    SetErrorLevel 2
    Quit
  done:
FunctionEnd

Function .onInit
  SetRegView 32
  Call RefuseQuotedFolder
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

; ---- The uninstall entry of a Plugins folder ---------------------------

; $0 := the key of the entry for the Plugins folder in $0.
Function UninstallKeyOf
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 ""
  StrCpy $2 0
  walk:
    StrCpy $3 $0 1 $2
    StrCmp $3 "" walked
    StrCmp $3 "\" 0 +2
      StrCpy $3 "/"
    StrCpy $1 "$1$3"
    IntOp $2 $2 + 1
    Goto walk
  walked:
  StrCpy $0 "${UNINSTALL_ROOT}\${UNINSTALL_PREFIX}$1"
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

!macro DROP_ENTRIES UN
; Deletes every Cantava entry whose InstallLocation is the folder in $0 (the
; single "Cantava" entry of earlier versions among them), so a folder never
; has two and other folders keep theirs.
Function ${UN}DropEntriesOf
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 0
  next:
    EnumRegKey $2 HKLM "${UNINSTALL_ROOT}" $1
    StrCmp $2 "" done
    IntOp $1 $1 + 1
    StrCpy $3 $2 7
    StrCmp $3 "Cantava" 0 next
    ReadRegStr $3 HKLM "${UNINSTALL_ROOT}\$2" "InstallLocation"
    StrCmp $3 $0 0 next
    DeleteRegKey HKLM "${UNINSTALL_ROOT}\$2"
    IntOp $1 $1 - 1  ; the keys after it moved up by one
    Goto next
  done:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DROP_ENTRIES ""
!insertmacro DROP_ENTRIES "un."

; ---- Our own programs hold their files: ask them to close ---------------

; Closes the windows of VERSANA.EXE and VERSAPEN.EXE started from the
; Plugins folder in $0 (only those: another Cantava window elsewhere is none
; of Setup's business), and waits for them to go.
!macro CLOSE_CANTAVA_PROGRAMS UN
Function ${UN}CloseCantavaPrograms
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $5 0   ; 0: looking, 1: asking them to close, 2 and on: waiting
  round:
  StrCpy $4 0   ; their windows seen in this round
  StrCpy $1 0
  StrCpy $6 0   ; the window before $1, to go on from when $1 closes
  next_window:
    StrCpy $6 $1
    resume:
    FindWindow $1 "" "" 0 $1
    IntCmp $1 0 scanned
    System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2)'
    System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r2) p .r2'
    IntCmp $2 0 next_window
    StrCpy $3 ""
    System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN})'
    System::Call 'kernel32::CloseHandle(p r2)'
    StrCmp $3 "$0\VERSANA.EXE" ours
    StrCmp $3 "$0\VERSAPEN.EXE" ours
    Goto next_window
    ours:
    IntOp $4 $4 + 1
    IntCmp $5 1 0 next_window next_window
    ; Their visible windows are the lyrics window and the editor; closing
    ; one ends its program.
    System::Call 'user32::IsWindowVisible(p r1) i .r2'
    IntCmp $2 0 next_window
    DetailPrint "Asking $3 to close"
    SendMessage $1 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    System::Call 'user32::IsWindow(p r1) i .r2'
    IntCmp $2 0 0 next_window next_window
    StrCpy $1 $6
    Goto resume
  scanned:
  IntCmp $4 0 closed
  IntCmp $5 0 0 wait wait
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "Cantava's launcher or lyrics editor is running from $0. Setup will ask it to close." /SD IDOK IDOK wait
  SetErrorLevel 2
  Quit
  wait:
  IntOp $5 $5 + 1
  IntCmp $5 40 0 0 gave_up
  IntCmp $5 1 round  ; ask at once, then look four times a second
  Sleep 250
  Goto round
  gave_up:
  MessageBox MB_OK|MB_ICONSTOP "VERSANA.EXE or VERSAPEN.EXE in $0 did not close. Close it, then run Setup again." /SD IDOK
  SetErrorLevel 2
  Quit
  closed:
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro CLOSE_CANTAVA_PROGRAMS ""
!insertmacro CLOSE_CANTAVA_PROGRAMS "un."

; ---- Installing --------------------------------------------------------

; Every file goes through this: one that cannot be written (a program still
; holding it, a folder the user may not write) ends Setup with exit code 3
; before anything new is registered.
!macro INSTALL_FILE TARGET SOURCE
  ClearErrors
  File "/oname=${TARGET}" "${SOURCE}"
  IfErrors 0 +5
    DetailPrint "Could not write $OUTDIR\${TARGET}"
    MessageBox MB_OK|MB_ICONSTOP "Setup could not write $OUTDIR\${TARGET}. Close the program that uses it, or run Setup as a user who may write that folder, then run Setup again." /SD IDOK
    SetErrorLevel 3
    Quit
!macroend

Section "!Lyrics plug-in and decoder" SecPlugin
  SectionIn RO
  IfFileExists "$INSTDIR\winamp.exe" +4
    MessageBox MB_OK|MB_ICONSTOP "Winamp was not found in $INSTDIR: that folder holds no winamp.exe." /SD IDOK
    SetErrorLevel 2
    Quit
  Call CloseWinamp
  Push "$INSTDIR\Plugins"
  Call CloseCantavaPrograms
  SetOutPath "$INSTDIR\Plugins"
  !insertmacro INSTALL_FILE "vis_cantava.dll" "${BINDIR}/vis_cantava.dll"
  !insertmacro INSTALL_FILE "JPGBMP.DLL" "${BINDIR}/JPGBMP.DLL"
  !insertmacro INSTALL_FILE "${README_NAME}" "${README}"
SectionEnd

Section "Launcher (VERSANA.EXE)" SecLauncher
  SetOutPath "$INSTDIR\Plugins"
  !insertmacro INSTALL_FILE "VERSANA.EXE" "${BINDIR}/VERSANA.EXE"
SectionEnd

Section "Lyrics editor (VERSAPEN.EXE)" SecEditor
  SetOutPath "$INSTDIR\Plugins"
  !insertmacro INSTALL_FILE "VERSAPEN.EXE" "${BINDIR}/VERSAPEN.EXE"
SectionEnd

!macro ADD_SIZE FILE
  ${GetSize} "$INSTDIR\Plugins" "/M=${FILE} /S=0K /G=0" $1 $3 $4
  IntOp $2 $2 + $1
!macroend

; Last, once every file is in place: the uninstaller and its entry.
Section "-Register"
  SetOutPath "$INSTDIR\Plugins"
  ClearErrors
  WriteUninstaller "$INSTDIR\Plugins\${UNINSTALLER}"
  IfErrors 0 +4
    MessageBox MB_OK|MB_ICONSTOP "Setup could not write $INSTDIR\Plugins\${UNINSTALLER}." /SD IDOK
    SetErrorLevel 3
    Quit
  Push "$INSTDIR\Plugins"
  Call DropEntriesOf
  Push "$INSTDIR\Plugins"
  Call UninstallKeyOf
  Pop $0
  WriteRegStr HKLM "$0" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "$0" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "$0" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "$0" "InstallLocation" "$INSTDIR\Plugins"
  WriteRegStr HKLM "$0" "DisplayIcon" "$INSTDIR\Plugins\${UNINSTALLER},0"
  WriteRegStr HKLM "$0" "UninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}"'
  WriteRegStr HKLM "$0" "QuietUninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "$0" "NoModify" 1
  WriteRegDWORD HKLM "$0" "NoRepair" 1
  ; What our files take, in KB, as the list of programs shows it.
  StrCpy $2 0
  !insertmacro ADD_SIZE "vis_cantava.dll"
  !insertmacro ADD_SIZE "JPGBMP.DLL"
  !insertmacro ADD_SIZE "VERSANA.EXE"
  !insertmacro ADD_SIZE "VERSAPEN.EXE"
  !insertmacro ADD_SIZE "${README_NAME}"
  !insertmacro ADD_SIZE "${UNINSTALLER}"
  WriteRegDWORD HKLM "$0" "EstimatedSize" $2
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
  Push "$INSTDIR"
  Call un.CloseCantavaPrograms
  Delete "$INSTDIR\vis_cantava.dll"
  Delete "$INSTDIR\JPGBMP.DLL"
  Delete "$INSTDIR\VERSANA.EXE"
  Delete "$INSTDIR\VERSAPEN.EXE"
  Delete "$INSTDIR\${README_NAME}"
  Delete "$INSTDIR\${UNINSTALLER}"
  Push "$INSTDIR"
  Call un.DropEntriesOf
SectionEnd
