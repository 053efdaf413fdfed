#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

namespace synthese {

// The page's list of the files passed over, with their reasons; nothing when
// there is none, so a clean share's page is unchanged.
void WritePassedOverSection(Page& page, const Synthesis& synthesis);

}  // namespace synthese
