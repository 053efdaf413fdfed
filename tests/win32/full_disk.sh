#!/usr/bin/env bash
# Mounts a 16 KiB file system as a share and lets the test exe export to it.
set -eu
exe=$1
share=$WINEPREFIX/dosdevices/unc/fullhost/share
mkdir -p "$share"
mount -t tmpfs -o size=16k tmpfs "$share"
trap 'umount "$share"' EXIT
printf 'previous inventory\r\n' > "$share/POSTE.csv"
RECENSEMENT_FULL_SHARE='\\fullhost\share\' wine "$exe" --gtest_filter='FullDisk.*'
