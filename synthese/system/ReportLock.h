#pragma once

#include <cstdint>
#include <string>

namespace synthese::folder {

// One run at a time per report folder: the file "synthese.verrou" in the folder,
// held exclusively as long as this lives. The system lets go of it when the
// process ends however it ends, so a run that was killed never blocks the next.
// Waits up to waitMilliseconds for another run to finish, then raises
// ReportFolderBusy; any other failure to take it raises Exception.
class ReportLock {
public:
    ReportLock(const std::string& folder, unsigned waitMilliseconds);
    ~ReportLock();
    ReportLock(const ReportLock&) = delete;
    ReportLock& operator=(const ReportLock&) = delete;

    static constexpr const char* FileName = "synthese.verrou";

private:
    std::intptr_t handle_ = -1;
};

}  // namespace synthese::folder
