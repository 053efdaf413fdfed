#pragma once

#include "synthese/model/Synthesis.h"

#include <string>

namespace synthese {

// The page's list of the files passed over, with their reasons; nothing when
// there is none, so a clean share's page is unchanged.
std::string PassedOverSection(const Synthesis& synthesis);

}  // namespace synthese
