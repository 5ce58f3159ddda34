#!/usr/bin/env bash
# The preview window on a 4,000-row report (bench/preview_pages.cpp), win64 under wine64.
#   bench/preview_pages.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exec bench/in_gui_session.sh preview_pages \
  scripts/wine-run build/win64/bench/preview_pages.exe "${1:-9}"
