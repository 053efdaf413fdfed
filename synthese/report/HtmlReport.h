#pragma once

#include "synthese/model/Synthesis.h"

#include <ostream>

namespace synthese {

// synthese.html: one self-contained page (no external file, script or font)
// with the totals, a chart of the most widespread programs, the conformity to
// the rules, the titles and their versions, the programs with the computers
// that list them, the computers and the ambiguous lines. Every text from the
// inventories is escaped: it is shown as text, never taken as markup. All rows
// are in the page; its script filters, sorts and expands, and draws a
// computer's programs from the programs' rows when it is opened.
void WriteHtmlReport(std::ostream& out, const Synthesis& synthesis);

}  // namespace synthese
