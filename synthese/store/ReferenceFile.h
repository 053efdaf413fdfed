#pragma once

#include "common/errors/Exception.h"
#include "synthese/model/Reference.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// reference.csv: what the previous report leaves for the next run, so that a
// run tells what changed since the report of an earlier day (see
// model/Reference.h). In the report's CSV conventions, formula guard included:
// it lies in the report folder beside the others, where an administrator may
// open it in a spreadsheet, and Unguarded reads every field back exactly:
//
//   Reference des changements;version 1
//   Rapport;1781510400;299                      the previous report: its date, how many computers it counted
//   Reference;1781424000                        the report it compared with, when there was one
//   Ancien;rapport;PC-COMPTA                    a computer old in the report ("reference": in the one before)
//   Absent;reference;PC-PORTABLE-3
//   Ecart;rapport;PC-COMPTA;interdit;7-Zip 19.*;7-Zip 19.00 (x64)
//   Changement;2026-06-15 05:12;PC-COMPTA;installé;7-Zip 19.00 (x64);;19.00
namespace synthese::reference {

inline constexpr std::string_view FileName = "reference.csv";

// The file is not as Synthese writes it; carries the French reason.
class Damaged : public Exception {
public:
    using Exception::Exception;
};

// The previous report's, from the file at path; nothing when there is none.
// Raises Damaged when it is not as written, Exception when it cannot be read.
std::optional<PreviousReport> Read(const std::string& path);

// The previous report's account from the report folder's file; a damaged one
// gives nothing, and problem says why in French.
std::optional<PreviousReport> ReadPrevious(const std::string& reportFolder, std::string& problem);

// The file's whole text for this report.
void Write(std::ostream& out, const PreviousReport& report);

}  // namespace synthese::reference
