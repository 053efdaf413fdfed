# Sourced by the scripts that run Synthese.exe. Under the i386 emulator (when_32_bit_runs.sh sets
# RECENSEMENT_I386_EMULATED), a 32-bit process whose threads run at once can die by the emulator's
# own fault: it keeps one table of segment descriptors for all of them, and the process ends with
# "qemu: uncaught target signal 11" (exit 139); a trivial PE32 whose threads allocate strings dies
# the same way. There, such a run is made again, a few times; natively, and for the 64-bit build,
# exit 139 stays the failure it is.
again_if_the_emulator_failed() {
    local tries=1 code=0
    while :; do
        code=0
        "$@" || code=$?
        if [ "$code" != 139 ] || [ -z "${RECENSEMENT_I386_EMULATED:-}" ] || [ "$tries" -ge 5 ]; then
            return "$code"
        fi
        echo "the i386 emulator ended the run (exit 139, qemu: uncaught target signal 11): once more" >&2
        tries=$((tries + 1))
    done
}
