// The report's files on Linux: error codes are errno values.
#include "common/files/SystemErrors.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/CanonicalPath.h"
#include "synthese/system/FileMoves.h"
#include "synthese/system/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace synthese::folder {

namespace {

// Call it right after the failed call: any library call in between may overwrite errno.
SystemCode LastCode()
{
    return static_cast<SystemCode>(errno);
}

class Moves : public FileMoves {
public:
    SystemCode Move(const std::string& from, const std::string& to) override
    {
        return std::rename(from.c_str(), to.c_str()) == 0 ? Success : LastCode();
    }
    SystemCode Remove(const std::string& path) override
    {
        return unlink(path.c_str()) == 0 ? Success : LastCode();
    }
    bool Exists(const std::string& path) override
    {
        // lstat looks at the link itself, so a link whose target is gone still counts as there.
        struct stat status {};
        return lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
    }
    bool IsBusy(SystemCode code) override { return files::IsBusyErrno(static_cast<int>(code)); }
    void Pause(std::uint32_t milliseconds) override { usleep(milliseconds * 1000); }
};

// Smaller writes are not worth opening the pipe for.
constexpr std::size_t PipedWrite = 64 * 1024;

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

}  // namespace

std::string Reason(SystemCode code)
{
    return messages::SystemReason(static_cast<int>(code));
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
    // O_EXCL makes the call fail with EEXIST when the name is taken, even by a dangling link, so
    // an existing file is never truncated. The umask narrows 0666.
    handle_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return handle_ < 0 ? LastCode() : Success;
}

SystemCode OutputFile::Write(const char* data, std::size_t size)
{
    // A large write goes to the pipe first; piped tells how much of it was taken, and the loop
    // below writes whatever remains.
    if (size >= PipedWrite) {
        std::size_t piped = 0;
        if (const SystemCode failed = pipe_.Write(static_cast<int>(handle_), data, size, piped); failed != Success)
            return failed;
        data += piped;
        size -= piped;
    }
    while (size > 0) {
        const ssize_t written = write(static_cast<int>(handle_), data, size);
        if (written < 0) {
            // A signal came before any byte was written: the same write is tried again.
            if (errno == EINTR)
                continue;
            return LastCode();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return Success;
}

SystemCode OutputFile::Close()
{
    if (handle_ < 0)
        return Success;
    pipe_.Close();
    const int result = close(static_cast<int>(handle_));
    // Forgotten even when close fails, because Linux frees the descriptor anyway and its number
    // may soon belong to another file. It also makes the destructor's Close do nothing after an
    // explicit one.
    handle_ = -1;
    return result == 0 || errno == EINTR ? Success : LastCode();
}

// Takes names off the end until realpath succeeds, then puts them back. With only /srv there,
// "/srv/new/out" asks for "/srv/new", which asks for "/srv"; the results are "/srv/", "/srv/new/"
// and "/srv/new/out/".
std::string ComparablePath(const std::string& path)
{
    const std::unique_ptr<char, FreeDeleter> resolved(realpath(path.c_str(), nullptr));
    if (resolved) {
        const std::string text = resolved.get();
        return text.back() == '/' ? text : text + '/';
    }
    // Not there yet: resolve what is, and keep the rest as given.
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos)
        return "/";
    const std::size_t slash = path.find_last_of('/', end);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string last = path.substr(start, end + 1 - start);
    // A bare name lies in the working folder. The test for "." ends the recursion when the working
    // folder itself cannot be resolved.
    if (slash == std::string::npos)
        return path == "." ? path + '/' : ComparablePath(".") + last + '/';
    return ComparablePath(slash == 0 ? "/" : path.substr(0, slash)) + last + '/';
}

}  // namespace synthese::folder
