#!/usr/bin/env bash
# Checks that a Windows DLL imports only DLLs every Windows workstation has: a workstation has no
# MinGW runtime (libstdc++, libgcc, winpthread), so those must be linked in.
#   check_imports.sh <objdump> <file.dll>
set -euo pipefail
tool=$1 file=$2
system_dlls=(advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll
  ntdll.dll odbc32.dll ole32.dll oleaut32.dll shell32.dll user32.dll winspool.drv ws2_32.dll)
allowed=" ${system_dlls[*]} "
imports=$("$tool" -p "$file" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' | tr 'A-Z' 'a-z')
[[ -n $imports ]] || { echo "no import table read from $file"; exit 1; }
status=0
for dll in $imports; do
  [[ $allowed == *" $dll "* ]] || { echo "$file imports $dll, which is no system DLL"; status=1; }
done
((status == 0)) && echo "$file imports only system DLLs:" $imports
exit $status
