#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <vector>

namespace synthese {

// The page's "Postes" section: the computers' table, which the script sorts
// by any column and filters by name, state and date; each computer opens onto
// its programs with their versions, then onto what each detail adds.
// computerNames: the computers' names, already escaped.
void WriteComputersSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames,
                           const std::vector<ComputerDetail>& details);

// A computer's programs for the page's script: their indices, ascending, each
// as its distance from the one before (the first from -1) in base 36, joined
// by spaces. Most computers share the widespread programs listed first, so the
// distances stay short: a list costs about two bytes a program.
std::string ProgramListAttribute(const std::vector<std::uint32_t>& programs);

}  // namespace synthese
