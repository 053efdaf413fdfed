#pragma once

#include <cstdint>

// What a failed system call's error code means, for both programs: each gives
// the causes its own words. Codes are GetLastError() values on Windows and
// errno values elsewhere; nothing here includes a system header but <cerrno>.
namespace files {

enum class Cause {
    Other,
    FileNotFound,
    PathNotFound,
    TooManyOpenFiles,
    AccessDenied,
    OutOfMemory,
    ReadOnly,
    InUse,
    Locked,
    DiskFull,
    QuotaExceeded,
    NetworkPathNotFound,
    NetworkLost,
    ServerUnreachable,
    BadName,
    PathTooLong,
    IsAFolder,
    InputOutput,
    TooManyLinks,
    SystemResources,
};

Cause WindowsCause(std::uint32_t code);
Cause ErrnoCause(int code);

// Someone else holds the file for a moment (a reader of the share, a virus
// scanner, an indexer): trying again shortly may succeed. A file held by a
// reader without delete sharing gives 32 on Windows; some servers and scanners
// answer 5, a locked range 33.
bool IsBusyOnWindows(std::uint32_t code);
bool IsBusyErrno(int code);

}  // namespace files
