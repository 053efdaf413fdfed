/*
 * Does the folder work through the wide Windows calls, converting UTF-8 paths on the way in and
 * names on the way out. List gets its dates and kinds from the search results themselves, so it
 * opens no entry. Failures carry a Windows error code, which becomes an Exception, except in
 * OpenForReading, which hands the code back, and RemoveQuietly, which ignores it.
 */
#include "synthese/system/Folder.h"

#include "common/files/win32/FolderEntries.h"
#include "common/files/win32/MoveReplacing.h"
#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/WidePath.h"
#include "synthese/system/WideText.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace synthese::folder {

namespace {

std::int64_t SecondsSince1970(const FILETIME& time)
{
    // FILETIME counts steps of 100 ns from 1601: the subtraction moves the start to 1970 and the
    // division gives seconds. 116444736050000000 ticks leave 50000000, which is 5 seconds.
    return (static_cast<std::int64_t>(files::win32::Ticks(time)) - 116444736000000000LL) / 10000000LL;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A folder and a name of it, both UTF-8, as one path the wide calls take.
std::wstring EntryPath(const std::string& folder, const std::string& name)
{
    std::wstring path = folder::WidePath(folder);
    // Adds a separator only where there is none, so that "C:\" and "*" give "C:\*".
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + wide::FromBytes(name, CP_UTF8);
}

// A link or a junction names another file (the tag says so); other reparse
// points (a deduplicated file, one kept in the cloud) hold their own data.
Kind KindOf(const WIN32_FIND_DATAW& found)
{
    // dwReserved0 holds the tag only when the reparse attribute is set. This test comes before the
    // folder one because a junction has the directory attribute too, and would otherwise be taken
    // for a plain folder.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(found.dwReserved0))
        return Kind::Link;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Kind::Directory;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return Kind::Special;
    return Kind::File;
}

}  // namespace

std::vector<Entry> List(const std::string& folder)
{
    std::vector<Entry> entries;
    const files::Code error =
        files::win32::ForEachEntry(EntryPath(folder, "*").c_str(), [&](const WIN32_FIND_DATAW& found) {
            entries.push_back({wide::ToUtf8(found.cFileName), KindOf(found), SecondsSince1970(found.ftLastWriteTime), {}, {}});
        });
    // The normal end of a listing; other codes mean that it stopped early or never began.
    if (error == ERROR_NO_MORE_FILES)
        return entries;
    if (error == ERROR_FILE_NOT_FOUND && entries.empty())  // a drive's root has no "." entry: nothing in it
        return entries;
    // Asked only to word the message: a path that names a file gets "not a folder" rather than the
    // system's code.
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
    const bool file = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    throw Exception(messages::CannotListFolder(folder, file ? messages::NotAFolder : messages::WindowsReason(error)));
}

std::FILE* OpenForReading(const std::string& path, files::Code& failure)
{
    // Opened by the system's call, so that a failure is told in Windows' words, not the C library's.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure = GetLastError();
        return nullptr;
    }
    // From here the descriptor owns the handle, and once _fdopen succeeds the stream owns the
    // descriptor. Each failure below therefore closes only the outermost owner: CloseHandle before
    // this succeeds, _close after it.
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        failure = ERROR_NOT_ENOUGH_MEMORY;
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(descriptor, "rb");
    if (!stream) {
        failure = ERROR_NOT_ENOUGH_MEMORY;
        _close(descriptor);
    }
    return stream;
}

void CreateAll(const std::string& folder)
{
    // Tries the folder itself first and climbs only when a parent is missing.
    if (CreateDirectoryW(WidePath(folder).c_str(), nullptr))
        return;
    DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
        // Drops trailing separators, then the last name. For "C:\a\b\" end goes from 7 to 6 to 5,
        // and the parent passed on is the first 4 characters, "C:\a".
        std::size_t end = folder.size();
        while (end > 0 && IsSeparator(folder[end - 1]))
            --end;
        while (end > 0 && !IsSeparator(folder[end - 1]))
            --end;
        // With 1 or 0 left there is no parent to create, as for "\a" or a bare name, and the first
        // error stands.
        if (end > 1) {
            CreateAll(folder.substr(0, end - 1));
            if (CreateDirectoryW(WidePath(folder).c_str(), nullptr))
                return;
            error = GetLastError();
        }
    }
    // Read after error was saved, since this call may change the last error.
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
    // A folder already there is a success, also when another process has just made it; a file of
    // that name is not.
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    const bool file = error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES;
    throw Exception(messages::CannotCreateFolder(folder, file ? messages::NotAFolder : messages::WindowsReason(error)));
}

void Replace(const std::string& from, const std::string& to)
{
    if (const files::Code error = files::win32::MoveReplacing(WidePath(from).c_str(), WidePath(to).c_str()))
        throw Exception(messages::CannotReplace(to, messages::WindowsReason(error)));
}

void RemoveQuietly(const std::string& path)
{
    // The result is dropped, so a missing or locked file goes unreported. DeleteFileW does not
    // remove folders.
    DeleteFileW(WidePath(path).c_str());
}

std::string Join(const std::string& folder, const std::string& name)
{
    // Either separator at the end is enough: "C:/data/" and "x" give "C:/data/x".
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + '\\' + name;
}

}  // namespace synthese::folder
