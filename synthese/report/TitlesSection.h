#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <vector>

namespace synthese {

// The page's "Titres" section: each title with its count, its versions newest
// first (each with its count and a link to its program's row, which lists its
// computers) and the computers behind on it, with a filter for those alone.
// computerNames: the computers' names, already escaped.
void WriteTitlesSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames);

// In a computer's view: the titles it is behind on, with its version and the newest.
ComputerDetail TitlesComputerDetail(const Synthesis& synthesis);

}  // namespace synthese
