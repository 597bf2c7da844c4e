; The Windows installer of 闪图坊: the program, a Start-menu shortcut and an uninstaller
; that Windows lists among its installed programs. Built on Debian with makensis, which
; packaging/windows/make_packages.cmake runs as
;
;   makensis -INPUTCHARSET UTF8 -DEXE=shantufang.exe -DOUTFILE=setup.exe -DVERSION=1.2.0
;            -DICON=shantufang.ico -DWIZARD_PICTURE=wizard.bmp -DPROGRAM=program.nsh
;            packaging/windows/shantufang.nsi
;
; program.nsh defines what the program's own sources say once (app/resources.h): the
; PUBLISHER and the RUNNING_MUTEX the game holds while it runs. wizard.bmp is the picture
; beside the welcome and finish pages, drawn at build time from the game's art.
;
; Run by a user without administrator rights it installs for that user alone, into
; %LOCALAPPDATA%\Programs\闪图坊, with its shortcut and uninstall key in that user's profile
; and registry. Run by an administrator (Windows asks to elevate it) it installs for all
; users, into %ProgramFiles%\闪图坊, unless they choose otherwise on its second page or the
; command line says /CurrentUser. /S installs silently.
;
; The uninstaller removes exactly what the installer put in place: the two files, the
; shortcut, the uninstall key, and the folder once it is empty.
;
; Neither steps on a game that is being played: while it runs, both ask for it to be closed
; (Retry, Cancel) before they change anything, and a silent run stops at once with exit
; code 32 (ERROR_SHARING_VIOLATION), having changed nothing. An uninstall removes
; everything or nothing: should the program's file still be held open, it keeps every file,
; the shortcut and the key, so that the install can still be removed later.
;
; Nothing here depends on the time or the machine it is built on, so the same inputs make
; the same installer (the program's file date comes from its staged copy).

Unicode true
; The program is 64-bit only; so is its installer, which therefore starts on no system that
; could not run the program, and sees the 64-bit registry and Program Files.
Target amd64-unicode

!ifndef EXE | OUTFILE | VERSION | ICON | WIZARD_PICTURE | PROGRAM
  !error "makensis needs -DEXE=program.exe -DOUTFILE=setup.exe -DVERSION=x.y.z -DICON=icon.ico -DWIZARD_PICTURE=wizard.bmp -DPROGRAM=program.nsh"
!endif
!include "${PROGRAM}"
!ifndef PUBLISHER | RUNNING_MUTEX
  !error "${PROGRAM} must define PUBLISHER and RUNNING_MUTEX"
!endif

!define APP_NAME "闪图坊"
!define APP_EXE "shantufang.exe"
!define APP_DESCRIPTION "记忆力训练"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\shantufang"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all

; --- Who it installs for. "Highest" elevates an administrator and leaves anyone else as
; they are; the mode follows the rights the installer ends up with. The folder and mode of
; an earlier install, read from its uninstall key, are offered again.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

; --- Pages, in Simplified Chinese or, on a system in another language, in English.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_PICTURE}"
!define MUI_ABORTWARNING
; The finish page offers to start the game at once, checked.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame

!insertmacro MUI_PAGE_WELCOME
; Shown only to an administrator: for everyone, or just for me.
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used when the system's matches none.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString ADMIN_NEEDED ${LANG_ENGLISH} \
  "${APP_NAME} was installed for all users of this computer; removing it needs administrator rights."
LangString ADMIN_NEEDED ${LANG_SIMPCHINESE} \
  "${APP_NAME} 是为本机所有用户安装的，卸载它需要管理员权限。"
LangString GAME_RUNNING ${LANG_ENGLISH} \
  "${APP_NAME} is running. Please close the game, then click Retry.$\r$\n$\r$\nCancel stops here: nothing has been changed."
LangString GAME_RUNNING ${LANG_SIMPCHINESE} \
  "${APP_NAME}正在运行。请先关闭游戏，再点“重试”。$\r$\n$\r$\n点“取消”就此退出，什么也不会改动。"
LangString PROGRAM_IN_USE ${LANG_ENGLISH} \
  "$INSTDIR\${APP_EXE} is in use: ${APP_NAME} may still be running. Please close it, then click Retry.$\r$\n$\r$\nCancel stops here: nothing has been changed."
LangString PROGRAM_IN_USE ${LANG_SIMPCHINESE} \
  "$INSTDIR\${APP_EXE} 正被使用，${APP_NAME}可能仍在运行。请先关闭它，再点“重试”。$\r$\n$\r$\n点“取消”就此退出，什么也不会改动。"

; What Explorer shows in the installer's properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VERSION_KEYS LANG DESCRIPTION LICENCE
  VIAddVersionKey /LANG=${LANG} "ProductName" "${APP_NAME}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "© 2026 ${PUBLISHER}${LICENCE}"
