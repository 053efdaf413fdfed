#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"


namespace synthese {

// The page's "Titres" section: the titles' table, which the script draws a
// page at a time from the data and filters by name and to those some computer
// is behind on; each title opens onto its versions newest first (each with its
// count and a link to its program's row, which lists its computers) and the
// computers behind on it. Without script, the most common titles are listed
// with their counts and versions, and a sentence names the file that holds
// them all.
void WriteTitlesSection(Page& page, const Synthesis& synthesis);

// The data members, for the titles the page carries: "retards" (flat:
// computer, title, index of its version, for each computer behind) and
// "titres": for each title, [name, computers, versions that carry one,
// computers behind, index of the newest version, [its versions the page
// carries, each [index, text, computers, its programs the page carries...]],
// all its versions]. From these the script also tells in a computer's view
// what it is behind on.
void WriteTitlesData(Page& page, const Synthesis& synthesis);

}  // namespace synthese
