#!/usr/bin/env bash
# The single-selection lookup dialog's window on a 20,000-row caller SELECT until drawn
# (bench/lookup_window.cpp): builds the win64 program and the native calha command, generates the
# plant database and runs the program under wine64 on an Xvfb display of its own, in the GUI
# tests' Wine session, through ODBC as the GUI tests do (tests/win32/gui_plant.sh).
#   bench/lookup_window.sh [ANIMALS [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target calha calha_plantdb_ext >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target lookup_window >/dev/null
prefix=$PWD/build/win64/wine-gui shots=$PWD/build/win64/screenshots
export ODBCSYSINI=$PWD/build/win64/odbc ODBCINI=$PWD/build/win64/odbc/odbc.ini
export CALHA_TEST_ANIMALS=${1:-20000}
scripts/with-xvfb bash -c '
  tests/win32/gui_session.sh start "$1" "$2" >/dev/null &&
  WINEPREFIX="$1" tests/win32/gui_plant.sh build/native "Calha SQLite3" \
    build/win64/bench/lookup_window.exe "$3"
  status=$?
  tests/win32/gui_session.sh stop "$1" "$2"
  exit $status' lookup_window "$prefix" "$shots" "${2:-5}"
