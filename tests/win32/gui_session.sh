#!/usr/bin/env bash
# The GUI tests' Wine session, in the build's Wine (RUNNER: scripts/wine-run for wine64,
# scripts/wine32-run for 32-bit Wine): `start PREFIX SHOTS` creates the prefix (first time only),
# gives it the fonts a Windows workstation has (Wine's own MS Sans Serif, Tahoma and Marlett, which
# Debian's Wine does not find by itself; DejaVu Sans, Verdana's metric twin, for Verdana), runs the
# windows in a 1280x1024 Wine desktop (Wine draws the frames and keeps the activation and keyboard
# focus itself: there is no window manager on Xvfb), makes the screenshot folder and keeps the
# prefix's wineserver running; `stop PREFIX SHOTS` ends the wineserver and waits for it, so that
# nothing outlives the run.
# Usage: gui_session.sh RUNNER start|stop PREFIX SHOTS
set -euo pipefail
runner=$1 action=$2 prefix=$3 shots=$4
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
case $action in
  start)
    if [[ -z ${DISPLAY:-} ]]; then
      echo "the GUI tests need an X display: run them under scripts/with-xvfb (scripts/test does)"
      exit 1
    fi
    mkdir -p "$shots"
    "$runner" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
    "$runner" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
    "$runner" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v Verdana /d 'DejaVu Sans' /f >/dev/null
    ln -sf /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    "$runner" --server start
    ;;
  stop)
    if [[ -d $prefix ]]; then
      "$runner" --server stop
    fi
    ;;
  *) echo "usage: $0 RUNNER start|stop PREFIX SHOTS" >&2; exit 2 ;;
esac
