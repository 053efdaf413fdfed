#!/usr/bin/env bash
# Runs a Windows test with Wine's standard error appended to a file, whose
# Windows path the test is told: the programs it starts inherit that standard
# error and write Wine's traces there, where the test reads them back.
set -eu
trace=$1
shift
: >"$trace"
export RECENSEMENT_TRACE_FILE="Z:$trace"
exec wine "$@" 2>>"$trace"
