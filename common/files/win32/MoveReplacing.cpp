#include "common/files/win32/MoveReplacing.h"

#include <windows.h>

namespace files::win32 {

namespace {

// The file replaces the one there, and the move is on the disk when the call returns.
constexpr DWORD Replacing = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

}  // namespace

Code MoveReplacing(const wchar_t* from, const wchar_t* to)
{
    return MoveFileExW(from, to, Replacing) ? Success : GetLastError();
}

Code MoveReplacingAnsi(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), Replacing) ? Success : GetLastError();
}

}  // namespace files::win32
