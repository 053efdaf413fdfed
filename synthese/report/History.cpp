#include "synthese/report/History.h"

#include "synthese/Messages.h"
#include "synthese/model/Synthesis.h"
#include "synthese/report/Journal.h"
#include "synthese/system/Folder.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>

namespace synthese {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

// "AAAAMMJJ-HHMMSS" in local time, for a file name.
std::string FileStamp(std::int64_t secondsSince1970)
{
    return FormatLocalTime(secondsSince1970, "%Y%m%d-%H%M%S");
}

bool IsThere(const std::string& path)
{
    std::ifstream stream;
    folder::OpenForReading(stream, path);
    return stream.is_open();
}

}  // namespace

History::History(const std::string& reportFolder, std::int64_t now, int days, TitleSplitter split)
    : folder_(reportFolder), now_(now), split_(split), newMemory_(reportFolder, std::string(memory::FileName))
{
    history_.days = days;
    newMemory_.Stream() << memory::Header();
    try {
        memory_.emplace(folder::Join(folder_, std::string(memory::FileName)));
        compare_ = memory_->Exists();
        history_.firstReport = !compare_;
    } catch (const memory::Damaged& damage) {
        Forget(damage.Message());
    }
}

void History::Forget(const std::string& reason)
{
    memory_.reset();
    compare_ = false;
    history_.sinceLastReport.clear();  // found against a memory that cannot be trusted
    const std::string aside = SetAsideName(memory::FileName);
    setAside_.push_back(std::string(memory::FileName));
    setAside_.push_back(aside);
    history_.problems.push_back("La mémoire des inventaires (" + std::string(memory::FileName) +
                                ") n'est pas telle que Synthèse l'écrit (" + reason +
                                ") : elle est gardée sous " + aside +
                                " et une nouvelle mémoire commence avec ce rapport ; aucun changement "
                                "n'est relevé cette fois.");
}

std::string History::SetAsideName(std::string_view fileName) const
{
    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    const std::string base = std::string(stem) + "-endommage-" + FileStamp(now_);
    std::string name = base + ".csv";
    for (int copy = 2; IsThere(folder::Join(folder_, name)); ++copy)
        name = base + "-" + std::to_string(copy) + ".csv";
    return name;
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
            history_.sinceLastReport.push_back({date, computer, ChangeKind::NewComputer, {}, {}, {}});
        } else if (record->date != modified) {
            try {
                auto changes = CompareInventories(computer, date, memory_->Programs(*record), programs, split_);
                std::move(changes.begin(), changes.end(), std::back_inserter(history_.sinceLastReport));
            } catch (const memory::Damaged& damage) {
                Forget(damage.Message());
            }
        }
    }
    record_.clear();
    memory::AppendComputer(record_, computer, modified, programs);
    newMemory_.Stream() << record_;
}

void History::Unusable(const std::string& computer)
{
    if (!FirstTime(computer) || !compare_)
        return;
    const memory::Record* record = memory_->Take(computer);
    if (!record)
        return;
    try {
        record_.clear();
        memory::AppendComputer(record_, computer, record->date, memory_->Programs(*record));
        newMemory_.Stream() << record_;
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

    journal_.emplace(folder_, std::string(journal::FileName));
    std::ostream& out = journal_->Stream();
    const std::string earlierPath = folder::Join(folder_, std::string(journal::FileName));
    std::vector<char> buffer(1 << 16);
    std::ifstream earlier;
    earlier.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    errno = 0;
    folder::OpenForReading(earlier, earlierPath);
    if (!earlier.is_open() && errno != ENOENT)
        throw Exception("Journal des changements illisible : " + earlierPath + " (" +
                        messages::SystemReason(errno) + ")");
    const std::string since = FormatLocalTime(now_ - std::max(history_.days, 0) * SecondsPerDay);
    if (!earlier.is_open() || !journal::CopyEarlier(earlier, out, since, history_.earlier)) {
        if (earlier.is_open()) {
            const std::string aside = SetAsideName(journal::FileName);
            setAside_.push_back(std::string(journal::FileName));
            setAside_.push_back(aside);
            history_.problems.push_back("Le journal des changements (" + std::string(journal::FileName) +
                                        ") n'a pas l'en-tête que Synthèse écrit : il est gardé sous " +
                                        aside + " et un nouveau journal commence avec ce rapport.");
            history_.earlier.clear();
        }
        out << journal::Header();
    }
    if (earlier.bad())
        throw Exception("Journal des changements illisible : " + earlierPath);

    // The journal reads in the order things happened; the page shows the newest first.
    SortNewestFirst(history_.sinceLastReport);
    std::vector<Change> chronological = history_.sinceLastReport;
    std::stable_sort(chronological.begin(), chronological.end(),
                     [](const Change& a, const Change& b) { return a.date < b.date; });
    std::string line;
    for (const Change& change : chronological) {
        line.clear();
        journal::AppendChange(line, change);
        out << line;
    }
    SortNewestFirst(history_.earlier);
    return history_;
}

void History::KeepDamagedAside()
{
    for (std::size_t i = 0; i + 1 < setAside_.size(); i += 2)
        folder::Replace(folder::Join(folder_, setAside_[i]), folder::Join(folder_, setAside_[i + 1]));
}

}  // namespace synthese
