/*
 * Replaces one file by another through the wide call only: ANSI paths are converted to UTF-16
 * first, then take the same route.
 */
#include "files/win32/MoveReplacing.h"

#include <windows.h>

namespace files::win32 {

namespace {

std::wstring FromAnsi(const std::string& path)
{
    // The explicit length leaves the terminating null out of size. An empty path makes both calls
    // return 0 and stays empty.
    const int size = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), size);
    return wide;
}

}  // namespace

Code MoveReplacing(const std::wstring& from, const std::wstring& to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? Success
               : GetLastError();
}

Code MoveReplacingAnsi(const std::string& from, const std::string& to)
{
    return MoveReplacing(FromAnsi(from), FromAnsi(to));
}

}  // namespace files::win32