!macroend
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${APP_NAME} Setup" ", MIT License"
!insertmacro VERSION_KEYS ${LANG_SIMPCHINESE} "${APP_NAME} 安装程序" "，MIT 许可证"

; Ends the installer or the uninstaller, having changed nothing, when the game's file is in
; use: exit code 32, ERROR_SHARING_VIOLATION.
!macro QUIT_IN_USE
  SetErrorLevel 32
  Quit
!macroend

; Waits while the game runs, asking for it to be closed (Retry, Cancel); Cancel, or a silent
; run, quits. The game holds its mutex in every session; one opened by another user may be
; denied to this one (ERROR_ACCESS_DENIED, 5), which also means that it exists.
!macro WAIT_UNTIL_GAME_CLOSED
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p.r0 ?e'
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${ElseIf} $1 <> 5
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GAME_RUNNING)" /SD IDCANCEL IDRETRY`
      !insertmacro QUIT_IN_USE
    ${EndIf}
  ${Loop}
!macroend

Function .onInit
  !insertmacro MULTIUSER_INIT
  !insertmacro WAIT_UNTIL_GAME_CLOSED
FunctionEnd

; Started from the finish page. An installer elevated for all users would start the game
; with an administrator's rights; Explorer starts it as the user who is playing.
Function StartGame
  ${If} $MultiUser.InstallMode == "AllUsers"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${APP_EXE}"'
  ${Else}
    Exec '"$INSTDIR\${APP_EXE}"'
  ${EndIf}
FunctionEnd

; SetShellVarContext, which the install mode sets, points $SMPROGRAMS and the SHCTX root
; key at the current user's or at all users'.
Section
  ; The game may have been started since the installer was.
  !insertmacro WAIT_UNTIL_GAME_CLOSED
  SetOutPath "$INSTDIR"
  ; The program first: while an earlier copy of it is held open (one too old to hold the
  ; mutex, say), nothing else is changed.
  SetOverwrite try
  ${Do}
    ClearErrors
    File "/oname=${APP_EXE}" "${EXE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(PROGRAM_IN_USE)" /SD IDCANCEL IDRETRY`
      ; A folder this install made stays only if something else is in it.
      RMDir "$INSTDIR"
      !insertmacro QUIT_IN_USE
    ${EndIf}
  ${Loop}
  SetOverwrite on
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" \
    "$INSTDIR\${APP_EXE}" 0 SW_SHOWNORMAL "" "${APP_DESCRIPTION}"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB: the folder holds only the installed files.
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- The uninstaller lies in the folder it removes (run from a copy elsewhere, as Windows
; does, it is told that folder with _?=), and removes nothing outside it but the shortcut
; and the key of that install.
Var UninstallDir
Var Registered

Function un.onInit
  StrCpy $UninstallDir "$INSTDIR"
  StrCpy $Registered 0
  !insertmacro MULTIUSER_UNINIT
  ; Which install this is follows from the key that names this folder: judged by the
  ; account's rights alone, an administrator's install for themselves would be taken for
  ; one for all users, and another install's key and shortcut removed instead.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $UninstallDir
    Call un.MultiUser.InstallMode.CurrentUser
    StrCpy $Registered 1
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $UninstallDir
      ${If} $MultiUser.Privileges == "Admin"
      ${OrIf} $MultiUser.Privileges == "Power"
        Call un.MultiUser.InstallMode.AllUsers
        StrCpy $Registered 1
      ${Else}
        MessageBox MB_OK|MB_ICONSTOP "$(ADMIN_NEEDED)" /SD IDOK
        SetErrorLevel 5 ; ERROR_ACCESS_DENIED
        Quit
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ; The install mode reads the folder from the registry too; this folder is the one to remove.
  StrCpy $INSTDIR "$UninstallDir"
  !insertmacro WAIT_UNTIL_GAME_CLOSED
FunctionEnd

Section Uninstall
  ; The game may have been started since the uninstaller was.
  !insertmacro WAIT_UNTIL_GAME_CLOSED
  ; The program first: while it cannot go, everything stays, the uninstaller and its entry
  ; too, so that the install can still be removed once the program is free.
  ${Do}
    ClearErrors
    ${IfNot} ${FileExists} "$INSTDIR\${APP_EXE}"
      ${Break}
    ${EndIf}
    Delete "$INSTDIR\${APP_EXE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(PROGRAM_IN_USE)" /SD IDCANCEL IDRETRY`
      !insertmacro QUIT_IN_USE
    ${EndIf}
  ${Loop}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only if empty: the folder may have been chosen with other files in it.
  RMDir "$INSTDIR"
  ; A copy whose folder no key names (a later install elsewhere took over the key and the
  ; shortcut) leaves them to that install.
  ${If} $Registered == 1
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
