#!/usr/bin/env bash
# Runs a test of the PE32 build, or reports it skipped with the reason where this
# machine cannot run 32-bit code (ctest's SKIP_RETURN_CODE is 77 for these tests).
# Where an i386 emulator runs it (tools/i386-emulator/setup.sh), every process start and
# window takes several times as long: the test programs' waits for them are widened
# (RECENSEMENT_WAIT_SCALE, read by EmulatedTime.cpp), never what they check.
set -u
if ! how=$(bash "$(dirname "$0")/../../scripts/runs-32-bit-code.sh" --wine --how); then
    echo "Skipped: $how."
    exit 77
fi
if [ "$how" != natively ]; then
    echo "The PE32 runs $how."
    export RECENSEMENT_WAIT_SCALE=5
fi
exec "$@"
