#pragma once

// How much longer than on Windows a test may wait for the programs it drives. 1, unless the
// harness (when_32_bit_runs.sh) says the PE32 runs under an i386 emulator, where every process
// start and window costs several times as long: its RECENSEMENT_WAIT_SCALE then widens the waits,
// never what the program is checked to do.
double WaitScale();
