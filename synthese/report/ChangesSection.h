#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <cstddef>

namespace synthese {

// How many changes of each list the page carries, newest first: a morning
// after a mass update may bring hundreds of thousands, which would swamp the
// page; historique.csv holds them all.
inline constexpr std::size_t ChangesShown = 500;

// The page's "Changements" section: how many changed since the previous
// report, then earlier over the last days, each list drawn by the script from
// the data with its filter; on the first report, says so; a memory or journal
// set aside, says why.
void WriteChangesSection(Page& page, const ChangeHistory& history, const SinceReference& since);

// The data members "genres" (each kind's [label, class]), "changements" ([the
// newest ChangesShown since the previous report, the newest ChangesShown
// earlier], each change [date, computer, kind, program, version before,
// version after, and for one since the reference report that made or cleared
// a deviation, the words that say so]) and "changementsEnTout" (how many each
// list holds).
void WriteChangesData(Page& page, const ChangeHistory& history, const SinceReference& since);

}  // namespace synthese
