#pragma once

#include "synthese/system/FileMoves.h"
#include "synthese/system/Folder.h"

#include <string>
#include <vector>

// Putting a finished report in place, all of it or none of it, in a report
// folder that this run holds alone (see folder::ReportLock).
namespace synthese {

struct Placement {
    std::string temporary;  // the finished file
    std::string final;      // where it goes
};

// This run's own names beside a report file: the new file while it is
// written, and the earlier one while the new one takes its place. Both carry a
// mark unique to the run, which a later run recognises.
std::string TemporaryName(const std::string& finalPath);
std::string AsideName(const std::string& finalPath);

// Sets every earlier file aside, then moves every new one into place. When any
// of these moves fails, the files already moved are put back as they were and
// Exception is raised with the reason: the earlier report stays whole. A move
// that meets a file in use is tried again for about two seconds. The earlier
// files are removed once all new ones are in place.
void Publish(const std::vector<Placement>& placements, folder::FileMoves& moves);

// What runs that were killed left among a report folder's entries: their
// temporary files are removed; their earlier files set aside are put back when
// the run was cut short while moving (one of their final files is missing),
// and removed otherwise. Silent: whatever cannot be tidied now will be later.
void TidyLeftovers(const std::string& folder, const std::vector<folder::Entry>& entries, folder::FileMoves& moves);

}  // namespace synthese
