/*
 * Turns two program lists of one computer into a list of changes, and prepares such changes for
 * the journal and the report. The comparison keeps only the names one side has in surplus, groups
 * them by title, then matches lost versions with gained ones so that an upgrade reads as one
 * change. Order matters there: titles with a loss go first and their gained versions are emptied,
 * so that what is left counts as installed. The remaining functions condense, count, look up,
 * label and order changes, and share no state beyond the data passed to them.
 */
#include "synthese/model/Changes.h"

#include "synthese/model/VersionOrder.h"
#include "common/text/Fold.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace synthese {

namespace {

// The names of a that b lacks, as many times as a has them more; both sorted.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> missing;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    return missing;
}

struct Versioned {
    std::string version;
    std::string name;
    // In version order, as people read versions; the text decides between spellings of one.
    bool operator<(const Versioned& other) const
    {
        return version != other.version ? VersionLess(version, other.version) : name < other.name;
    }
};

// The versioned names by title; the others go straight to changes as they are.
std::map<std::string, std::vector<Versioned>> ByTitle(const std::vector<std::string>& names, TitleSplitter split,
                                                       ChangeKind kind, const std::string& computer,
                                                       const std::string& date, std::vector<Change>& changes)
{
    std::map<std::string, std::vector<Versioned>> titles;
    for (const std::string& name : names) {
        TitleAndVersion parts = split(name);
        // A name without a version has nothing to pair on, so it becomes a change under its full
        // name and never reaches PairVersions.
        if (parts.version.empty())
            changes.push_back({date, computer, kind, name, {}, {}});
        else
            titles[std::move(parts.title)].push_back({std::move(parts.version), name});
    }
    return titles;
}

void Single(std::vector<Change>& changes, const std::string& computer, const std::string& date, ChangeKind kind,
            const Versioned& versioned)
{
    Change& change = changes.emplace_back(Change{date, computer, kind, versioned.name, {}, {}});
    (kind == ChangeKind::Removed ? change.before : change.after) = versioned.version;
}

int KindRank(ChangeKind kind)
{
    // The rank is the enumerator's position, so the declaration order of ChangeKind decides the
    // sort order. SummarizedWhenReplaced casts the rank back to a kind.
    return static_cast<int>(kind);
}

// One title's lost and gained versions, both ascending, as changes: each lost
// version paired with the lowest gained one above it, then what remains paired
// in order (a pair whose new version is lower is a downgrade), then the rest
// removed or installed.
void PairVersions(std::vector<Change>& changes, const std::string& computer, const std::string& date,
                  const std::string& title, const std::vector<Versioned>& gone, const std::vector<Versioned>& come)
{
    std::vector<bool> paired(come.size(), false);
    std::vector<std::size_t> lonely;  // lost versions with no gained one above
    for (std::size_t g = 0; g < gone.size(); ++g) {
        std::size_t c = 0;
        // As come ascends, the first free version above is also the lowest: losing 1.0 and 2.0
        // while gaining 1.5 and 3.0 gives 1.0 to 1.5 and 2.0 to 3.0. A gained version that
        // compares equal is not above, so it is left for the second pass.
        while (c < come.size() && (paired[c] || CompareVersions(come[c].version, gone[g].version) <= 0))
            ++c;
        if (c == come.size()) {
            lonely.push_back(g);
            continue;
        }
        paired[c] = true;
        changes.push_back({date, computer, ChangeKind::Updated, title, gone[g].version, come[c].version});
    }
    std::size_t c = 0;
    // c is not reset between lonely versions, because everything before it is already paired.
    // Losing 3.0 and gaining only 2.0 ends here as a downgrade; once c reaches the end, each
    // further lonely version is a removal.
    for (const std::size_t g : lonely) {
        while (c < come.size() && paired[c])
            ++c;
        if (c == come.size()) {
            Single(changes, computer, date, ChangeKind::Removed, gone[g]);
            continue;
        }
        paired[c] = true;
        // Only a strictly lower version is a downgrade; two spellings that compare equal give an
        // update.
        const bool lower = CompareVersions(come[c].version, gone[g].version) < 0;
        changes.push_back({date, computer, lower ? ChangeKind::Downgraded : ChangeKind::Updated, title,
                           gone[g].version, come[c].version});
    }
    for (c = 0; c < come.size(); ++c)
        if (!paired[c])
            Single(changes, computer, date, ChangeKind::Installed, come[c]);
}

}  // namespace

