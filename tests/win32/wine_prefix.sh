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
    # A crash must fail its test at once: Wine's debugger, which the prefix starts on any unhandled
    # exception, would hold the test for minutes (and under an i386 emulator crashes itself). An
    # empty command starts nothing, and the process ends with its exception's code; no value at all
    # would mean Wine's default debugger. The 32-bit view has a key of its own, for the PE32.
    for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
               'HKLM\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
        /usr/lib/wine/wine64 reg add "$key" /v Debugger /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1
    done
    wineserver -w
    # The share the exports go to: \\<server>\Riduvodu\Ressource\recensement\ is a plain folder here.
    mkdir -p "$prefix/dosdevices/unc/$server/Riduvodu/Ressource/recensement"
    ;;
down)
    wineserver -k 2>/dev/null || true
    ;;
esac
