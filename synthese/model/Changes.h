#pragma once

#include "synthese/model/Title.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What changed on the computers between two reports: each computer's programs
// as the memory last knew them against those its newer inventory lists.
namespace synthese {

enum class ChangeKind { Installed, Removed, Updated, Downgraded, NewComputer, ComputerRemoved };

struct Change {
    std::string date;      // "AAAA-MM-JJ HH:MM", local time: the inventory's that showed it
    std::string computer;
    ChangeKind kind = ChangeKind::Installed;
    std::string program;   // the display name; for an update, the title
    std::string before;    // the version it had, if any
    std::string after;     // the version it has, if any
};

// How a display name splits into the program's title and its version.
using TitleSplitter = TitleAndVersion (*)(std::string_view displayName);

// The changes between a computer's earlier and current programs (display
// names, in any order; a name listed twice counts twice). A title that lost
// one version and gained another gives one update instead of the pair, or a
// downgrade when the new version is lower; where it lost and gained several,
// each lost version goes with the lowest gained one above it, then the rest
// pair in version order. Ordered by program, then kind.
std::vector<Change> CompareInventories(const std::string& computer, const std::string& date,
                                       std::vector<std::string> before, std::vector<std::string> after,
                                       TitleSplitter split);

// Past this many changes in one computer's inventory at once, the inventory
// was replaced rather than changed: the journal tells how many of each kind,
// not each one.
inline constexpr std::size_t MaxChangesListed = 1000;

// One computer's changes as the journal keeps them: as they are up to
// MaxChangesListed, or else one line per kind, its program "inventaire
// remplacé : N changements" (N counting that kind's).
std::vector<Change> SummarizedWhenReplaced(std::vector<Change> changes);

// What the report shows of the changes.
struct ChangeHistory {
    bool firstReport = false;          // there was no memory to compare with
    std::vector<std::string> problems;  // a memory or journal not as written: what was found and done, French
    std::vector<Change> sinceLastReport;  // found by this run, newest first
    std::vector<Change> earlier;          // from the journal, within the last days shown, newest first
    int days = 30;                        // how far back earlier goes
};

// How many changes of that kind this run found.
std::uint64_t CountSinceLastReport(const ChangeHistory& history, ChangeKind kind);

// One computer's changes, this run's first, then earlier ones, newest first.
std::vector<const Change*> ChangesOf(const ChangeHistory& history, std::string_view computer);

// The kind as the journal and the page spell it: "installé", "désinstallé",
// "mis à jour", "rétrogradé", "nouveau poste", "poste retiré".
std::string ChangeLabel(ChangeKind kind);
// The kind of a label; false when it is none.
bool ChangeKindOf(std::string_view label, ChangeKind& kind);

// Newest first; at equal dates by computer, program, kind.
void SortNewestFirst(std::vector<Change>& changes);

}  // namespace synthese
