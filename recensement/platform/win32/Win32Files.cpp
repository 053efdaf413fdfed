/*
 * Carries out files::Api with the Win32 file calls and reports a failure as false, with the reason
 * left in the thread's last error. A handle opened by CreateForWriting crosses the interface as
 * files::Handle and is cast back by ToHandle for each later call, until Close ends it.
 */
#include "recensement/platform/win32/Win32Files.h"

#include "common/files/win32/MoveReplacing.h"

#include <windows.h>

// FileType and LastError return Windows' numbers unconverted, so the build must stop if a portable
// constant differs.
static_assert(files::TypeDisk == FILE_TYPE_DISK && files::TypeChar == FILE_TYPE_CHAR);
static_assert(files::ErrorPathNotFound == ERROR_PATH_NOT_FOUND && files::ErrorAccessDenied == ERROR_ACCESS_DENIED &&
              files::ErrorSharingViolation == ERROR_SHARING_VIOLATION && files::ErrorLockViolation == ERROR_LOCK_VIOLATION && files::ErrorDiskFull == ERROR_DISK_FULL);

namespace {

HANDLE ToHandle(files::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

bool Win32Files::CreateForWriting(const std::string& path, files::Handle& handle)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    handle = reinterpret_cast<files::Handle>(file);
    return true;
}

std::uint32_t Win32Files::FileType(files::Handle handle)
{
    return GetFileType(ToHandle(handle));
}

bool Win32Files::Write(files::Handle handle, const char* data, std::uint32_t size, std::uint32_t& written)
{
    DWORD count = 0;
    const BOOL ok = WriteFile(ToHandle(handle), data, size, &count, nullptr);
    written = count;
    return ok != FALSE;
}

bool Win32Files::Flush(files::Handle handle)
{
    return FlushFileBuffers(ToHandle(handle)) != FALSE;
}

bool Win32Files::Close(files::Handle handle)
{
    return CloseHandle(ToHandle(handle)) != FALSE;
}

bool Win32Files::Replace(const std::string& from, const std::string& to)
{
    const files::Code error = files::win32::MoveReplacingAnsi(from, to);
    // MoveReplacingAnsi returns its error as a value; storing it lets LastError explain a failed
    // Replace as it does a failed Write.
    SetLastError(error);
    return error == files::Success;
}

bool Win32Files::Delete(const std::string& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

std::uint32_t Win32Files::LastError()
{
    return GetLastError();
}

void Win32Files::Pause(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}

std::uint32_t Win32Files::ProcessId()
{
    return GetCurrentProcessId();
}

bool Win32ComputerName::QueryComputerName(char* buffer, std::uint32_t& size)
{
    // In: the buffer's capacity. Out: the name's length without its terminating null, or, when the
    // buffer is too small, the size needed with it.
    DWORD length = size;
    const BOOL ok = GetComputerNameA(buffer, &length);
    size = length;
    return ok != FALSE;
}
