#!/usr/bin/env bash
# Runs a test of the PE32 build, or reports it skipped with the reason where this
# machine cannot run 32-bit code (ctest's SKIP_RETURN_CODE is 77 for these tests).
set -u
if ! reason=$(bash "$(dirname "$0")/../../scripts/runs-32-bit-code.sh" --wine); then
    echo "Skipped: $reason."
    exit 77
fi
exec "$@"
