#include "synthese/report/ReportAssets.h"

namespace synthese {

namespace {

// Each begins on the line after its element's opening tag, so that the page's source
// reads as the file does; the hashes of the page's security policy cover that line end.
// The files are ASCII: French letters are written as escapes.
constexpr char style[] = {'\n',
#include "report.css.inc"
};

// Draws the large lists (computers, programs, titles, changes) a page at a time from
// the data the page holds once, and a program's, a rule's or a computer's
// details when they are opened; filters a list as one types (accents and case
// ignored, every word must match) and by the other conditions beside it, over
// all its items; sorts the computers; opens what the chart, a tile, a link or
// an address points at. Texts go in as text, never as markup.
constexpr char script[] = {'\n',
#include "report.js.inc"
};

}  // namespace

const std::string_view ReportStyle(style, sizeof style);
const std::string_view ReportScript(script, sizeof script);

}  // namespace synthese
