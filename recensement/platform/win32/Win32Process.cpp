/*
 * Asks Windows whether this process runs under WOW64; a failed query leaves wow64 untouched.
 */
#include "recensement/platform/win32/Win32Process.h"

#include <windows.h>

bool Win32Process::IsWow64Process(bool& wow64)
{
    BOOL result = FALSE;
    if (!::IsWow64Process(GetCurrentProcess(), &result))
        return false;
    wow64 = result != FALSE;
    return true;
}
