#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <vector>

namespace synthese {

// The page's "Conformité" section: each rule with its count and the computers
// that deviate from it, or that could not be checked.
// computerNames: the computers' names, already escaped.
void WriteConformitySection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames);

// In a computer's view: its deviations from the rules.
ComputerDetail ConformityComputerDetail(const Synthesis& synthesis);

}  // namespace synthese
