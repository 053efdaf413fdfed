#include "synthese/system/Folder.h"

#include "common/files/win32/MoveReplacing.h"
#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/WidePath.h"
#include "synthese/system/WideText.h"

#include <windows.h>

namespace synthese::folder {

namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

std::int64_t SecondsSince1970(const FILETIME& time)
{
    const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000000LL;  // 100 ns ticks since 1601
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A folder and a name of it, both UTF-8, as one path the wide calls take.
std::wstring EntryPath(const std::string& folder, const std::string& name)
{
    std::wstring path = folder::WidePath(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + wide::FromBytes(name, CP_UTF8);
}

}  // namespace

std::vector<Entry> List(const std::string& folder)
{
    WIN32_FIND_DATAW found{};
    const FindHandle find(FindFirstFileW(EntryPath(folder, "*").c_str(), &found));
    std::vector<Entry> entries;
    if (find.Get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)  // a drive's root has no "." entry: nothing in it
            return entries;
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        const bool file = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        throw Exception(messages::CannotListFolder(folder, file ? messages::NotAFolder : messages::WindowsReason(error)));
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const Kind kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Directory : Kind::File;
        entries.push_back({wide::ToUtf8(name), kind, SecondsSince1970(found.ftLastWriteTime), {}});
    } while (FindNextFileW(find.Get(), &found));
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        throw Exception(messages::CannotListFolder(folder, messages::WindowsReason(error)));
    return entries;
}

std::FILE* OpenForReading(const std::string& folder, const Entry& entry)
{
    return _wfopen(EntryPath(folder, entry.name).c_str(), L"rb");
}

std::FILE* OpenForReading(const std::string& path)
{
    return _wfopen(WidePath(path).c_str(), L"rb");
}

void OpenForReading(std::ifstream& stream, const std::string& path)
{
    stream.open(WidePath(path).c_str(), std::ios::binary);
}

void CreateAll(const std::string& folder)
{
    if (CreateDirectoryW(WidePath(folder).c_str(), nullptr))
        return;
    DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
        std::size_t end = folder.size();
        while (end > 0 && IsSeparator(folder[end - 1]))
            --end;
        while (end > 0 && !IsSeparator(folder[end - 1]))
            --end;
        if (end > 1) {
            CreateAll(folder.substr(0, end - 1));
            if (CreateDirectoryW(WidePath(folder).c_str(), nullptr))
                return;
            error = GetLastError();
        }
    }
    const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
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
    DeleteFileW(WidePath(path).c_str());
}

std::string Join(const std::string& folder, const std::string& name)
{
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + '\\' + name;
}

}  // namespace synthese::folder
