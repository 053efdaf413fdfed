#pragma once

#include "synthese/model/Changes.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// historique.csv, the journal of changes: one line per change, appended run
// after run and never rewritten, in the report's CSV conventions.
namespace synthese::journal {

inline constexpr std::string_view FileName = "historique.csv";

// The header line, with its end.
std::string Header();

// Appends a change's line.
void AppendChange(std::string& out, const Change& change);

// Copies an earlier journal to out as it is (ending it with a line end if its
// last line lacks one) and gives its changes dated from since on. False, with
// nothing copied, when its header is not the journal's.
bool CopyEarlier(std::istream& in, std::ostream& out, std::string_view since, std::vector<Change>& earlier);

}  // namespace synthese::journal
