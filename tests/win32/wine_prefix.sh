#!/usr/bin/env bash
# Makes the Wine prefix the tests share, once, before any of them runs; ends its server after the last.
set -eu
action=$1 prefix=$2 server=${3:-}
export WINEPREFIX=$prefix

case $action in
up)
    wineserver -k 2>/dev/null || true
    # A run that was cut short may have left the full-disk test's file system mounted inside.
    umount "$prefix/dosdevices/unc/fullhost/share" 2>/dev/null || true
    rm -rf "$prefix"
    wine wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # Without a window manager Wine waits for one each time a window is hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    wineserver -w
    # The share the exports go to: \\<server>\Riduvodu\Ressource\recensement\ is a plain folder here.
    mkdir -p "$prefix/dosdevices/unc/$server/Riduvodu/Ressource/recensement"
    ;;
down)
    wineserver -k 2>/dev/null || true
    ;;
esac
