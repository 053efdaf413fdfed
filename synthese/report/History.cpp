/*
 * Finds what changed since the previous run by comparing each computer's programs with the old
 * memory, and has the new memory written along the way. Read or Unusable comes for each computer
 * and takes its record from the old memory; Finish must come last, since the records still untaken
 * then count as removed computers. Damage found in the old memory ends the comparing but not the
 * run.
 */
#include "synthese/report/History.h"

#include "synthese/Messages.h"
#include "synthese/model/Synthesis.h"
#include "synthese/store/Journal.h"

#include <algorithm>

namespace synthese {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

}  // namespace

History::History(const std::string& reportFolder, std::int64_t now, int days, TitleSplitter split)
    : now_(now), split_(split), files_(reportFolder, now)
{
    history_.days = days;
    try {
        memory_.emplace(files_.EarlierMemory());
        compare_ = memory_->Exists();
        history_.firstReport = !compare_;
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
    }
}

void History::Forget(const std::string& reason)
{
    // memory_ and compare_ change together: the other methods dereference memory_ only while
    // compare_ is true.
    memory_.reset();
    compare_ = false;
    history_.sinceLastReport.clear();  // found against a memory that cannot be trusted
    const std::string aside = files_.SetAside(memory::FileName);
    history_.problems.push_back("La mémoire des inventaires (" + std::string(memory::FileName) +
                                ") n'est pas telle que Synthèse l'écrit (" + reason +
                                ") : elle est gardée sous " + aside +
                                " et une nouvelle mémoire commence avec ce rapport ; aucun changement "
                                "n'est relevé cette fois.");
}

// "PC.csv" and "PC.CSV" side by side are one computer's name twice: the first one counts.
bool History::FirstTime(const std::string& computer)
{
    return remembered_.insert(computer).second;
}

void History::Read(const std::string& computer, std::int64_t modified, std::vector<std::string> programs)
{
    if (!FirstTime(computer))
        return;
    if (compare_) {
        const std::string date = FormatLocalTime(modified);
        if (const memory::Record* record = memory_->Take(computer); !record) {
            // An unknown computer gives this one change; its programs are not listed as installed.
            history_.sinceLastReport.push_back({date, computer, ChangeKind::NewComputer, {}, {}, {}});
        } else if (record->date != modified) {
            try {
                // An unchanged file date is taken to mean unchanged programs, so only a different
                // date leads here. If the old list proves damaged, Forget drops memory_, and
                // record must not be used afterwards.
                auto changes = CompareInventories(computer, date, memory_->Programs(*record), programs, split_);
                std::move(changes.begin(), changes.end(), std::back_inserter(history_.sinceLastReport));
            } catch (const memory::Damaged& damage) {
                Forget(damage.Message());
            }
        }
    }
    files_.Remember(computer, modified, programs);
}

void History::Unusable(const std::string& computer)
{
    // FirstTime goes first so that the name is registered even when there is nothing to compare.
    if (!FirstTime(computer) || !compare_)
        return;
    const memory::Record* record = memory_->Take(computer);
    if (!record)
        return;
    try {
        // Kept with its old date, so a later readable inventory is compared with the last list
        // known.
        files_.Remember(computer, record->date, memory_->Programs(*record));
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
    }
}

ChangeHistory History::Finish()
{
    if (compare_)
        for (const std::string& computer : memory_->Untaken())
            history_.sinceLastReport.push_back(
                {FormatLocalTime(now_), computer, ChangeKind::ComputerRemoved, {}, {}, {}});
    memory_.reset();

    // A negative number of days counts as 0; 30 days go back 2,592,000 seconds.
    const std::string since = FormatLocalTime(now_ - std::max(history_.days, 0) * SecondsPerDay);
    if (!files_.StartJournal(since, history_.earlier)) {
        const std::string aside = files_.SetAside(journal::FileName);
        history_.problems.push_back("Le journal des changements (" + std::string(journal::FileName) +
                                    ") n'a pas l'en-tête que Synthèse écrit : il est gardé sous " + aside +
                                    " et un nouveau journal commence avec ce rapport.");
        history_.earlier.clear();
    }

    // The journal reads in the order things happened; the page shows the newest first.
    SortNewestFirst(history_.sinceLastReport);
    // A sorted copy, since the page keeps its own order; the stable sort leaves changes of the
    // same date as they stood.
    std::vector<Change> chronological = history_.sinceLastReport;
    std::stable_sort(chronological.begin(), chronological.end(),
                     [](const Change& a, const Change& b) { return a.date < b.date; });
    files_.AppendToJournal(chronological);
    SortNewestFirst(history_.earlier);
    return history_;
}

}  // namespace synthese
