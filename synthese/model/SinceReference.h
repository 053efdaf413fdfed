#pragma once

#include "synthese/model/Reference.h"
#include "synthese/model/Synthesis.h"

#include <optional>
#include <string>
#include <vector>

namespace synthese {

// The report this run compares with: the previous one when it was made on
// an earlier day (local time), else the one the previous report compared
// with, with the changes found since. None when there was no previous report.
Reference ReferenceFor(const std::optional<PreviousReport>& previous, std::int64_t now);

// What a report says of the computers that need a look, for the next runs.
ReportState StateOfReport(const Synthesis& synthesis);

// What this report leaves for the next run: its own state, and the reference
// with every change found since, oldest first.
PreviousReport ForNextRun(const Synthesis& synthesis, Reference reference, const std::vector<Change>& found);

// The changes since the reference: those found by the runs after it, then
// this run's, newest first; the earlier list loses those it holds twice.
void AddChangesSinceReference(ChangeHistory& changes, const std::vector<Change>& carried);

// What came and went since the reference among the deviations and the
// computers that need a look; and each change since then marked with the
// deviations it made or cleared. A computer that cannot be checked now
// (absent, retired, unreadable or empty) clears none of its deviations.
SinceReference CompareWithReference(const Synthesis& synthesis, const Reference& reference);

// How many of this report's deviations the previous report, of whatever day, did not have: the
// ones an alarm tells once. With no previous report to go by (the first run, or reference.csv
// missing or damaged), every one: an alarm that cannot be sure tells rather than keeps quiet.
std::size_t CountNewSincePrevious(const Synthesis& synthesis, const std::optional<PreviousReport>& previous);

// A deviation in words a person reads: "7-Zip 19.00 (x64) est interdit
// (règle « 7-Zip 19.* »)", "il manque un programme attendu (règle « Antivirus* »)".
std::string DeviationWords(const DeviationSeen& deviation);

}  // namespace synthese
