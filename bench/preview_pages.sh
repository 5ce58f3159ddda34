#!/usr/bin/env bash
# The preview window on a 4,000-row report (bench/preview_pages.cpp): builds the win64 program
# and runs it under wine64 on an Xvfb display of its own, in the GUI tests' Wine session.
#   bench/preview_pages.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target preview_pages >/dev/null
prefix=$PWD/build/win64/wine-gui shots=$PWD/build/win64/screenshots
scripts/with-xvfb bash -c '
  tests/win32/gui_session.sh start "$1" "$2" >/dev/null &&
  WINEPREFIX="$1" scripts/wine-run build/win64/bench/preview_pages.exe "$3"
  status=$?
  tests/win32/gui_session.sh stop "$1" "$2"
  exit $status' preview_pages "$prefix" "$shots" "${1:-9}"
