#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <vector>

namespace synthese {

// The page's ambiguous lines, one row for each distinct line with where it
// stands: a program whose name holds a ';' is listed by every computer that
// has it, and one row per computer would make the page grow with the fleet.
void WriteAmbiguousSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames);

}  // namespace synthese
