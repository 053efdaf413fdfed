#include "synthese/system/PagePipe.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace synthese::folder {

namespace {

// As large as a write block, so that most take one pass; the system may refuse, then it is smaller.
constexpr int PipeBytes = 1 << 20;

// What the system answers when this file or this process cannot splice at all.
bool Unsupported(int code)
{
    return code == EINVAL || code == ENOSYS || code == EPERM || code == EOPNOTSUPP;
}

}  // namespace

bool PagePipe::Open()
{
    if (ends_[0] >= 0)
        return true;
    if (unusable_ || pipe2(ends_, O_CLOEXEC) != 0) {
        unusable_ = true;
        return false;
    }
    fcntl(ends_[1], F_SETPIPE_SZ, PipeBytes);
    return true;
}

void PagePipe::Close()
{
    for (int& end : ends_) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

SystemCode PagePipe::GiveUp()
{
    Close();
    unusable_ = true;
    return Success;
}

SystemCode PagePipe::Write(int file, const char* data, std::size_t size, std::size_t& written)
{
    written = 0;
    while (written < size && Open()) {
        iovec lent{const_cast<char*>(data + written), size - written};
        const ssize_t inPipe = vmsplice(ends_[1], &lent, 1, 0);
        if (inPipe < 0 && errno == EINTR)
            continue;
        if (inPipe <= 0)  // the pipe is empty: the caller writes the rest
            return GiveUp();
        // Emptied whole before the next lending, so that no page stays lent once this returns.
        for (ssize_t moved = 0; moved < inPipe;) {
            const ssize_t step = splice(ends_[0], nullptr, file, nullptr, static_cast<std::size_t>(inPipe - moved), 0);
            if (step > 0) {
                moved += step;
                written += static_cast<std::size_t>(step);
                continue;
            }
            if (step < 0 && errno == EINTR)
                continue;
            const int code = step < 0 ? errno : 0;
            if (code != 0 && !Unsupported(code)) {
                Close();
                return static_cast<SystemCode>(code);
            }
            return GiveUp();  // what the pipe still held goes with it: the caller has those bytes
        }
    }
    return Success;
}

}  // namespace synthese::folder
