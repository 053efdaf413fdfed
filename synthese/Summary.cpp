/*
 * Sums a finished Synthesis up in one French line: totals first, then the computers in three
 * states, then the ambiguous lines. SummaryLine takes the numbers from the model, and Count groups
 * the digits and picks singular or plural.
 */
#include "synthese/Summary.h"

#include <algorithm>

namespace synthese {

namespace {

// Thousands set apart by a space, as French writes them.
std::string Grouped(std::uint64_t number)
{
    std::string digits = std::to_string(number);
    // Goes from right to left, so that a space put in does not shift the places still to come:
    // 1234567 becomes "1234 567", then "1 234 567".
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ' ');
    return digits;
}

// French puts 0 and 1 in the singular.
std::string Count(std::uint64_t number, const std::string& singular, const std::string& plural)
{
    return Grouped(number) + ' ' + (number < 2 ? singular : plural);
}

std::uint64_t CountIn(const Synthesis& synthesis, State state)
{
    // Walks all the computers at each call. One whose state SummaryLine does not ask for shows
    // only in the total.
    return static_cast<std::uint64_t>(std::count_if(synthesis.computers.begin(), synthesis.computers.end(),
                                                    [state](const Computer& c) { return c.state == state; }));
}

}  // namespace

std::string SummaryLine(const Synthesis& synthesis)
{
    return Count(synthesis.computers.size(), "poste", "postes") + ", " +
           Count(synthesis.programs.size(), "programme distinct", "programmes distincts") + ", " +
           Count(synthesis.lines, "ligne", "lignes") + " ; " +
           Count(CountIn(synthesis, State::Old), "ancien", "anciens") + ", " +
           Count(CountIn(synthesis, State::Empty), "vide", "vides") + ", " +
           Count(CountIn(synthesis, State::Unreadable), "illisible", "illisibles") + " ; " +
           Count(synthesis.ambiguous.size(), "ligne ambigu\xEB", "lignes ambigu\xEBs");
}

}  // namespace synthese
