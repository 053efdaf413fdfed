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

// The data members "retards" (flat: computer, title, index of its version, for
// each computer behind) and "titres" (for each title, 0, or when some computer
// is behind on it, [name, [versions, newest first]]), from which the script
// tells in a computer's view what it is behind on.
void WriteTitlesData(Page& page, const Synthesis& synthesis);

}  // namespace synthese
