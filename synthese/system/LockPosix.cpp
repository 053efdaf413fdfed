#include "synthese/system/ReportLock.h"

#include "synthese/messages/Failures.h"
#include "synthese/messages/Messages.h"
#include "synthese/system/Folder.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace synthese::folder {

ReportLock::ReportLock(const std::string& folder, unsigned waitMilliseconds)
{
    const std::string path = Join(folder, FileName);
    int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0 && (errno == EROFS || errno == EACCES)) {
        const int refused = errno;
        file = open(path.c_str(), O_RDONLY | O_CLOEXEC);  // the lock holds as well; the writing will tell why it fails
        if (file < 0 && errno == ENOENT)
            errno = refused;  // no lock file yet, and none can be made: that is the cause, not a missing file
    }
    if (file < 0)
        throw Exception(messages::CannotLock(folder, messages::SystemReason(errno)));
    // flock belongs to this open file, and the kernel drops it with the last descriptor: at exit, or at a kill.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            close(file);
            throw Exception(messages::CannotLock(folder, messages::SystemReason(error)));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            close(file);
            throw ReportFolderBusy(messages::ReportFolderBusy(folder));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    handle_ = file;
}

ReportLock::~ReportLock()
{
    close(static_cast<int>(handle_));
}

}  // namespace synthese::folder
