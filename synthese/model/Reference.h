#pragma once

#include "synthese/model/Changes.h"

#include <cstdint>
#include <string>
#include <vector>

// What the report of an earlier day said, so that a run tells what changed
// since the administrator last looked: the changes, and what came or went
// among the deviations and the computers that need a look. A run by hand the
// same day adds to that day's list instead of starting it afresh.
namespace synthese {

// A deviation as a report saw it, by names: indices do not last from one report to the next.
struct DeviationSeen {
    std::string computer;
    std::string pattern;  // the rule's
    bool required = true;  // missing from the computer; else a forbidden program it has
    std::string program;   // the forbidden program's display name
};

// What one report said of the computers that need a look.
struct ReportState {
    std::vector<std::string> old;     // computers whose inventory was old
    std::vector<std::string> absent;  // remembered computers whose file was away
    std::vector<DeviationSeen> deviations;  // missing and forbidden ones
};

// The report of an earlier day that a run compares with.
struct Reference {
    bool known = false;      // false: no report of an earlier day to go by
    std::int64_t date = 0;   // when it was made, seconds since 1970 (UTC)
    ReportState state;
    std::vector<Change> changes;  // found by the runs since it, in the order found
};

// What a report leaves for the next run.
struct PreviousReport {
    std::int64_t date = 0;
    std::uint64_t computers = 0;  // how many it counted
    ReportState state;            // its own
    Reference reference;          // the one it compared with, its changes up to and with its own
};

// What changed since the reference, beyond the changes themselves.
struct SinceReference {
    bool known = false;
    std::int64_t date = 0;
    std::vector<DeviationSeen> appeared, disappeared;
    std::vector<std::uint32_t> becameOld, becameAbsent;  // indices into Synthesis::computers
    // For each change since the reference, in the order shown: the deviations it made or cleared, in words.
    std::vector<std::string> marks;
    // Deviations the previous report (of any day) did not have; every one when there was none.
    std::size_t newSincePrevious = 0;
};

}  // namespace synthese
