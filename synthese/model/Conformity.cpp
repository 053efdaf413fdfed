/*
 * Checks each computer against each rule and records the deviations in the synthesis. Rules and
 * program names are folded before matching, and programs lead to computers through the indices
 * each program holds. The computers, their states and the programs must therefore be complete
 * before the check runs.
 */
#include "synthese/model/Conformity.h"

#include "synthese/model/Rules.h"
#include "synthese/model/Title.h"
#include "common/text/Fold.h"

#include <algorithm>
#include <tuple>

namespace synthese {

namespace {

bool Verifiable(const Computer& computer)
{
    return computer.reason.empty() && computer.programLines > 0;
}

// The programs a rule's pattern matches, ascending.
std::vector<std::uint32_t> MatchingPrograms(const std::string& pattern, const std::vector<std::string>& titles,
                                            const std::vector<std::string>& names)
{
    const Pattern folded(text::Folded(pattern));
    std::vector<std::uint32_t> programs;
    // A pattern may match the title alone or the full name with its version. The second test is
    // skipped when both are the same text.
    for (std::uint32_t p = 0; p < titles.size(); ++p)
        if (folded.Matches(titles[p]) || (names[p] != titles[p] && folded.Matches(names[p])))
            programs.push_back(p);
    return programs;
}

}  // namespace

void CheckConformity(Synthesis& synthesis)
{
    // Cleared before the early return, so a synthesis without rules keeps no deviations from an
    // earlier check.
    synthesis.deviations.clear();
    if (synthesis.rules.empty())
        return;
    std::vector<std::string> titles, names;
    for (const Program& program : synthesis.programs) {
        names.push_back(text::Folded(program.name));
        titles.push_back(text::Folded(SplitTitle(program.name).title));
    }

    std::vector<Deviation>& deviations = synthesis.deviations;
    std::vector<bool> has(synthesis.computers.size());
    for (std::uint32_t r = 0; r < synthesis.rules.size(); ++r) {
        const Rule& rule = synthesis.rules[r];
        const auto programs = MatchingPrograms(rule.pattern, titles, names);
        // The flags are reused from rule to rule; without this reset, a match for one rule would
        // hide a missing program for the next.
        std::fill(has.begin(), has.end(), false);
        for (const std::uint32_t p : programs)
            for (const std::uint32_t c : synthesis.programs[p].computers) {
                has[c] = true;
                // One deviation per matching program: a computer with two programs matching a
                // forbidden pattern gets two.
                if (!rule.required)
                    deviations.push_back({c, r, DeviationKind::Forbidden, p});
            }
        for (std::uint32_t c = 0; c < synthesis.computers.size(); ++c) {
            if (synthesis.computers[c].state == State::Absent)
                continue;  // no file to check: its programs left the counts
            // An unreadable or empty inventory proves nothing, so it is unverifiable for each
            // rule, required or forbidden, rather than missing the program. The program index 0 in
            // these two deviations is only a filler.
            if (!Verifiable(synthesis.computers[c]))
                deviations.push_back({c, r, DeviationKind::Unverifiable, 0});
            else if (rule.required && !has[c])
                deviations.push_back({c, r, DeviationKind::Missing, 0});
        }
    }
    std::sort(deviations.begin(), deviations.end(), [](const Deviation& a, const Deviation& b) {
        return std::tie(a.computer, a.rule, a.program) < std::tie(b.computer, b.rule, b.program);
    });
}

std::uint64_t CountDeviations(const Synthesis& synthesis)
{
    // Unverifiable entries stay in the list but are not counted, since they show no actual
    // departure from a rule.
    return static_cast<std::uint64_t>(std::count_if(
        synthesis.deviations.begin(), synthesis.deviations.end(),
        [](const Deviation& deviation) { return deviation.kind != DeviationKind::Unverifiable; }));
}

}  // namespace synthese
