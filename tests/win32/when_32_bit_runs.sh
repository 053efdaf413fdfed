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
    # The emulator keeps one table of segment descriptors for all of a process's threads,
    # so a 32-bit Wine process whose threads run at once dies now and then (a trivial
    # PE32 whose threads allocate strings dies the same way); the scripts of Synthese.exe
    # give it one reader there.
    export RECENSEMENT_I386_EMULATED=1
else
    exec "$@"
fi
# Any 32-bit process of a test (a test program, a helper that holds a file, Synthese.exe) can
# be ended that way. A test that failed where the emulator said so ("qemu: uncaught target
# signal") is run again, twice at most; any other failure stands at once. Ended so three times,
# it gives no result of the PE32 here: it is reported skipped, with that reason, never passed.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
    "$@" 2>&1 | tee "$log"
    code=${PIPESTATUS[0]}
    [ "$code" -ne 0 ] && grep -q 'qemu: uncaught target signal' "$log" || exit "$code"
    if [ "$attempt" -eq 3 ]; then
        echo "Skipped: the i386 emulator ended a process of this test in each of 3 tries (above); no result of the PE32 from this machine."
        exit 77
    fi
    echo "The i386 emulator ended a process of this test (above): the test once more."
done
