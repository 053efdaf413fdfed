#include "recensement/platform/win32/Win32Files.h"

#include "common/files/win32/FolderEntries.h"

#include <windows.h>

std::vector<files::FoundFile> Win32Files::FindFiles(const std::string& pattern)
{
    std::vector<files::FoundFile> files;
    // A listing cut short gives the files seen so far: what is found is only tidied.
    files::win32::ForEachEntry(pattern.c_str(), [&](const WIN32_FIND_DATAA& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back({found.cFileName, files::win32::Ticks(found.ftLastWriteTime)});
    });
    return files;
}

std::uint64_t Win32Files::Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return files::win32::Ticks(now);
}
