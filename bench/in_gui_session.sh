#!/usr/bin/env bash
# Runs a win64 benchmark program as the GUI tests run theirs: builds its target, then runs the
# command on an Xvfb display of its own, in the GUI tests' Wine session (WINEPREFIX set for it).
#   bench/in_gui_session.sh TARGET COMMAND [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
shift
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target "$target" >/dev/null
prefix=$PWD/build/win64/wine-gui shots=$PWD/build/win64/screenshots
# shellcheck disable=SC2016 # the inner shell expands them
scripts/with-xvfb bash -c '
  prefix=$1 shots=$2
  shift 2
  tests/win32/gui_session.sh scripts/wine-run start "$prefix" "$shots" >/dev/null &&
  WINEPREFIX="$prefix" "$@"
  status=$?
  tests/win32/gui_session.sh scripts/wine-run stop "$prefix" "$shots"
  exit $status' "$target" "$prefix" "$shots" "$@"
