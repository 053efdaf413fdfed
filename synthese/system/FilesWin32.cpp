// The report's files on Windows: error codes are GetLastError() values.
#include "common/files/SystemErrors.h"
#include "common/files/win32/MoveReplacing.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/CanonicalPath.h"
#include "synthese/system/FileMoves.h"
#include "synthese/system/OutputFile.h"
#include "synthese/system/WidePath.h"

#include <windows.h>

#include <algorithm>

namespace synthese::folder {

namespace {

class Moves : public FileMoves {
public:
    SystemCode Move(const std::string& from, const std::string& to) override
    {
        return files::win32::MoveReplacing(WidePath(from).c_str(), WidePath(to).c_str());
    }
    SystemCode Remove(const std::string& path) override
    {
        return DeleteFileW(WidePath(path).c_str()) ? Success : GetLastError();
    }
    bool Exists(const std::string& path) override
    {
        const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    bool IsBusy(SystemCode code) override { return files::IsBusyOnWindows(code); }
    void Pause(std::uint32_t milliseconds) override { Sleep(milliseconds); }
};

// OutputFile keeps its handle as an integer, with -1 for none; the Windows calls need it back as a
// HANDLE.
HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The final path of an existing folder or file, or nothing when it cannot be opened.
bool FinalPath(const std::wstring& path, std::wstring& final)
{
    // Access 0 asks for no right to the content, and full sharing avoids clashing with whoever has
    // it open. Without backup semantics a folder would not open at all.
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    final.assign(MAX_PATH, L'\0');
    // Returns the length without the terminator when the path fits, else the size needed with it.
    // For a path of 300 characters the first call returns 301, the buffer grows to 302, and the
    // second call returns 300.
    DWORD size = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (size >= final.size()) {
        final.assign(size + 1, L'\0');
        size = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    CloseHandle(file);
    // Zero is a failure; a size still too large means the path grew between the two calls.
    if (size == 0 || size >= final.size())
        return false;
    final.resize(size);
    return true;
}

// Climbs to the nearest ancestor that opens, then adds the missing names back. With only C:\data
// there, "C:\data\new" has its last separator at 7 and its end at 10, so the three characters
// "new" are added to the final path of C:\data.
std::wstring Resolved(const std::wstring& full)
{
    std::wstring final;
    if (FinalPath(full, final))
        return final;
    // Not there yet (or not to be opened): resolve what is, and keep the rest as given.
    const std::size_t end = full.find_last_not_of(L'\\');
    const std::size_t slash = end == std::wstring::npos ? std::wstring::npos : full.find_last_of(L'\\', end);
    if (slash == std::wstring::npos || slash < 3)
        return full;  // a drive's root, or a server's share: as the full path gives it
    return Resolved(full.substr(0, slash)) + L'\\' + full.substr(slash + 1, end - slash);
}

}  // namespace

std::string Reason(SystemCode code)
{
    return messages::WindowsReason(code);
}

FileMoves& SystemMoves()
{
    static Moves moves;
    return moves;
}

OutputFile::~OutputFile()
{
    Close();
}

SystemCode OutputFile::Create(const std::string& path)
{
    // CREATE_NEW fails when the name is taken, so nothing is overwritten. Others may read the file
    // while it is open but not write, rename or delete it, so Close must come before a move.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return Success;
}

SystemCode OutputFile::Write(const char* data, std::size_t size)
{
    // A nearly full disk can take part of a large write and still report success: write the rest again.
    while (size > 0) {
        // WriteFile takes a 32-bit count, so the size is capped before the cast: 2.5 MiB goes out
        // as 1 MiB, 1 MiB and 0.5 MiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(AsHandle(handle_), data, chunk, &written, nullptr))
            return GetLastError();
        // A success that wrote nothing would make this loop run forever.
        if (written == 0)
            return ERROR_DISK_FULL;
        data += written;
        size -= written;
    }
    return Success;
}

SystemCode OutputFile::Close()
{
    if (handle_ == -1)
        return Success;
    const BOOL closed = CloseHandle(AsHandle(handle_));
    // Marks the file as closed, so that the destructor does not close the same handle value twice.
    handle_ = -1;
    return closed ? Success : GetLastError();
}

std::string ComparablePath(const std::string& path)
{
    const std::wstring wide = WidePath(path);
    std::wstring full(MAX_PATH, L'\0');
    // Makes the path absolute and takes out "." and ".." by its text alone, without looking at the
    // disk. The returned size follows the same convention as in FinalPath.
    DWORD size = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size >= full.size()) {
        full.assign(size + 1, L'\0');
        size = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    // A failure, or a size that still does not fit, leaves full empty, and the path as given is
    // resolved instead.
    full.resize(size < full.size() ? size : 0);
    std::wstring resolved = Resolved(full.empty() ? wide : full);
    // The final separator keeps a prefix test honest: "C:\DATA\" does not begin "C:\DATA2\",
    // though "C:\DATA" would.
    if (resolved.empty() || resolved.back() != L'\\')
        resolved += L'\\';
    CharUpperBuffW(resolved.data(), static_cast<DWORD>(resolved.size()));
    return wide::ToUtf8(resolved);  // UTF-8: no two distinct names meet in one
}

}  // namespace synthese::folder
