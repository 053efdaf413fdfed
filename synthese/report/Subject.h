#pragma once

#include "synthese/model/Synthesis.h"

#include <ostream>
#include <string>

namespace synthese {

// objet.txt: the digest's subject for a mail, one line (UTF-8, CR LF), the
// report's date and the counts that say whether to open it, e.g. "Synthèse
// des inventaires du 2026-12-18 : 3 changements, 2 écarts dont 1 nouveau,
// 1 poste silencieux". The changes are those the digest lists (retirements
// apart); the deviations are those standing, said only with rules; a silent
// computer is old or absent. The mailer adds the server's name.
std::string SubjectLine(const Synthesis& synthesis);
void WriteSubject(std::ostream& out, const Synthesis& synthesis);

}  // namespace synthese
