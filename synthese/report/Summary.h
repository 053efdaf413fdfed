#pragma once

#include "synthese/model/Synthesis.h"

#include <string>

namespace synthese {

// The run's one line for standard output (no line end), e.g.
// "12 postes, 340 programmes distincts, 3 812 lignes ; 2 anciens, 1 vide,
// 1 illisible ; 3 lignes ambiguës ; 0 fichier écarté", and with rules " ; 4 écarts".
std::string SummaryLine(const Synthesis& synthesis);

}  // namespace synthese
