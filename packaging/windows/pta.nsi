; The installer an office deploys: both programs with what they need beside them, the
; office's Mirtal.ini, Start menu entries and an uninstall entry. It installs for the
; whole machine, as an administrator; `pta-setup-VERSION.exe /S` installs and
; `Uninstall.exe /S` removes without a question (docs/packaging.md).
;
; makensis -DVERSION=... -DSTAGE=folder -DSAMPLE_INI=file -DOUTFILE=file pta.nsi
; (the target `installer` of the Windows build gives them).

Unicode true
; 64-bit: the programs are, and the 32-bit stub starts under no 64-bit-only wine either.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include LogicLib.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pta"
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400

Name "pta ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\pta"
; An upgrade goes where the first install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; $0: the folder of the office's INI file, under the machine's common application data
; (%ProgramData%\pta). The program folder stays writable by administrators only: a user
; who could add a file there could plant a DLL that every other agent's pta loads. The
; INI file's own folder is the one the agents may change, and the program folder's
; Mirtal.ini is a symbolic link to the file there, the one link pta follows.
Function officeFolder
  SetShellVarContext all
  StrCpy $0 "$APPDATA\pta"
FunctionEnd

; $1: 1 when PATH (on the stack) is a symbolic link (a reparse point), else 0; once for
; the installer and once, named un.isLink, for the uninstaller.
!macro defineIsLink prefix
Function ${prefix}isLink
  Exch $2
  System::Call 'kernel32::GetFileAttributesW(w r2) i .r1'
  ${If} $1 = -1
    StrCpy $1 0
  ${Else}
    IntOp $1 $1 & ${FILE_ATTRIBUTE_REPARSE_POINT}
    ${If} $1 <> 0
      StrCpy $1 1
    ${EndIf}
  ${EndIf}
  Pop $2
FunctionEnd
!macroend
!insertmacro defineIsLink ""
!insertmacro defineIsLink "un."

Section "pta"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"

  ; The office's file: the sample on the first install; an upgrade keeps what the office
  ; made of it.
  Call officeFolder
  CreateDirectory "$0"
  ${IfNot} ${FileExists} "$0\Mirtal.ini"
    SetOutPath "$0"
    File "/oname=Mirtal.ini" "${SAMPLE_INI}"
    SetOutPath "$INSTDIR"
  ${Else}
    DetailPrint "Kept: $0\Mirtal.ini"
  ${EndIf}
  ; The office's agents (the machine's Users) may change the file and make the lock and
  ; the temporary file the save writes beside it; the folder's other rights are inherited.
  nsExec::ExecToLog 'icacls "$0" /grant *S-1-5-32-545:(OI)(CI)M'
  Pop $1
  ${If} $1 != 0
    DetailPrint "icacls could not give the Users group the right to change $0 ($1)"
    Abort "icacls could not give the Users group the right to change $0"
  ${EndIf}

  ; The program folder's Mirtal.ini: the link to the office's file. A file there from an
  ; earlier install that could make no link is the office's and stays.
  Push "$INSTDIR\Mirtal.ini"
  Call isLink
  ${If} $1 = 1
    Delete "$INSTDIR\Mirtal.ini"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\Mirtal.ini"
    System::Call 'kernel32::CreateSymbolicLinkW(w "$INSTDIR\Mirtal.ini", w "$0\Mirtal.ini", i 0) i .r1'
    ${IfNot} ${FileExists} "$INSTDIR\Mirtal.ini"
      ; The system made no link (a disk without them, or wine, whose call makes nothing):
      ; the program folder gets the file itself, which only administrators may change.
      DetailPrint "No symbolic link could be made at $INSTDIR\Mirtal.ini: the file is put there itself, and only administrators can save its settings"
      CopyFiles /SILENT "$0\Mirtal.ini" "$INSTDIR\Mirtal.ini"
    ${EndIf}
  ${EndIf}

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\pta"
  CreateShortcut "$SMPROGRAMS\pta\pta.lnk" "$INSTDIR\pta.exe"
  CreateShortcut "$SMPROGRAMS\pta\Training terminal.lnk" "$INSTDIR\training-terminal.exe" \
    '--scenario "$INSTDIR\scenarios\demo.scn"'

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "pta"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "pta developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pta.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put in the program folder and the Start menu. The office's
; Mirtal.ini stays where it is (%ProgramData%\pta, or the program folder's own file where
; no link could be made), for the next install to find.
Section "Uninstall"
  SetRegView 64
  Delete "$INSTDIR\pta.exe"
  Delete "$INSTDIR\training-terminal.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\README.md"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\scenarios"
  RMDir /r "$INSTDIR\licenses"
  Push "$INSTDIR\Mirtal.ini"
  Call un.isLink
  ${If} $1 = 1
    Delete "$INSTDIR\Mirtal.ini"
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\pta\pta.lnk"
  Delete "$SMPROGRAMS\pta\Training terminal.lnk"
  RMDir "$SMPROGRAMS\pta"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

