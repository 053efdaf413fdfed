#pragma once

#include "synthese/model/Changes.h"
#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <ostream>

namespace synthese {

// The page's "Changements" section: what changed since the previous report,
// then earlier over the last days, newest first, each list with its filter;
// on the first report, says so; a memory or journal set aside, says why.
void WriteChangesSection(std::ostream& out, const ChangeHistory& history);

// In a computer's view: what changed on it, this run's changes first, then the
// earlier ones of the days shown, newest first.
ComputerDetail ChangesComputerDetail(const Synthesis& synthesis);

}  // namespace synthese
