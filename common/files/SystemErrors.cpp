/*
 * Sorts raw error codes into causes shared by both platforms, and separately tells which codes are
 * worth another try. The two answers are independent: EAGAIN counts as busy though its cause is
 * Other. The functions keep no state and work only on the code they are given.
 */
#include "common/files/SystemErrors.h"

#include <cerrno>

namespace files {

Cause WindowsCause(std::uint32_t code)
{
    switch (code) {
    case 2: return Cause::FileNotFound;
    case 3: return Cause::PathNotFound;
    case 4: return Cause::TooManyOpenFiles;
    case 5: return Cause::AccessDenied;
    case 8:
    case 14: return Cause::OutOfMemory;
    case 19: return Cause::ReadOnly;  // the medium is write-protected
    case 32:
    case 1224: return Cause::InUse;  // 1224: mapped into another process's memory
    case 33: return Cause::Locked;
    case 39:
    case 112: return Cause::DiskFull;
    case 53:
    case 67: return Cause::NetworkPathNotFound;
    case 59:
    case 64: return Cause::NetworkLost;
    case 123: return Cause::BadName;
    case 206: return Cause::PathTooLong;
    case 1450:
    case 1453: return Cause::SystemResources;
    default: return Cause::Other;
    }
}

Cause ErrnoCause(int code)
{
    switch (code) {
    case ENOENT: return Cause::FileNotFound;
    case ENOTDIR: return Cause::PathNotFound;
    case EACCES:
    case EPERM: return Cause::AccessDenied;
    case EBUSY:
    case ETXTBSY: return Cause::InUse;
    case ENOSPC: return Cause::DiskFull;
#ifdef EDQUOT
    // EDQUOT, like EHOSTDOWN below, is not among the names standard C++ guarantees, so its label
    // is compiled only where the macro exists.
    case EDQUOT: return Cause::QuotaExceeded;
#endif
    case EROFS: return Cause::ReadOnly;
    case ENAMETOOLONG: return Cause::PathTooLong;
    case EISDIR: return Cause::IsAFolder;
    case EIO: return Cause::InputOutput;
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT: return Cause::ServerUnreachable;
    case ENOMEM: return Cause::OutOfMemory;
    case EMFILE:
    case ENFILE: return Cause::TooManyOpenFiles;
    case ELOOP: return Cause::TooManyLinks;
    default: return Cause::Other;
    }
}

bool IsBusyOnWindows(std::uint32_t code)
{
    // Not the same set as Cause::InUse: 1224 has that cause but is not tried again, while 5 is,
    // although it can also be a lasting refusal. A caller that repeats on this answer needs a
    // limit of its own.
    return code == 32 || code == 5 || code == 33;
}

bool IsBusyErrno(int code)
{
    return code == EBUSY || code == ETXTBSY || code == EAGAIN;
}

}  // namespace files
