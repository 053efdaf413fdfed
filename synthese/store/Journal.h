#pragma once

#include "synthese/model/Changes.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// historique.csv, the journal of changes: one line per change, appended run
// after run, in the report's CSV conventions. A month's lines leave it, as
// they are, for historique-AAAA-MM.csv once the whole month is older than the
// days the report shows, so that what each run reads and copies stays the
// size of those days; a month's file is written once and never again.
namespace synthese::journal {

inline constexpr std::string_view FileName = "historique.csv";

// The file a month's lines leave for ("historique-2026-05.csv"), or when an
// earlier run wrote that one already (a line dated long ago came late),
// the copy-th of its kind ("historique-2026-05-2.csv").
std::string MonthFileName(std::string_view month, int copy = 1);

// Where the lines of a month ("AAAA-MM") that leave the journal are written;
// asked once per line, the header is its own to write.
using MonthFile = std::function<std::ostream&(const std::string& month)>;

// The header line, with its end.
std::string Header();

// Appends a change's line.
void AppendChange(std::string& out, const Change& change);

// Copies an earlier journal to out as it is (ending it with a line end if its
// last line lacks one) and gives its changes dated from since on. False, with
// nothing copied, when its header is not the journal's. The lines of the
// months before since's go to month(their month) instead, in the same order
// and byte for byte; a line that is no change (one added by hand, the rest of
// a name on two lines) goes with the line before it.
bool CopyEarlier(std::istream& in, std::ostream& out, std::string_view since, std::vector<Change>& earlier,
                 const MonthFile& month);

}  // namespace synthese::journal
