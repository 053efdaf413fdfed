#include "synthese/system/Terminal.h"

#include <io.h>
#include <windows.h>

namespace synthese::console {

// Not _isatty: it says yes to any character device, the null device of a scheduled task's
// redirection included. Only a console has a console mode.
bool IsTerminal(std::FILE* stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace synthese::console
