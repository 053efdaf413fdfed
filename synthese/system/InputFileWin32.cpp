/*
 * Opens regular files by their wide path and checks them through the handle obtained, so that what
 * is checked is what will be read. Both Open overloads close the previous handle and go through
 * OpenRegular, which stores the new one in handle_ only once every check has passed. Status, Read
 * and Seek then use that handle and throw on failure, while a refused opening is returned as a
 * value.
 */
#include "synthese/system/InputFile.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/WidePath.h"
#include "synthese/system/WideText.h"

#include <windows.h>

namespace synthese::folder {

namespace {

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

Refused RefusedFor(DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {Refused::Cause::Missing, messages::WindowsReason(error)};
    return {Refused::Cause::Failed, messages::WindowsReason(error)};
}

// A link, or a junction: a reparse point that names another file. Others
// (a deduplicated file, a file kept in the cloud) hold their own data.
bool IsLink(HANDLE file, DWORD attributes)
{
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // When the tag cannot be read the file counts as a link, and so is refused.
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag))
        return true;
    return IsReparseTagNameSurrogate(tag.ReparseTag);
}

// Opens the path itself, never what a link names, and keeps the handle only
// when it is a regular file's.
std::optional<Refused> OpenRegular(const std::wstring& path, std::intptr_t& handle)
{
    // Full sharing lets others write, rename or delete the file while it is read.
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, without which IsLink would see only its
    // target.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return RefusedFor(GetLastError());
    std::optional<Refused> refused;
    // The handle's type comes first, as a pipe or a console has no file information to ask for.
    // The link test precedes the directory test, so an entry with both attributes is reported as a
    // link. Each reason is built before CloseHandle can change the last error.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK)
        refused = Refused{Refused::Cause::NotRegular, messages::NotARegularFile};
    else if (!GetFileInformationByHandle(file, &information))
        refused = Refused{Refused::Cause::Failed, messages::WindowsReason(GetLastError())};
    else if (IsLink(file, information.dwFileAttributes))
        refused = Refused{Refused::Cause::Link, messages::SymbolicLink};
    else if (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        refused = Refused{Refused::Cause::NotRegular, messages::NotARegularFile};
    if (refused) {
        CloseHandle(file);
        return refused;
    }
    handle = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::wstring EntryPath(const std::string& folder, const std::string& name)
{
    std::wstring path = WidePath(folder);
    // "D:\parc" and "a.csv" give "D:\parc\a.csv"; "D:\" already ends with a separator and gets no
    // second one. An empty folder leaves the name alone, relative to the current directory.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + wide::FromBytes(name, CP_UTF8);
}

std::int64_t Ticks(const FILETIME& time)
{
    // Widened before the shift, which would otherwise lose the high half: high 1 and low 5 give
    // 4294967301.
    return (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// Windows opens no file relative to a folder handle through its documented
// calls: each is opened by its path, its last part checked by the handle.
OpenedFolder::OpenedFolder(std::string path) : path_(std::move(path)) {}

// handle_ stays -1 here, so there is nothing to close.
OpenedFolder::~OpenedFolder() = default;

InputFile::~InputFile()
{
    Close();
}

std::optional<Refused> InputFile::Open(const OpenedFolder& folder, const Entry& entry)
{
    Close();
    return OpenRegular(EntryPath(folder.Path(), entry.name), handle_);
}

std::optional<Refused> InputFile::Open(const std::string& path)
{
    Close();
    return OpenRegular(WidePath(path), handle_);
}

FileStatus InputFile::Status() const
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(AsHandle(handle_), &information))
        throw Exception(messages::CannotRead + messages::WindowsReason(GetLastError()));
    const std::int64_t ticks = Ticks(information.ftLastWriteTime);  // 100 ns since 1601
    // The constant is 1970 counted in ticks from 1601: 116444736010000000 ticks give modified = 1.
    // fineDate keeps the ticks themselves, still counted from 1601.
    return {(static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow,
            (ticks - 116444736000000000LL) / 10000000LL, ticks};
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    DWORD count = 0;
    // ReadFile takes a 32-bit count, so a larger request is cut to 1 GiB; the caller learns from
    // the result how much came.
    const DWORD asked = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    // At the end of the file ReadFile succeeds with a count of 0.
    if (!ReadFile(AsHandle(handle_), buffer, asked, &count, nullptr))
        throw Exception(messages::CannotRead + messages::WindowsReason(GetLastError()));
    return count;
}

void InputFile::Seek(std::uint64_t offset)
{
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(handle_), to, nullptr, FILE_BEGIN))
        throw Exception(messages::CannotRead + messages::WindowsReason(GetLastError()));
}

void InputFile::Close()
{
    if (handle_ != -1)
        CloseHandle(AsHandle(handle_));
    handle_ = -1;
}

}  // namespace synthese::folder
