#include "recensement/platform/win32/Win32Files.h"

#include <windows.h>

namespace {

std::uint64_t Ticks(const FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Owns a search handle; FindClose on every way out.
class Search {
public:
    Search(const std::string& pattern, WIN32_FIND_DATAA& found) : handle_(FindFirstFileA(pattern.c_str(), &found)) {}
    ~Search()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool Started() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& found) { return FindNextFileA(handle_, &found) != FALSE; }

private:
    HANDLE handle_;
};

}  // namespace

std::vector<files::FoundFile> Win32Files::FindFiles(const std::string& pattern)
{
    std::vector<files::FoundFile> files;
    WIN32_FIND_DATAA found;
    Search search(pattern, found);
    if (!search.Started())
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back({found.cFileName, Ticks(found.ftLastWriteTime)});
    } while (search.Next(found));
    return files;
}

std::uint64_t Win32Files::Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Ticks(now);
}
