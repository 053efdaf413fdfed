/*
 * Builds the entries for computers with and without an inventory file, decides the state of those
 * that were read, and merges both groups into one list by name. A listed computer starts as up to
 * date, and StateOf is meant for it once its reason and line count are filled in.
 */
#include "synthese/model/ComputerList.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Dates.h"
#include "synthese/model/NameOrder.h"

#include <algorithm>

namespace synthese {

Computer ListedComputer(std::string name, std::int64_t modified, std::int64_t now)
{
    Computer computer{std::move(name), modified, State::UpToDate, {}, 0, false, {}};
    // A date ahead of the run is replaced by now and flagged, so it cannot count as old.
    if (InTheFuture(modified, now)) {
        computer.modified = now;
        computer.futureDate = true;
    }
    return computer;
}

Computer AbsentComputer(std::string name, std::int64_t date, std::vector<std::string> programs)
{
    return {std::move(name), date, State::Absent, messages::FileNotInFolder, 0, false, std::move(programs)};
}

State StateOf(const Computer& computer, std::int64_t now, int oldAfterDays)
{
    // The first match wins: an unreadable inventory stays unreadable however old, and an old empty
    // one is old. An absent computer also carries a reason, so it would come out as unreadable
    // here.
    if (!computer.reason.empty())
        return State::Unreadable;
    if (computer.modified < DaysBefore(now, oldAfterDays))
        return State::Old;
    return computer.programLines == 0 ? State::Empty : State::UpToDate;
}

std::vector<std::uint32_t> ListInNameOrder(std::vector<Computer>& computers, std::vector<Computer> listed,
                                           std::vector<Computer> absent)
{
    std::sort(absent.begin(), absent.end(), [](const Computer& a, const Computer& b) { return NameLess(a.name, b.name); });
    std::vector<std::uint32_t> indices;
    std::size_t next = 0;
    for (Computer& computer : listed) {
        // A merge of two sorted lists; at equal names the listed computer goes first.
        for (; next < absent.size() && NameLess(absent[next].name, computer.name); ++next)
            computers.push_back(std::move(absent[next]));
        indices.push_back(static_cast<std::uint32_t>(computers.size()));
        computers.push_back(std::move(computer));
    }
    for (; next < absent.size(); ++next)
        computers.push_back(std::move(absent[next]));
    return indices;
}

}  // namespace synthese
