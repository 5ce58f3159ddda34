#!/usr/bin/env bash
# The data grid with 10,000 rows against 100 rows (bench/grid_scroll.cpp): builds the win64 program
# and runs it under wine64 on an Xvfb display of its own, in the GUI tests' Wine session.
#   bench/grid_scroll.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target grid_scroll >/dev/null
prefix=$PWD/build/win64/wine-gui shots=$PWD/build/win64/screenshots
scripts/with-xvfb bash -c '
  tests/win32/gui_session.sh start "$1" "$2" >/dev/null &&
  WINEPREFIX="$1" scripts/wine-run build/win64/bench/grid_scroll.exe "$3"
  status=$?
  tests/win32/gui_session.sh stop "$1" "$2"
  exit $status' grid_scroll "$prefix" "$shots" "${1:-21}"
