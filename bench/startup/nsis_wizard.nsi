; The peer of setup.exe's wizard for the start-up benchmark: a Modern UI 2
; installer of the same medium's files with the pages of a usual wizard
; (welcome, licence, components, folder, Start-menu folder, progress,
; finish), in Russian.
;   makensis -DMEDIUM=<medium folder> -DLICENCE=<licence text, UTF-8 with BOM>
;            -DOUTPUT=<installer> nsis_wizard.nsi
Unicode true
!include "MUI2.nsh"

Name "Koralink 5.0"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES\Mirel\Koralink"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Var StartMenuFolder

!define MUI_ABORTWARNING
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Koralink 5.0"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_STARTMENU Application $StartMenuFolder
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"

Section "Koralink" Program
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r /x setup.exe "${MEDIUM}\*.*"
  !insertmacro MUI_STARTMENU_WRITE_BEGIN Application
    CreateDirectory "$SMPROGRAMS\$StartMenuFolder"
    CreateShortcut "$SMPROGRAMS\$StartMenuFolder\Koralink.lnk" "$INSTDIR\koralink.exe"
  !insertmacro MUI_STARTMENU_WRITE_END
SectionEnd

Section "Desktop shortcut" Desktop
  CreateShortcut "$DESKTOP\Koralink.lnk" "$INSTDIR\koralink.exe"
SectionEnd
