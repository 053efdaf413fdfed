#pragma once

#include "synthese/model/Synthesis.h"

#include <ostream>

// The report's files on titles and rules, in the conventions of the other CSVs.
namespace synthese::csv {

// titres.csv: each title, most widespread first, with its number of computers,
// of versions, its newest version and the number of computers behind on it.
void WriteTitles(std::ostream& out, const Synthesis& synthesis);

// retards.csv: each computer behind on a title, with its highest version and
// the newest one, by title name, then by computer.
void WriteBehind(std::ostream& out, const Synthesis& synthesis);

// ecarts.csv: each deviation from the rules, by computer.
void WriteDeviations(std::ostream& out, const Synthesis& synthesis);

// How ecarts.csv and the page spell a deviation.
const std::string& DeviationLabel(DeviationKind kind);

}  // namespace synthese::csv
