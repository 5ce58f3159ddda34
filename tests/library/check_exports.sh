#!/usr/bin/env bash
# Checks that a loadable library exports exactly the host's four names, undecorated:
#   check_exports.sh pe  <objdump> <file.dll>   the DLL's export table (objdump -p)
#   check_exports.sh elf <nm> <file.so>         the shared object's defined dynamic symbols
set -euo pipefail
kind=$1 tool=$2 file=$3
expected=$(printf '%s\n' DBSyncXE Ex_F_RRastreabilidade_CalhaSangria LibExit SetEmpresa)
case $kind in
  pe)
    # Rows of "[Ordinal/Name Pointer] Table" look like "	[   0] DBSyncXE".
    actual=$("$tool" -p "$file" |
      sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p')
    ;;
  elf) actual=$("$tool" -D --defined-only "$file" | awk '{print $NF}') ;;
  *) echo "usage: $0 pe|elf tool file" >&2; exit 2 ;;
esac
actual=$(printf '%s\n' "$actual" | LC_ALL=C sort)
if [[ "$actual" != "$expected" ]]; then
  echo "exports of $file differ from the host's four names (- expected, + found):"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
  exit 1
fi
echo "$file exports exactly:" $actual
