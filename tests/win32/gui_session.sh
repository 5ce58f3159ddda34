#!/usr/bin/env bash
# The GUI tests' Wine session: `start PREFIX SHOTS` creates the prefix (first time only), gives it
# the fonts a Windows workstation has (Wine's own MS Sans Serif, Tahoma and Marlett, which Debian's
# Wine does not find by itself; DejaVu Sans, Verdana's metric twin, for Verdana), runs the windows
# in a 1280x1024 Wine desktop (Wine draws the frames and keeps the activation and keyboard focus
# itself: there is no window manager on Xvfb) and makes the screenshot folder;
# `stop PREFIX SHOTS` ends the prefix's wineserver and waits for it, so that nothing outlives the run.
set -euo pipefail
action=$1 prefix=$2 shots=$3
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
case $action in
  start)
    if [[ -z ${DISPLAY:-} ]]; then
      echo "the GUI tests need an X display: run them under scripts/with-xvfb (scripts/test does)"
      exit 1
    fi
    mkdir -p "$prefix" "$shots"
    wine=/usr/lib/wine/wine64
    $wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
    $wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
    $wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v Verdana /d 'DejaVu Sans' /f >/dev/null
    ln -sf /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    ;;
  stop)
    if [[ -d $prefix ]]; then
      /usr/lib/wine/wineserver -k 2>/dev/null || true
      /usr/lib/wine/wineserver -w 2>/dev/null || true
    fi
    ;;
  *) echo "usage: $0 start|stop PREFIX SHOTS" >&2; exit 2 ;;
esac
