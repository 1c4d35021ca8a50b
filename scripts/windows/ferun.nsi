; The Ferun installer for 64-bit Windows, made on Debian by makensis.
; makensis -DVERSION=1.01 -DSOURCE=<the program folder> -DOUTFILE=<setup.exe> ferun.nsi
; Installs for all users (with administrator rights) or for the current user alone (without them):
; the choice is a page of the installer, or /AllUsers and /CurrentUser on the command line (/S: silent).

; A 64-bit installer: Ferun is 64-bit only, and so the installer runs where 32-bit programs cannot
; (a 64-bit-only Wine, Windows without its 32-bit subsystem).
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Ferun"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ferun"
!define BEAM_FILE_CLASS "Ferun.BeamFile"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Ferun"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\Ferun"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!include MultiUser.nsh
!include MUI2.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"

!define MUI_ICON "${SOURCE}\ferun.ico"
!define MUI_UNICON "${SOURCE}\ferun.ico"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ferun.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Ferun"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr SHCTX "Software\Ferun" "InstallDir" "$INSTDIR"

  ; The Start menu: the program and its help page.
  CreateDirectory "$SMPROGRAMS\Ferun"
  CreateShortCut "$SMPROGRAMS\Ferun\Ferun.lnk" "$INSTDIR\ferun.exe"
  CreateShortCut "$SMPROGRAMS\Ferun\Справка Ferun.lnk" "$INSTDIR\ferun.html"
  CreateShortCut "$SMPROGRAMS\Ferun\Удалить Ferun.lnk" "$INSTDIR\uninstall.exe"

  ; Beam files (.dat) open in Ferun when double-clicked.
  WriteRegStr SHCTX "Software\Classes\.dat" "" "${BEAM_FILE_CLASS}"
  WriteRegStr SHCTX "Software\Classes\${BEAM_FILE_CLASS}" "" "Файл данных балки Ferun"
  WriteRegStr SHCTX "Software\Classes\${BEAM_FILE_CLASS}\DefaultIcon" "" "$INSTDIR\ferun.ico"
  WriteRegStr SHCTX "Software\Classes\${BEAM_FILE_CLASS}\shell\open\command" "" '"$INSTDIR\ferun.exe" "%1"'

  ; Programs and Features.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Ferun ${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ferun.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Ferun\Ferun.lnk"
  Delete "$SMPROGRAMS\Ferun\Справка Ferun.lnk"
  Delete "$SMPROGRAMS\Ferun\Удалить Ferun.lnk"
  RMDir "$SMPROGRAMS\Ferun"

  ; The association is removed only while it is still Ferun's.
  ReadRegStr $0 SHCTX "Software\Classes\.dat" ""
  StrCmp $0 "${BEAM_FILE_CLASS}" 0 +2
    DeleteRegKey SHCTX "Software\Classes\.dat"
  DeleteRegKey SHCTX "Software\Classes\${BEAM_FILE_CLASS}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "Software\Ferun"

  RMDir /r "$INSTDIR"
SectionEnd
