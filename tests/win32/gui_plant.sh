#!/usr/bin/env bash
# A GUI test's stage on a plant database (tests/support/plant_stage.sh); the test program then
# runs under the build's Wine with the connection text and the passwords in its environment.
# CALHA_TEST_REPORT, when set, holds the choices of `calha report` (--line ... --origin ...): the
# report's rows for them are written first as CSV, to the file CALHA_TEST_REPORT_CSV names, and
# every animal of the day (SEQUENCIA_ABATE, NUMERO_BRINCO) to the file CALHA_TEST_DAY_CSV names.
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
  export CALHA_TEST_REPORT_CSV=$work/report.csv CALHA_TEST_DAY_CSV=$work/day.csv
fi
"$wine" "$@"
