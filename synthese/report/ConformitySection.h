#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <vector>

namespace synthese {

// The page's "Conformité" section: each rule with its counts; the computers
// that deviate from it, or that could not be checked, are drawn by the script
// when the rule is opened.
void WriteConformitySection(Page& page, const Synthesis& synthesis);

// The data members "regles" (the patterns) and "ecarts" (flat: computer, rule,
// kind (0 missing, 1 forbidden, 2 unverifiable), the forbidden program or -1,
// for each deviation, by computer), from which the script draws a rule's
// computers and a computer's deviations.
void WriteConformityData(Page& page, const Synthesis& synthesis);

}  // namespace synthese
