/*
 * Reads the wait factor from the environment; a missing, overlong, unreadable or below-1 value
 * gives 1.
 */
#include "EmulatedTime.h"

#include <windows.h>

#include <cstdlib>

double WaitScale()
{
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA("RECENSEMENT_WAIT_SCALE", value, sizeof value);
    if (length == 0 || length >= sizeof value)
        return 1.0;
    const double scale = std::atof(value);
    return scale >= 1.0 ? scale : 1.0;
}
