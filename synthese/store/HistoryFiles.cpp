/*
 * Holds the files behind the memory and the journal, earlier and new. The new memory is started by
 * the constructor and filled by Remember; the new journal exists only once StartJournal has run,
 * so AppendToJournal and Journal need it first. While the earlier journal is copied, MonthFile
 * creates the files its old months leave for. SetAside only chooses a name for a damaged file, and
 * KeepDamagedAside does the move.
 */
#include "synthese/store/HistoryFiles.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Synthesis.h"
#include "synthese/store/Journal.h"
#include "synthese/system/FileMoves.h"
#include "synthese/system/Folder.h"
#include "synthese/system/InputFile.h"


namespace synthese {

namespace {

// "AAAAMMJJ-HHMMSS" in local time, for a file name.
std::string FileStamp(std::int64_t secondsSince1970)
{
    return FormatLocalTime(secondsSince1970, "%Y%m%d-%H%M%S");
}

bool IsThere(const std::string& path)
{
    return folder::SystemMoves().Exists(path);
}

}  // namespace

HistoryFiles::HistoryFiles(const std::string& reportFolder, std::int64_t now)
    : folder_(reportFolder), now_(now), memory_(reportFolder, std::string(memory::FileName))
{
    memory_.Stream() << memory::Header();
}

std::string HistoryFiles::EarlierMemory() const
{
    return folder::Join(folder_, std::string(memory::FileName));
}

void HistoryFiles::Remember(std::string_view computer, std::int64_t date, const std::vector<std::string>& programs)
{
    record_.clear();
    memory::AppendComputer(record_, computer, date, programs);
    memory_.Write(record_);
}

bool HistoryFiles::StartJournal(std::string_view since, std::vector<Change>& earlier)
{
    journal_.emplace(folder_, std::string(journal::FileName));
    std::ostream& out = journal_->Stream();
    const std::string earlierPath = folder::Join(folder_, std::string(journal::FileName));
    folder::InputStream in;
    // A missing journal is the one refusal that passes: the stream stays closed and a new journal
    // is started below. The others stop the run.
    if (const auto refused = in.Open(earlierPath)) {
        if (refused->cause == folder::Refused::Cause::Link || refused->cause == folder::Refused::Cause::NotRegular)
            throw Exception(messages::ReportFileRefused(earlierPath, refused->reason));
        if (refused->cause != folder::Refused::Cause::Missing)
            throw Exception(messages::UnreadableJournal(earlierPath, refused->reason));
    }
    // The return type is stated because the lambda would otherwise return the stream by value, and
    // a stream cannot be copied.
    const auto monthFile = [this](const std::string& month) -> std::ostream& { return MonthFile(month); };
    // CopyEarlier writes the header itself when it accepts the journal, so the new file gets
    // exactly one header either way.
    const bool copied = in.is_open() && journal::CopyEarlier(in, out, since, earlier, monthFile);
    if (!copied)
        out << journal::Header();
    // A read error ends the copying loop just as the end of the file does; without this test a
    // journal cut short would pass for a whole one.
    if (in.bad())
        throw Exception(messages::UnreadableJournal(earlierPath, ""));
    return copied || !in.is_open();
}

// A month's file is written once: one an earlier run wrote stays as it is.
std::ostream& HistoryFiles::MonthFile(const std::string& month)
{
    auto found = months_.find(month);
    if (found == months_.end()) {
        int copy = 1;
        // With historique-2026-05.csv already there, copy becomes 2 and the lines go to
        // historique-2026-05-2.csv.
        while (IsThere(folder::Join(folder_, journal::MonthFileName(month, copy))))
            ++copy;
        // CopyEarlier keeps the address of the stream from one line to the next; adding another
        // month does not move the file held here.
        found = months_.emplace(month, std::make_unique<ReportFile>(folder_, journal::MonthFileName(month, copy))).first;
        found->second->Stream() << journal::Header();
    }
    return found->second->Stream();
}

void HistoryFiles::AppendToJournal(const std::vector<Change>& changes)
{
    std::string line;
    for (const Change& change : changes) {
        line.clear();
        journal::AppendChange(line, change);
        journal_->Stream() << line;
    }
}

std::vector<ReportFile*> HistoryFiles::JournalMonths()
{
    std::vector<ReportFile*> files;
    // The map's keys are "AAAA-MM", so the files come out oldest month first. They still belong to
    // this object.
    for (auto& [month, file] : months_)
        files.push_back(file.get());
    return files;
}

std::string HistoryFiles::SetAside(std::string_view fileName)
{
    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    const std::string base = std::string(stem) + "-endommage-" + FileStamp(now_);
    std::string name = base + ".csv";
    // For historique.csv the names tried are of the form historique-endommage-20260514-093000.csv,
    // then the same ending in -2.csv, until one is free.
    for (int copy = 2; IsThere(folder::Join(folder_, name)); ++copy)
        name = base + "-" + std::to_string(copy) + ".csv";
    setAside_.emplace_back(fileName, name);
    return name;
}

void HistoryFiles::KeepDamagedAside()
{
    for (const auto& [name, aside] : setAside_)
        folder::Replace(folder::Join(folder_, name), folder::Join(folder_, aside));
}

}  // namespace synthese
