#!/usr/bin/env bash
# A GUI test's stage on a plant database (tests/support/plant_stage.sh); the test program then
# runs under the build's Wine with the connection text and the passwords in its environment.
# CALHA_TEST_REPORT, when set, holds the choices of `calha report` (--line ... --origin ...): the
# report's rows for them are written first as CSV, to the file CALHA_TEST_REPORT_CSV names, and
# every animal of the day (SEQUENCIA_ABATE, NUMERO_BRINCO) to the file CALHA_TEST_DAY_CSV names.
# The report's PDF is written too: a PDF the test program saves where CALHA_TEST_SAVED_PDF says
# must then hold the same text (pdftotext), the print time aside. CALHA_TEST_READONLY_FOLDER names
# a folder the program cannot write to: one without write permission in the build tree, made
# immutable too for root, who writes in any folder whatever its mode (empty where the file system
# cannot do that).
# Usage: gui_plant.sh NATIVE_BUILD_DIR ODBC_DRIVER_NAME PROGRAM [ARGS...]
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=tests/support/plant_stage.sh
source "$here/../support/plant_stage.sh"
plant_stage "$1" "$2"
shift 2
if [ -n "${CALHA_TEST_REPORT:-}" ]; then
  printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\nDEFAULT COMPANY=1\n' \
    "$CALHA_TEST_PLANT" "$CALHA_USER_PASSWORD" >"$work/settings"
  # shellcheck disable=SC2086 # the choices are words
  "$calha" report --settings "$work/settings" $CALHA_TEST_REPORT --out "$work/report.csv" >/dev/null
  "$calha" sql --database "$CALHA_TEST_PLANT" --user calha \
    "SELECT SEQUENCIA_ABATE, NUMERO_BRINCO FROM TORVA_PEC.REGISTRO_ABATE" >"$work/day.csv"
  # shellcheck disable=SC2086
  "$calha" report --settings "$work/settings" $CALHA_TEST_REPORT --out "$work/report.pdf" >/dev/null
  export CALHA_TEST_REPORT_CSV=$work/report.csv CALHA_TEST_DAY_CSV=$work/day.csv
  export CALHA_TEST_SAVED_PDF=$work/saved.pdf
  # In the build tree rather than beside the stage: a temporary folder may be on a tmpfs, where
  # chattr cannot mark a folder immutable.
  readonly_folder=$PWD/somente-leitura-$$
  made=$readonly_folder
  mkdir "$made"
  chmod 555 "$made"
  trap '{ chattr -i "$made"; rmdir "$made"; } 2>/dev/null || true; rm -rf "$work"' EXIT
  if [ "$(id -u)" = 0 ] && ! chattr +i "$made" 2>/dev/null; then
    echo "gui_plant: no folder root cannot write to here (chattr +i failed): that save is not tried"
    readonly_folder=""
  fi
  export CALHA_TEST_READONLY_FOLDER=$readonly_folder
fi
"$wine" "$@"
if [ -n "${CALHA_TEST_REPORT:-}" ]; then
  # The times of day aside (the print time), the saved PDF reads as the command's.
  text_of() { pdftotext -enc UTF-8 "$1" - | sed -E 's/[0-9]{2}:[0-9]{2}(:[0-9]{2})?/hh:mm/g'; }
  if [ ! -f "$CALHA_TEST_SAVED_PDF" ]; then
    echo "gui_plant: the preview saved no PDF at $CALHA_TEST_SAVED_PDF"
    exit 1
  fi
  if ! diff <(text_of "$work/report.pdf") <(text_of "$CALHA_TEST_SAVED_PDF"); then
    echo "gui_plant: the saved PDF's text (>) differs from calha report's (<)"
    exit 1
  fi
  echo "gui_plant: the saved PDF's text is calha report's ($(text_of "$CALHA_TEST_SAVED_PDF" | wc -l) lines)"
fi
