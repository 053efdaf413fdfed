#pragma once

#include "synthese/Options.h"
#include "synthese/model/Synthesis.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace synthese {

struct Request {
    std::string inventoryFolder;
    std::string reportFolder;
    std::int64_t now = 0;  // seconds since 1970 (UTC)
    Options options;  // as the command line set them, defaults elsewhere
    std::vector<Rule> rules;  // what every computer must have or must not
    // Told how many inventories of how many are read: 0 at the start, then after each one.
    std::function<void(std::size_t read, std::size_t total)> onRead;
    unsigned lockWaitMilliseconds = 5000;  // how long to wait for another run in the report folder
};

// Reads every inventory of the folder and writes the report: the files of
// ReportFiles (report/ReportFiles.h), with the memory of each computer's last
// inventory and the journal of changes, created side by side and moved into
// place together at the end, all or none. One run at a time per report folder,
// which is neither created nor touched when the inventory folder cannot be
// listed. Unreadable inventories and files passed over are part of the result.
// Raises FoldersOverlap when one folder is or holds the other, ReportFolderBusy
// when another run holds the report folder, and Exception when the folder
// cannot be listed or the report not written; the earlier report then stays as
// it was.
Synthesis RunSynthesis(const Request& request);

}  // namespace synthese
