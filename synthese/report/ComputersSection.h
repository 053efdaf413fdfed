#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/report/Page.h"

#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// The page's "Postes" section: the computers' table, which the script draws a
// page at a time from the data, sorts by any column and filters by name, state
// and date; each computer opens onto its programs with their versions, then
// onto what the other sections say of it. Without script, the computers that
// need a look (old, empty, unreadable) are listed with their state, and a
// sentence names the file that holds them all.
// computerNames: the computers' names, already escaped.
void WriteComputersSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames);

// The data members "etats" (each state's [label, class]) and "postes": for
// each computer in order, [name, inventory date, program lines (-1 when
// unreadable or absent), state (its index in "etats"), its programs as a
// ProgramListAttribute, days without inventory, and for an unreadable or
// absent one the reason, and for an absent one the display names of its
// programs at its last inventory].
void WriteComputersData(Page& page, const Synthesis& synthesis);

// A computer's programs for the page's script, about one byte each: their
// indices ascending, each as the gap from the one before (the first from -1,
// less one), written as one character of ProgramGapDigits when it is below 60,
// else as '.', the gap in base 36 and '.'. Most computers share the widespread
// programs listed first, so most gaps are small.
std::string ProgramListAttribute(const std::vector<std::uint32_t>& programs);
inline constexpr std::string_view ProgramGapDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";

}  // namespace synthese
