#!/usr/bin/env bash
# Installs the Windows installer silently under wine, in a wine prefix of its own, runs
# both installed programs, installs again over an office's edited INI file, and removes
# it silently; says what is wrong in one line and exits 1 at the first fault.
#
#   packaging/windows/check-installer.sh BUILD    (build-windows; scripts/windows.sh test)
set -euo pipefail
build=$(realpath "$1")
setup=$(ls "$build"/pta-setup-*.exe)
export PTA_WINEPREFIX=$build/wine-install
rm -rf "$PTA_WINEPREFIX"
wine() { "$build/wine-run.sh" "$@"; }
fail() {
  echo "installer: $*" >&2
  exit 1
}
drive=$PTA_WINEPREFIX/drive_c
folder="$drive/Program Files/pta"
office=$drive/ProgramData/pta/Mirtal.ini
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/pta"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pta'
sample=$(dirname "$0")/../../config/Mirtal.ini

wine "$setup" /S || fail "the silent install failed"
for file in pta.exe training-terminal.exe Uninstall.exe Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll scenarios/demo.scn licenses/qt/SOURCE.txt \
  licenses/compiler-runtime/libstdc++-and-libgcc.txt licenses/pta.txt; do
  [ -f "$folder/$file" ] || fail "the program folder has no $file"
done
[ ! -e "$folder/Qt6Test.dll" ] && [ ! -e "$folder/platforms/qoffscreen.dll" ] || fail "the tests' DLLs were installed"
cmp -s "$office" "$sample" || fail "C:\\ProgramData\\pta\\Mirtal.ini is not the sample"
# Wine makes no symbolic link: the installer puts the file itself there instead.
cmp -s "$folder/Mirtal.ini" "$sample" || fail "the program folder's Mirtal.ini is not the office's"
[ -f "$menu/pta.lnk" ] && [ -f "$menu/Training terminal.lnk" ] || fail "no Start menu entries"
wine reg query "$key" /v QuietUninstallString | grep -q 'Uninstall.exe" /S' || fail "no uninstall entry"

# Both programs start from the installed folder, with the DLLs beside them.
for program in pta training-terminal; do
  version=$(wine "C:\\Program Files\\pta\\$program.exe" --version | tr -d '\r')
  [ "$version" = "$program $(sed -n 's/^project(pta VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] \
    || fail "the installed $program says \"$version\" to --version"
done

# An upgrade keeps what the office made of its file, in either place.
printf '[Settings]\r\nPrintPNR=No\r\n' >"$office"
printf '[Settings]\r\nPrintPNR=No\r\n' >"$folder/Mirtal.ini"
wine "$setup" /S || fail "the silent upgrade failed"
grep -q 'PrintPNR=No' "$office" || fail "the upgrade replaced the office's edited C:\\ProgramData\\pta\\Mirtal.ini"
grep -q 'PrintPNR=No' "$folder/Mirtal.ini" || fail "the upgrade replaced the program folder's edited Mirtal.ini"

# The uninstaller runs from a copy of itself and returns at once: what it removes is
# waited for.
wine "C:\\Program Files\\pta\\Uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 60); do
  [ -e "$folder/pta.exe" ] || [ -e "$folder/Uninstall.exe" ] || break
  sleep 1
done
WINEPREFIX=$PTA_WINEPREFIX /usr/lib/wine/wineserver -w
for file in pta.exe training-terminal.exe Uninstall.exe Qt6Core.dll platforms scenarios licenses; do
  [ ! -e "$folder/$file" ] || fail "the uninstall left $file"
done
[ ! -e "$menu" ] || fail "the uninstall left the Start menu entries"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall left its uninstall entry"
grep -q 'PrintPNR=No' "$office" || fail "the uninstall removed the office's Mirtal.ini"
echo "installer: installed, run, upgraded with the office's INI kept, and removed"
