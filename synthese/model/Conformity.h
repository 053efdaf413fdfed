#pragma once

#include "synthese/model/Synthesis.h"


namespace synthese {

// Checks every computer against the synthesis's rules and fills its
// deviations: a required title that no program of the computer matches is
// missing, each program matching a forbidden one is forbidden, and a
// computer with no program to look at (unreadable or empty inventory) is
// unverifiable on every rule, never missing. A pattern matches a program's
// title, or its whole display name, so that a version can be named.
void CheckConformity(Synthesis& synthesis);

// Deviations that are missing or forbidden programs.
std::uint64_t CountDeviations(const Synthesis& synthesis);

}  // namespace synthese
