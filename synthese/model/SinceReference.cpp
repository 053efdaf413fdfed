/*
 * Works out what changed between an earlier day's report and the current synthesis. ReferenceFor
 * picks the report to compare with, StateOfReport reduces a synthesis to names, and
 * CompareWithReference sets the two states against each other and ties deviations that came or
 * went to the changes that explain them. ForNextRun packs the state and the reference, with the
 * new changes added, for the following run. AddChangesSinceReference has to come before
 * CompareWithReference, whose marks follow sinceLastReport index by index.
 */
#include "synthese/model/SinceReference.h"

#include "synthese/model/Rules.h"
#include "synthese/model/Title.h"
#include "common/text/Fold.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace synthese {

namespace {

// The year comes first and every part has a fixed width, so comparing two of these strings
// compares the days, in local time.
std::string Day(std::int64_t date)
{
    return FormatLocalTime(date, "%Y-%m-%d");
}

using DeviationKey = std::tuple<std::string, std::string, bool, std::string>;

// Only the computer's name is folded. The pattern is compared exactly, so rewording a rule makes
// its old deviations disappear and new ones appear.
DeviationKey KeyOf(const DeviationSeen& deviation)
{
    return {text::CaseFolded(deviation.computer), deviation.pattern, deviation.required, deviation.program};
}

std::set<std::string> Folded(const std::vector<std::string>& names)
{
    std::set<std::string> folded;
    for (const std::string& name : names)
        folded.insert(text::CaseFolded(name));
    return folded;
}

// States in which a deviation no longer found counts as cleared. In any other state its absence
// proves nothing.
bool Checkable(State state)
{
    return state == State::UpToDate || state == State::Old;
}

using ChangeKey = std::tuple<std::string, std::string, ChangeKind, std::string, std::string, std::string>;

ChangeKey KeyOf(const Change& change)
{
    return {change.date, change.computer, change.kind, change.program, change.before, change.after};
}

// Whether a change brought (gained) or took away (!gained) a program the deviation is about.
bool Concerns(const Change& change, const DeviationSeen& deviation, bool gained)
{
    // An update counts both ways: it takes away the version before and brings the version after.
    const bool update = change.kind == ChangeKind::Updated || change.kind == ChangeKind::Downgraded;
    if (!update && change.kind != (gained ? ChangeKind::Installed : ChangeKind::Removed))
        return false;
    const std::string& version = gained ? change.after : change.before;
    if (!deviation.required) {  // the forbidden program, by its name
        if (!update)
            return change.program == deviation.program;
        // An update names the title alone and keeps versions apart, so the deviation's display
        // name is split to compare: if it splits into "Foo" and "2.1", an update of "Foo" from 2.0
        // to 2.1 brought it.
        const TitleAndVersion parts = SplitTitle(deviation.program);
        return parts.title == change.program && parts.version == version;
    }
    // The pattern and the texts must go through the same fold, as PatternMatches itself compares
    // exact bytes. Title and whole name are both tried, since a pattern may name a version.
    const std::string pattern = text::Folded(deviation.pattern);
    const std::string title = update ? change.program : SplitTitle(change.program).title;
    return PatternMatches(pattern, text::Folded(title)) || PatternMatches(pattern, text::Folded(change.program));
}

}  // namespace

Reference ReferenceFor(const std::optional<PreviousReport>& previous, std::int64_t now)
{
    if (!previous)
        return {};
    // A report of an earlier day becomes the reference, with no changes yet. One of the same day
    // passes on its own reference: after runs on Monday, Tuesday morning and Tuesday afternoon,
    // the last still compares with Monday and keeps the morning's changes.
    if (Day(previous->date) < Day(now))
        return {true, previous->date, previous->state, {}};
    return previous->reference;
}

ReportState StateOfReport(const Synthesis& synthesis)
{
    ReportState state;
    for (const Computer& computer : synthesis.computers) {
        if (computer.state == State::Old)
            state.old.push_back(computer.name);
        else if (computer.state == State::Absent)
            state.absent.push_back(computer.name);
    }
    for (const Deviation& deviation : synthesis.deviations)
        if (deviation.kind != DeviationKind::Unverifiable) {
            // Indices become names here, since they do not hold in the next report. The program is
            // looked up only for a forbidden one, as a missing one has none to name.
            const bool required = deviation.kind == DeviationKind::Missing;
            state.deviations.push_back({synthesis.computers[deviation.computer].name,
                                        synthesis.rules[deviation.rule].pattern, required,
                                        required ? std::string() : synthesis.programs[deviation.program].name});
        }
    return state;
}

PreviousReport ForNextRun(const Synthesis& synthesis, Reference reference, const std::vector<Change>& found)
{
    std::vector<Change> chronological = found;
    // The sort is stable, so changes of the same date keep the order in which they were found.
    std::stable_sort(chronological.begin(), chronological.end(),
                     [](const Change& a, const Change& b) { return a.date < b.date; });
    reference.changes.insert(reference.changes.end(), chronological.begin(), chronological.end());
    return {synthesis.generated, synthesis.computers.size(), StateOfReport(synthesis), std::move(reference)};
}

