#!/usr/bin/env bash
# The single-selection lookup dialog's window on a 20,000-row caller SELECT until drawn
# (bench/lookup_window.cpp), win64 under wine64: builds the native calha command too, which
# generates the plant database, reached through ODBC as the GUI tests reach it
# (tests/win32/gui_plant.sh).
#   bench/lookup_window.sh [ANIMALS [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target calha calha_plantdb_ext >/dev/null
export ODBCSYSINI=$PWD/build/win64/odbc ODBCINI=$PWD/build/win64/odbc/odbc.ini
export CALHA_TEST_ANIMALS=${1:-20000}
exec bench/in_gui_session.sh lookup_window tests/win32/gui_plant.sh build/native "Calha SQLite3" \
  build/win64/bench/lookup_window.exe "${2:-5}"
