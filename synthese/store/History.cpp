/*
 * Carries out one run's comparison between the inventories and the earlier memory. The constructor
 * opens that memory; JournalAndRemember, KeepEarlier and KeepAbsentOrRetire then take a computer's
 * record from it, collect changes in history_ and pass records on to the new memory. Damage found
 * on the way drops the earlier memory through Forget, after which computers are remembered without
 * being compared. Finish comes last and builds the journal from the changes collected.
 */
#include "synthese/store/History.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Dates.h"
#include "synthese/model/Synthesis.h"
#include "synthese/store/Journal.h"
#include "common/text/Fold.h"

#include <algorithm>

namespace synthese {

History::History(const std::string& reportFolder, std::int64_t now, int retireAfterDays, int changesDays,
                 TitleSplitter split)
    : now_(now), retireAfterDays_(retireAfterDays), split_(split), files_(reportFolder, now)
{
    history_.days = changesDays;
    // Only damage is recovered from here. A memory that is there but cannot be opened raises
    // another exception, which leaves the constructor.
    try {
        memory_.emplace(files_.EarlierMemory());
        compare_ = memory_->Exists();
        history_.firstReport = !compare_;
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
    }
}

// Destroys the reader and with it every Record it handed out, so a caller must not touch its
// Record pointer afterwards. remembered_ stays, since the computers already written to the new
// memory are still in it.
void History::Forget(const std::string& reason)
{
    memory_.reset();
    compare_ = false;
    history_.sinceLastReport.clear();  // found against a memory that cannot be trusted
    const std::string aside = files_.SetAside(memory::FileName);
    history_.problems.push_back(messages::DamagedMemoryKeptAside(memory::FileName, reason, aside));
}

// One computer under two spellings ("PC.csv" and "PC.CSV") is remembered once: the first one counts.
bool History::FirstTime(const std::string& computer)
{
    // Asks and records in one step: a second call for the same computer gives false, so each path
    // calls it once.
    return remembered_.insert(text::CaseFolded(computer)).second;
}

bool History::Follows(const std::string& computer) const
{
    return compare_ && memory_->SpellsSo(computer);
}

std::size_t History::RememberedCount() const
{
    return memory_ ? memory_->Size() : 0;
}

std::vector<std::string> History::Missing(const std::vector<std::string>& present) const
{
    if (!compare_)
        return {};
    std::unordered_set<std::string> there;
    for (const std::string& computer : present)
        there.insert(text::CaseFolded(computer));
    std::vector<std::string> missing;
    for (const std::string& computer : memory_->Untaken())
        if (there.count(text::CaseFolded(computer)) == 0)
            missing.push_back(computer);
    return missing;
}

std::optional<History::Remembered> History::KeepAbsentOrRetire(const std::string& computer)
{
    if (!compare_ || !FirstTime(computer))
        return std::nullopt;
    const memory::Record* record = memory_->Take(computer);
    if (!record)
        return std::nullopt;
    // A date in the future, remembered before the run's time stood for such
    // dates, would keep the computer absent for ever.
    const std::int64_t date = AsTheRunDatesIt(record->date, now_);
    // Strictly before: a date equal to the limit still counts as absent. A retired computer's
    // change is dated from this run, not from its last inventory.
    if (date < DaysBefore(now_, retireAfterDays_)) {
        history_.sinceLastReport.push_back(
            {FormatLocalTime(now_), record->computer, ChangeKind::ComputerRemoved, {}, {}, {}});
        return std::nullopt;
    }
    Remembered remembered{date, {}};
    try {
        // Read before anything is written, so damage found here leaves no partial record in the
        // new memory.
        remembered.programs = memory_->Programs(*record);
        files_.Remember(record->computer, date, remembered.programs);
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
        return std::nullopt;
    }
    return remembered;
}

void History::JournalAndRemember(const std::string& computer, std::int64_t modified, const ProgramList& programs,
                                 std::string_view formed)
{
    if (!FirstTime(computer))
        return;
    // Without an earlier memory nothing is journalled; otherwise a first run would list every
    // computer as new.
    if (compare_) {
        if (const memory::Record* record = memory_->Take(computer); !record) {
            history_.sinceLastReport.push_back(
                {FormatLocalTime(modified), computer, ChangeKind::NewComputer, {}, {}, {}});
        } else {
            // The date alone cannot tell: a file rewritten within the second, or
            // given its old date back, holds other programs under the same one.
            try {
                // The date is compared first because it costs nothing, while Holds reads the file.
                if (record->date == modified && memory_->Holds(*record, memory::ProgramLines(formed))) {
                    files_.Remember(formed);
                    return;
                }
                auto changes = SummarizedWhenReplaced(CompareInventories(
                    computer, FormatLocalTime(modified), memory_->Programs(*record), programs.Names(), split_));
                std::move(changes.begin(), changes.end(), std::back_inserter(history_.sinceLastReport));
            } catch (const memory::Damaged& damage) {
                // Control goes on to the Remember below: the new record is kept even when the old
                // one could not be read.
                Forget(damage.Message());
            }
        }
    }
    files_.Remember(formed);
}

void History::KeepEarlier(const std::string& computer)
{
    // FirstTime runs even when there is nothing to compare with, so a later file naming the same
    // computer is ignored in that case too.
    if (!FirstTime(computer) || !compare_)
        return;
    const memory::Record* record = memory_->Take(computer);
    if (!record)
        return;
    try {
        // The earlier date is kept, so the next run compares with the last inventory that was
        // read.
        files_.Remember(computer, record->date, memory_->Programs(*record));
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
    }
}

ChangeHistory History::Finish()
{
    // Closes the earlier memory's file before the new one is published. compare_ is left as it
    // was, so Follows, Missing and the per-computer methods must not be called from here on.
    memory_.reset();

    const std::string since = FormatLocalTime(DaysBefore(now_, history_.days));
    if (!files_.StartJournal(since, history_.earlier)) {
        const std::string aside = files_.SetAside(journal::FileName);
        history_.problems.push_back(messages::UnknownJournalKeptAside(journal::FileName, aside));
        history_.earlier.clear();
    }

    // The journal reads in the order things happened; the page shows the newest first.
    SortNewestFirst(history_.sinceLastReport);
    std::vector<Change> chronological = history_.sinceLastReport;
    // Dates compare as text because they begin with the year. Being stable, the sort keeps changes
    // of the same date in the order they had.
    std::stable_sort(chronological.begin(), chronological.end(),
                     [](const Change& a, const Change& b) { return a.date < b.date; });
    files_.AppendToJournal(chronological);
    SortNewestFirst(history_.earlier);
    return history_;
}

}  // namespace synthese
