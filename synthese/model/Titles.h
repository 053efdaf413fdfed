#pragma once

#include "synthese/model/Synthesis.h"

namespace synthese {

// Groups the synthesis's programs by title (see Title.h) into its titles:
// each with its versions, newest first, and the computers behind on it, whose
// highest version is below the newest release seen anywhere (the newest
// pre-release when no computer has a release). A computer that has the
// title only without a version cannot be told behind. Needs the programs
// finished (Consolidation::Finish).
void GatherTitles(Synthesis& synthesis);

// How many versions of the title carry a version.
std::size_t CountVersions(const Title& title);

}  // namespace synthese
