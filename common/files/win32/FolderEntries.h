#pragma once

#include "common/files/Moves.h"

#include <cstdint>
#include <type_traits>

#include <windows.h>

// The one listing of a folder on Windows, for both programs: Synthese with wide
// names (UTF-16), Recensement with the ANSI code page's.
namespace files::win32 {

// 100 ns ticks since 1601, as Windows dates files.
inline std::uint64_t Ticks(const FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

namespace found {

template <typename Char>
using Data = std::conditional_t<std::is_same_v<Char, wchar_t>, WIN32_FIND_DATAW, WIN32_FIND_DATAA>;

inline HANDLE First(const wchar_t* pattern, WIN32_FIND_DATAW& data) { return FindFirstFileW(pattern, &data); }
inline HANDLE First(const char* pattern, WIN32_FIND_DATAA& data) { return FindFirstFileA(pattern, &data); }
inline BOOL Next(HANDLE search, WIN32_FIND_DATAW& data) { return FindNextFileW(search, &data); }
inline BOOL Next(HANDLE search, WIN32_FIND_DATAA& data) { return FindNextFileA(search, &data); }

template <typename Char>
bool IsDots(const Char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// FindClose on every way out, a throw from the caller's hands included.
class Search {
public:
    explicit Search(HANDLE handle) : handle_(handle) {}
    ~Search()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace found

// Hands each entry that pattern (a folder and "\*", say) matches to each, "."
// and ".." left out. Returns ERROR_NO_MORE_FILES once all were handed,
// ERROR_FILE_NOT_FOUND when none matched, or the error that stopped the listing.
template <typename Char, typename Each>
Code ForEachEntry(const Char* pattern, Each&& each)
{
    found::Data<Char> data{};
    const found::Search search(found::First(pattern, data));
    if (search.Get() == INVALID_HANDLE_VALUE)
        return GetLastError();
    do {
        if (!found::IsDots(data.cFileName))
            each(static_cast<const found::Data<Char>&>(data));
    } while (found::Next(search.Get(), data));
    return GetLastError();
}

}  // namespace files::win32
