#pragma once

#include <string>

#include <windows.h>

namespace synthese::folder {

// Paths reach the system through its wide calls, which have no 260-character
// limit of their own and hold any name. Our paths are in the ANSI code page, as
// the command line gives them; this is the one place that says so.
inline constexpr UINT PathCodePage = CP_ACP;

inline std::wstring WidePath(const std::string& path)
{
    const int size = static_cast<int>(path.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(PathCodePage, 0, path.data(), size, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(PathCodePage, 0, path.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

inline std::string NarrowPath(const std::wstring& path)
{
    const int size = static_cast<int>(path.size());
    std::string narrow(
        static_cast<std::size_t>(WideCharToMultiByte(PathCodePage, 0, path.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(PathCodePage, 0, path.data(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                        nullptr);
    return narrow;
}

}  // namespace synthese::folder
