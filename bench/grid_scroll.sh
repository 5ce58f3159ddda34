#!/usr/bin/env bash
# The data grid with 10,000 rows against 100 rows (bench/grid_scroll.cpp), win64 under wine64.
#   bench/grid_scroll.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exec bench/in_gui_session.sh grid_scroll scripts/wine-run build/win64/bench/grid_scroll.exe "${1:-21}"