std::vector<Change> CompareInventories(const std::string& computer, const std::string& date,
                                       std::vector<std::string> before, std::vector<std::string> after,
                                       TitleSplitter split)
{
    // Missing walks both lists in step and needs them sorted. They are the function's own copies,
    // so the caller's order is untouched.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<Change> changes;
    auto removed = ByTitle(Missing(before, after), split, ChangeKind::Removed, computer, date, changes);
    auto installed = ByTitle(Missing(after, before), split, ChangeKind::Installed, computer, date, changes);

    for (auto& [title, gone] : removed) {
        // The names arrive in text order, where "App 10" comes before "App 9", while PairVersions
        // relies on ascending versions.
        std::sort(gone.begin(), gone.end());
        auto found = installed.find(title);
        std::vector<Versioned> none;
        std::vector<Versioned>& come = found == installed.end() ? none : found->second;
        std::sort(come.begin(), come.end());
        PairVersions(changes, computer, date, title, gone, come);
        // PairVersions has already reported every gained version of this title; left in place,
        // they would be reported again as installed by the loop below.
        come.clear();
    }
    for (const auto& [title, come] : installed)
        for (const Versioned& versioned : come)
            Single(changes, computer, date, ChangeKind::Installed, versioned);

    // Date and computer are the same in all these changes, so they take no part. Comparing the
    // versions last keeps the order reproducible when one title has several updates.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::forward_as_tuple(a.program, KindRank(a.kind), a.before, a.after) <
               std::forward_as_tuple(b.program, KindRank(b.kind), b.before, b.after);
    });
    return changes;
}

std::vector<Change> SummarizedWhenReplaced(std::vector<Change> changes)
{
    // Exactly 1000 changes are still listed one by one; the 1001st triggers the summary.
    if (changes.size() <= MaxChangesListed)
        return changes;
    // Keyed by rank, so the summary lines come out in kind order and a kind with no change gets no
    // line.
    std::map<int, std::uint64_t> counts;
    for (const Change& change : changes)
        ++counts[KindRank(change.kind)];
    std::vector<Change> summary;
    for (const auto& [rank, count] : counts) {
        std::string number = std::to_string(count);
        // Groups the digits by three from the right: 1234567 becomes "1234 567", then "1 234 567".
        // Inserting leftwards keeps the positions still to visit valid.
        for (std::size_t at = number.size(); at > 3; at -= 3)
            number.insert(at - 3, " ");
        // front() exists because the list is longer than the limit here. Its date and computer
        // stand for the whole list, which must therefore belong to one computer.
        summary.push_back({changes.front().date, changes.front().computer, static_cast<ChangeKind>(rank),
                           "inventaire remplacé : " + number + (count > 1 ? " changements" : " changement"),
                           {}, {}});
    }
    return summary;
}

std::uint64_t CountSinceLastReport(const ChangeHistory& history, ChangeKind kind)
{
    return static_cast<std::uint64_t>(std::count_if(history.sinceLastReport.begin(), history.sinceLastReport.end(),
                                                    [kind](const Change& change) { return change.kind == kind; }));
}

std::vector<const Change*> ChangesOf(const ChangeHistory& history, std::string_view computer)
{
    // The pointers refer to elements of history's own vectors, so they hold only while history
    // lives and those vectors are not changed.
    std::vector<const Change*> found;
    // Both names are case-folded, so a computer is found whatever the case its name was written
    // in.
    const std::string name = text::CaseFolded(computer);
    for (const auto* list : {&history.sinceLastReport, &history.earlier})
        for (const Change& change : *list)
            if (text::CaseFolded(change.computer) == name)
                found.push_back(&change);
    return found;
}

std::string ChangeLabel(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Installed: return "installé";
    case ChangeKind::Removed: return "désinstallé";
    case ChangeKind::Updated: return "mis à jour";
    case ChangeKind::Downgraded: return "rétrogradé";
    case ChangeKind::NewComputer: return "nouveau poste";
    case ChangeKind::ComputerRemoved: return "poste retiré";
    }
    // Reached only by a value outside the enumeration, which gets an empty label.
    return {};
}

bool ChangeKindOf(std::string_view label, ChangeKind& kind)
{
    // Matching against ChangeLabel keeps each spelling in one place, so reading and writing cannot
    // diverge. A new kind must be added to this list too, or its label is not recognised. On
    // failure, kind keeps its earlier value.
    for (const ChangeKind candidate : {ChangeKind::Installed, ChangeKind::Removed, ChangeKind::Updated,
                                       ChangeKind::Downgraded, ChangeKind::NewComputer, ChangeKind::ComputerRemoved})
        if (label == ChangeLabel(candidate)) {
            kind = candidate;
            return true;
        }
    return false;
}

void SortNewestFirst(std::vector<Change>& changes)
{
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        // The dates run from year to minute with fixed widths, so comparing them as text is
        // comparing them in time.
        if (a.date != b.date)
            return a.date > b.date;
        return std::forward_as_tuple(a.computer, a.program, KindRank(a.kind)) <
               std::forward_as_tuple(b.computer, b.program, KindRank(b.kind));
    });
}

}  // namespace synthese
