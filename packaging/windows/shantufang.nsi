; The Windows installer of 闪图坊: the program, a Start-menu shortcut and an uninstaller
; that Windows lists among its installed programs. Built on Debian with makensis, which
; packaging/windows/make_packages.cmake runs as
;
;   makensis -INPUTCHARSET UTF8 -DEXE=shantufang.exe -DOUTFILE=setup.exe -DVERSION=1.2.0
;            -DICON=shantufang.ico packaging/windows/shantufang.nsi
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
; Nothing here depends on the time or the machine it is built on, so the same inputs make
; the same installer (the program's file date comes from its staged copy).

Unicode true
; The program is 64-bit only; so is its installer, which therefore starts on no system that
; could not run the program, and sees the 64-bit registry and Program Files.
Target amd64-unicode

!ifndef EXE | OUTFILE | VERSION | ICON
  !error "makensis needs -DEXE=program.exe -DOUTFILE=setup.exe -DVERSION=x.y.z -DICON=icon.ico"
!endif

!define APP_NAME "闪图坊"
!define APP_EXE "shantufang.exe"
!define APP_DESCRIPTION "记忆力训练"
!define PUBLISHER "闪图坊 developers"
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
!define MUI_ABORTWARNING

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

; What Explorer shows in the installer's properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VERSION_KEYS LANG DESCRIPTION
  VIAddVersionKey /LANG=${LANG} "ProductName" "${APP_NAME}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "© 2026 ${PUBLISHER}, MIT License"
!macroend
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${APP_NAME} Setup"
!insertmacro VERSION_KEYS ${LANG_SIMPCHINESE} "${APP_NAME} 安装程序"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

; SetShellVarContext, which the install mode sets, points $SMPROGRAMS and the SHCTX root
; key at the current user's or at all users'.
Section
  SetOutPath "$INSTDIR"
  File "/oname=${APP_EXE}" "${EXE}"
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
FunctionEnd

Section Uninstall
  Delete "$INSTDIR\${APP_EXE}"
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
