/*
 * Opens regular files through descriptors and turns errno into a reason the caller can show. Both
 * Open overloads close what was held, open with ReadingFlags and let Keep judge the opened
 * descriptor, not the path, before storing it in handle_. Status, Read and Seek work on that
 * handle, so they need an Open that returned no refusal. A refused opening is returned as a value;
 * a failure on an open file is thrown.
 */
#include "synthese/system/InputFile.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace synthese::folder {

namespace {

// No link followed, no wait for a pipe's writer, nothing handed to a child.
constexpr int ReadingFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

Refused RefusedFor(int error)
{
    // With O_NOFOLLOW, open answers ELOOP when the last part of the path is a link.
    if (error == ELOOP)
        return {Refused::Cause::Link, messages::SymbolicLink};
    if (error == ENOENT)
        return {Refused::Cause::Missing, messages::SystemReason(error)};
    return {Refused::Cause::Failed, messages::SystemReason(error)};
}

// Keeps the descriptor only when it is a regular file's.
std::optional<Refused> Keep(int file, std::intptr_t& handle)
{
    if (file < 0)
        return RefusedFor(errno);
    struct stat status {};
    if (fstat(file, &status) != 0) {
        // Saved before close, which may change errno.
        const int error = errno;
        close(file);
        return Refused{Refused::Cause::Failed, messages::SystemReason(error)};
    }
    if (!S_ISREG(status.st_mode)) {
        close(file);
        return Refused{Refused::Cause::NotRegular, messages::NotARegularFile};
    }
    // From here the InputFile owns the descriptor; on the other paths handle stays untouched.
    handle = file;
    return std::nullopt;
}

}  // namespace

OpenedFolder::OpenedFolder(std::string path) : path_(std::move(path))
{
    handle_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle_ < 0)
        throw Exception(messages::CannotListFolder(path_, messages::SystemReason(errno)));
}

OpenedFolder::~OpenedFolder()
{
    close(static_cast<int>(handle_));
}

InputFile::~InputFile()
{
    Close();
}

std::optional<Refused> InputFile::Open(const OpenedFolder& folder, const Entry& entry)
{
    Close();
    // The stored name is used when there is one, the displayed name otherwise.
    const std::string& name = entry.stored.empty() ? entry.name : entry.stored;
    return Keep(openat(static_cast<int>(folder.Handle()), name.c_str(), ReadingFlags), handle_);
}

std::optional<Refused> InputFile::Open(const std::string& path)
{
    Close();
    return Keep(open(path.c_str(), ReadingFlags), handle_);
}

FileStatus InputFile::Status() const
{
    struct stat status {};
    if (fstat(static_cast<int>(handle_), &status) != 0)
        throw Exception(messages::CannotRead + messages::SystemReason(errno));
    // fineDate counts nanoseconds: 2 s and 5 ns give 2000000005.
    return {static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    // Only a read interrupted by a signal is repeated; a short count goes back to the caller as it
    // is.
    for (;;) {
        const ssize_t count = read(static_cast<int>(handle_), buffer, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw Exception(messages::CannotRead + messages::SystemReason(errno));
    }
}

void InputFile::Seek(std::uint64_t offset)
{
    if (lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw Exception(messages::CannotRead + messages::SystemReason(errno));
}

void InputFile::Close()
{
    if (handle_ != -1)
        close(static_cast<int>(handle_));
    // A second Close, the destructor's for instance, then does nothing.
    handle_ = -1;
}

}  // namespace synthese::folder
