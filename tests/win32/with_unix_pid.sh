#!/usr/bin/env bash
# Runs a Windows test as this very Linux process, which it is told, so that it
# can read its own memory from /proc (Wine opens files in its server, for which
# /proc/self would be the server).
# LOADER is Wine's loader of the exe's bitness (/usr/lib/wine/wine64 or
# /usr/lib/wine/wine): the `wine` command would hand a 64-bit exe to another process.
set -eu
loader=$1
shift
export RECENSEMENT_UNIX_PID=$$
exec "$loader" "$@"