void AddChangesSinceReference(ChangeHistory& changes, const std::vector<Change>& carried)
{
    if (carried.empty())
        return;
    // The earlier runs' changes are in the journal too: shown once, among those since the reference.
    std::map<ChangeKey, std::size_t> carriedCount;
    // Counted rather than just noted, so that each carried change removes one equal entry at most:
    // with two in the journal and one carried, one stays among the earlier ones.
    for (const Change& change : carried)
        ++carriedCount[KeyOf(change)];
    std::vector<Change> earlier;
    for (Change& change : changes.earlier) {
        const auto found = carriedCount.find(KeyOf(change));
        if (found != carriedCount.end() && found->second > 0)
            --found->second;
        else
            earlier.push_back(std::move(change));
    }
    changes.earlier = std::move(earlier);
    changes.sinceLastReport.insert(changes.sinceLastReport.end(), carried.begin(), carried.end());
    SortNewestFirst(changes.sinceLastReport);
}

SinceReference CompareWithReference(const Synthesis& synthesis, const Reference& reference)
{
    SinceReference since;
    since.known = reference.known;
    since.date = reference.date;
    // One mark for each change, empty until a deviation is tied to it. Reordering sinceLastReport
    // afterwards would put marks beside the wrong changes.
    since.marks.resize(synthesis.changes.sinceLastReport.size());
    const ReportState now = StateOfReport(synthesis);

    std::set<DeviationKey> before;
    for (const DeviationSeen& deviation : reference.state.deviations)
        before.insert(KeyOf(deviation));
    std::set<DeviationKey> after;
    for (const DeviationSeen& deviation : now.deviations) {
        after.insert(KeyOf(deviation));
        // With no reference, every current deviation counts as appeared.
        if (!reference.known || before.count(KeyOf(deviation)) == 0)
            since.appeared.push_back(deviation);
    }
    std::map<std::string, State> states;
    for (const Computer& computer : synthesis.computers)
        states.emplace(text::CaseFolded(computer.name), computer.state);
    for (const DeviationSeen& deviation : reference.state.deviations) {
        const auto state = states.find(text::CaseFolded(deviation.computer));
        // A deviation is cleared only if its computer is still listed and could be checked. One
        // whose file is away, or that is gone from the synthesis, clears nothing.
        if (after.count(KeyOf(deviation)) == 0 && state != states.end() && Checkable(state->second))
            since.disappeared.push_back(deviation);
    }

    const std::set<std::string> old = Folded(reference.state.old), absent = Folded(reference.state.absent);
    for (std::uint32_t c = 0; c < synthesis.computers.size(); ++c) {
        const Computer& computer = synthesis.computers[c];
        if (computer.state == State::Old && old.count(text::CaseFolded(computer.name)) == 0)
            since.becameOld.push_back(c);
        if (computer.state == State::Absent && absent.count(text::CaseFolded(computer.name)) == 0)
            since.becameAbsent.push_back(c);
    }
    // Without a reference there is nothing to explain, and the marks stay empty but keep their
    // number.
    if (!reference.known)
        return since;

    std::map<std::string, std::vector<std::size_t>> changesOf;
    for (std::size_t k = 0; k < since.marks.size(); ++k)
        changesOf[text::CaseFolded(synthesis.changes.sinceLastReport[k].computer)].push_back(k);
    const auto mark = [&](const std::vector<DeviationSeen>& deviations, bool appeared) {
        for (const DeviationSeen& deviation : deviations) {
            // A forbidden program came, or went; a required one went, or came.
            const bool gained = appeared != deviation.required;
            const auto found = changesOf.find(text::CaseFolded(deviation.computer));
            if (found == changesOf.end())
                continue;
            for (const std::size_t k : found->second) {
                const Change& change = synthesis.changes.sinceLastReport[k];
                // A new computer brings all its deviations at once, whatever the program, and
                // cannot have cleared one.
                const bool made = change.kind == ChangeKind::NewComputer ? appeared : Concerns(change, deviation, gained);
                if (!made)
                    continue;
                // One change can carry several deviations, joined by " ; ", and a deviation is
                // written on each change that concerns it.
                std::string& marks = since.marks[k];
                marks += (marks.empty() ? "" : " ; ") + std::string(appeared ? "écart apparu : " : "écart levé : ") +
                         DeviationWords(deviation);
            }
        }
    };
    mark(since.appeared, true);
    mark(since.disappeared, false);
    return since;
}

std::size_t CountNewSincePrevious(const Synthesis& synthesis, const std::optional<PreviousReport>& previous)
{
    // Measured against the last report of any day, not the reference: a deviation first seen this
    // morning still counts as appeared this afternoon, but no longer as new. With no previous
    // report the set is empty and all count.
    std::set<DeviationKey> before;
    if (previous)
        for (const DeviationSeen& deviation : previous->state.deviations)
            before.insert(KeyOf(deviation));
    std::size_t count = 0;
    for (const DeviationSeen& deviation : StateOfReport(synthesis).deviations)
        count += before.count(KeyOf(deviation)) == 0;
    return count;
}

std::string DeviationWords(const DeviationSeen& deviation)
{
    const std::string rule = "(règle « " + deviation.pattern + " »)";
    // A missing program has no display name to give, so the pattern alone tells what was expected.
    if (deviation.required)
        return "il manque un programme attendu " + rule;
    return deviation.program + " est interdit " + rule;
}

}  // namespace synthese
