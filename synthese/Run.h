#pragma once

#include "synthese/model/Synthesis.h"

#include <cstdint>
#include <string>

namespace synthese {

struct Request {
    std::string inventoryFolder;
    std::string reportFolder;
    int oldAfterDays = 30;
    std::int64_t now = 0;  // seconds since 1970 (UTC)
};

// Reads every inventory of the folder and writes the report: inventaire.csv,
// programmes.csv, postes.csv and synthese.html, with the memory of each
// computer's last inventory and the journal of changes, created side by side
// and moved into place together at the end. Unreadable inventories are part of the
// result; a folder that cannot be listed or a report that cannot be written
// raises Exception, leaving the earlier report as it was.
Synthesis RunSynthesis(const Request& request);

}  // namespace synthese
