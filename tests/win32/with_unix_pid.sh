#!/usr/bin/env bash
# Runs a Windows test as this very Linux process, which it is told, so that it
# can read its own memory from /proc (Wine opens files in its server, for which
# /proc/self would be the server).
set -eu
export RECENSEMENT_UNIX_PID=$$
exec wine "$@"
