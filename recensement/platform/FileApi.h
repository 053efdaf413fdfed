#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file calls the export needs, one method each, with the Windows meaning
// of their arguments and results. A false result leaves the reason in LastError.
namespace files {

using Handle = std::uintptr_t;

inline constexpr std::uint32_t TypeDisk = 1;
inline constexpr std::uint32_t TypeChar = 2;

inline constexpr std::uint32_t ErrorPathNotFound = 3;
inline constexpr std::uint32_t ErrorAccessDenied = 5;
inline constexpr std::uint32_t ErrorSharingViolation = 32;
inline constexpr std::uint32_t ErrorLockViolation = 33;
inline constexpr std::uint32_t ErrorDiskFull = 112;

// A file a search found: its name within its folder, and when it was last
// written, in 100-nanosecond steps since 1601 (UTC), as Windows counts time.
struct FoundFile {
    std::string name;
    std::uint64_t lastWrite;
};

class Api {
public:
    virtual ~Api() = default;

    // CreateFileA(GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)
    virtual bool CreateForWriting(const std::string& path, Handle& handle) = 0;
    // GetFileType
    virtual std::uint32_t FileType(Handle handle) = 0;
    // WriteFile
    virtual bool Write(Handle handle, const char* data, std::uint32_t size, std::uint32_t& written) = 0;
    // FlushFileBuffers
    virtual bool Flush(Handle handle) = 0;
    // CloseHandle
    virtual bool Close(Handle handle) = 0;
    // MoveFileEx(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), the path taken from the ANSI code page
    virtual bool Replace(const std::string& from, const std::string& to) = 0;
    // DeleteFileA
    virtual bool Delete(const std::string& path) = 0;
    // GetLastError
    virtual std::uint32_t LastError() = 0;
    // Sleep
    virtual void Pause(std::uint32_t milliseconds) = 0;
    // GetCurrentProcessId
    virtual std::uint32_t ProcessId() = 0;
    // FindFirstFileA, FindNextFileA, FindClose: the files, not folders, that
    // match a pattern; none when the search fails
    virtual std::vector<FoundFile> FindFiles(const std::string& pattern) = 0;
    // GetSystemTimeAsFileTime
    virtual std::uint64_t Now() = 0;
};

}  // namespace files
