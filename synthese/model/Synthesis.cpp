/*
 * Answers small questions about a finished synthesis without changing it, and gives times, states
 * and computer details the spelling that people read.
 */
#include "synthese/model/Synthesis.h"

#include "synthese/model/Dates.h"

#include <algorithm>
#include <ctime>

namespace synthese {

std::uint64_t CountInState(const Synthesis& synthesis, State state)
{
    return static_cast<std::uint64_t>(std::count_if(synthesis.computers.begin(), synthesis.computers.end(),
                                                    [state](const Computer& c) { return c.state == state; }));
}

std::uint64_t CountAmbiguousLines(const Synthesis& synthesis)
{
    // Summed, not the size of the list: two entries with 1 and 3 occurrences stand for 4 lines.
    std::uint64_t count = 0;
    for (const AmbiguousLine& line : synthesis.ambiguous)
        count += line.occurrences;
    return count;
}

std::string FormatLocalTime(std::int64_t secondsSince1970, const char* format)
{
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes its arguments in the reverse order; both fill the caller's own
    // tm, not a shared one.
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    // The default format needs 16 characters. A result that does not fit with its final NUL makes
    // strftime return 0, hence an empty string.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::int64_t DaysWithoutInventory(const Computer& computer, std::int64_t generated)
{
    // Whole spans from instant to instant, not calendar dates: 47 hours give 1.
    return generated > computer.modified ? (generated - computer.modified) / SecondsPerDay : 0;
}

std::string ComputerDetail(const Computer& computer)
{
    if (!computer.futureDate)
        return computer.reason;
    return computer.reason.empty() ? "date dans le futur" : computer.reason + " ; date dans le futur";
}

std::string StateLabel(State state)
{
    switch (state) {
    case State::UpToDate: return "à jour";
    case State::Old: return "ancien";
    case State::Empty: return "vide";
    case State::Unreadable: return "illisible";
    case State::Absent: return "absent";
    }
    // Reached only by a value outside the enum.
    return {};
}

}  // namespace synthese
