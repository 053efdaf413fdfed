#pragma once

#include "synthese/model/Synthesis.h"

#include <cstdint>
#include <string>
#include <vector>

// The report's computers: which are listed, in what order, and in what state.
namespace synthese {

// The computer of an inventory file as listed, its date as the run takes it
// (model/Dates.h); up to date until its inventory is read.
Computer ListedComputer(std::string name, std::int64_t modified, std::int64_t now);

// A remembered computer whose file is not in the folder, not yet retired: its
// last inventory's date and programs, as the memory has them.
Computer AbsentComputer(std::string name, std::int64_t date, std::vector<std::string> programs);

// A listed computer's state once its inventory is read: unreadable (it has a
// reason), old (dated more than oldAfterDays before now), empty or up to date.
State StateOf(const Computer& computer, std::int64_t now, int oldAfterDays);

// Appends the listed computers (in NameLess order) and the absent ones to
// computers, all in NameLess order. Gives each listed computer's index there.
std::vector<std::uint32_t> ListInNameOrder(std::vector<Computer>& computers, std::vector<Computer> listed,
                                           std::vector<Computer> absent);

}  // namespace synthese
