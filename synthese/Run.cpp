#include "synthese/Run.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Conformity.h"
#include "synthese/model/Consolidation.h"
#include "synthese/model/NameOrder.h"
#include "synthese/model/SinceReference.h"
#include "synthese/model/Title.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"
#include "synthese/report/Digest.h"
#include "synthese/store/History.h"
#include "synthese/report/HtmlReport.h"
#include "synthese/report/TitleFiles.h"
#include "synthese/share/InventoryFolder.h"
#include "synthese/share/InventoryReader.h"
#include "synthese/share/LineSplit.h"
#include "synthese/share/OrderedReaders.h"
#include "synthese/store/Memory.h"
#include "synthese/store/Publication.h"
#include "synthese/store/ReferenceFile.h"
#include "synthese/store/ReportFile.h"
#include "synthese/system/Folder.h"
#include "synthese/system/InputFile.h"
#include "synthese/system/ReportLock.h"

#include <algorithm>
#include <new>
#include <optional>

namespace synthese {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
// Handing a result from a reader to the run's thread costs a switch between
// threads, which can cost more than reading a small file: files go a few at a time.
constexpr std::size_t FilesPerTask = 8;
constexpr std::size_t TasksAheadPerReader = 2;
constexpr std::size_t QuotingRoom = 6;        // per line: a quoted name, a quoted command with a quoted path
constexpr std::size_t MemoryLineEnd = 2;      // each name's in the memory
constexpr std::size_t MemoryRecordHead = 64;  // room for the line of a computer's name, date and count

// What one inventory brings, read on a reader's thread and counted in on the
// run's: the two texts it adds to the report are formed there too, so that the
// run's thread only writes them.
struct ComputerRead {
    std::string lines;                      // its lines of inventaire.csv
    std::string record;                     // its record in the new memory
    ProgramList programs;
    std::vector<AmbiguousLine> ambiguous;
    std::string reason;                     // why it is unreadable; empty when it was read whole
    std::int64_t modified = 0;              // the file's date when it was opened
};

// One reading of a file's program lines into what the computer brings, dated as the file was when opened.
void ReadLines(InventoryReader& reader, ByteSource& file, ComputerRead& read, std::uint32_t index,
               const Computer& computer)
{
    const csv::InventoryLines format(computer, FormatLocalTime(read.modified));
    reader.Read(
        file,
        [&](std::uint64_t number, std::string_view line) {
            const Split split = SplitLine(line);
            if (split.ambiguous)
                read.ambiguous.push_back({index, number, std::string(line), split.at});
            const csv::FieldPair fields = csv::SplitAround(line, split.at, !split.ambiguous);
            read.programs.Add(fields.first, fields.firstQuoted);
            format.Append(read.lines, fields);
        },
        [&](std::uint64_t number, std::string_view line) {
            read.ambiguous.push_back({index, number, std::string(line), AmbiguousLine::Broken});
        },
        [&](const InventoryShape& shape) {
            read.programs.Reserve(shape.programBytes, shape.programLines);
            read.lines.reserve(shape.programBytes + shape.programLines * (format.AddedPerLine() + QuotingRoom));
        });
}

// What the listing saw that no file to read can be.
void RefuseUnreadableKind(const folder::Entry& entry)
{
    if (entry.kind == folder::Kind::Special)
        throw UnreadableInventory(messages::NotARegularFile);
    if (entry.kind == folder::Kind::Link)
        throw UnreadableInventory(messages::SymbolicLink);
    if (entry.kind == folder::Kind::Unknown)
        throw UnreadableInventory(entry.reason);
}

ComputerRead ReadComputer(InventoryReader& reader, const folder::OpenedFolder& folder, const folder::Entry& entry,
                          std::uint32_t index, const Computer& computer, std::uint64_t largestBytes,
                          std::int64_t latestDate)
{
    ComputerRead read;
    const auto startAgain = [&] {
        read = ComputerRead{};  // what a failed reading took is given back before the run goes on
        read.modified = computer.modified;  // as listed, until a file is opened
    };
    startAgain();
    try {
        RefuseUnreadableKind(entry);
        ReadSteadily([&] {
            startAgain();
            InventoryFile file(folder, entry, largestBytes);
            // A date beyond the latest stays as the listing settled it (the run's time).
            if (file.Modified() <= latestDate && !computer.futureDate)
                read.modified = file.Modified();
            ReadLines(reader, file, read, index, computer);
        });
        read.record.reserve(read.programs.Bytes() + read.programs.Size() * (MemoryLineEnd + QuotingRoom) +
                            MemoryRecordHead);
        memory::AppendComputerAsRead(read.record, computer.name, read.modified, read.programs);
    } catch (const UnreadableInventory& failure) {
        startAgain();
        read.reason = failure.Message();  // the reader gave nothing of the file
    } catch (const std::bad_alloc&) {
        startAgain();
        read.reason = messages::OutOfMemoryForFile;
    }
    return read;
}

// Counts one computer's inventory in, in the order of the computers.
void AddComputer(std::uint32_t index, ComputerRead& read, Consolidation& consolidation, Computer& computer,
                 ReportFile& inventory)
{
    computer.modified = read.modified;
    if (!read.reason.empty()) {
        computer.reason = std::move(read.reason);
        return;
    }
    consolidation.Add(index, read.programs, std::move(read.ambiguous));
    computer.programLines = static_cast<std::uint32_t>(read.programs.Size());
    inventory.Write(read.lines);
}

// Tells the memory what one computer's inventory brought: its programs, or nothing to go by.
void Remember(History& history, const ComputerRead& read, const Computer& computer)
{
    if (computer.state == State::Unreadable || read.programs.Empty()) {
        history.Unusable(computer.name);
        return;
    }
    history.Read(computer.name, computer.modified, read.programs, read.record);
}

State StateOf(const Computer& computer, const Request& request)
{
    if (!computer.reason.empty())
        return State::Unreadable;
    if (computer.modified < request.now - request.oldAfterDays * SecondsPerDay)
        return State::Old;
    return computer.programLines == 0 ? State::Empty : State::UpToDate;
}

// A file dated more than a day after the run (a clock set wrong, or a date
// set on purpose) would be up to date for ever and, once gone, never retired:
// the run's time stands for its date.
Computer DatedByTheRun(Computer computer, std::int64_t now)
{
    if (computer.modified > now + SecondsPerDay) {
        computer.modified = now;
        computer.futureDate = true;
    }
    return computer;
}

// The computers of the report, in name order: one per inventory file, and
// each remembered one whose file is not in the folder, absent until it is
// retired. Gives, for each inventory file, its computer's index.
std::vector<std::uint32_t> ListComputers(Synthesis& synthesis, const std::vector<folder::Entry>& inventories,
                                         History& history, std::int64_t now)
{
    std::vector<std::string> present;
    for (const auto& entry : inventories)
        present.push_back(ComputerName(entry.name));
    std::vector<Computer> absent;
    for (const std::string& name : history.Missing(present))
        if (auto remembered = history.Absent(name))
            absent.push_back({name, remembered->date, State::Absent, messages::FileNotInFolder, 0, false,
                              std::move(remembered->programs)});
    std::sort(absent.begin(), absent.end(), [](const Computer& a, const Computer& b) { return NameLess(a.name, b.name); });

    std::vector<std::uint32_t> indices;
    std::size_t next = 0;
    for (std::string& name : present) {
        for (; next < absent.size() && NameLess(absent[next].name, name); ++next)
            synthesis.computers.push_back(std::move(absent[next]));
        indices.push_back(static_cast<std::uint32_t>(synthesis.computers.size()));
        synthesis.computers.push_back(
            DatedByTheRun({std::move(name), inventories[indices.size() - 1].modified, State::UpToDate, {}, 0, false, {}}, now));
    }
    for (; next < absent.size(); ++next)
        synthesis.computers.push_back(std::move(absent[next]));
    return indices;
}

}  // namespace

Synthesis RunSynthesis(const Request& request)
{
    CheckFoldersApart(request.inventoryFolder, request.reportFolder);
    FolderSelection share = SelectInventories(folder::List(request.inventoryFolder));
    const folder::OpenedFolder inventoryFolder(request.inventoryFolder);
    folder::CreateAll(request.reportFolder);
    const folder::ReportLock lock(request.reportFolder, request.lockWaitMilliseconds);
    TidyLeftovers(request.reportFolder, folder::List(request.reportFolder), folder::SystemMoves());

    ReportFile inventory(request.reportFolder, "inventaire.csv");
    inventory.Stream() << csv::InventoryHeader();
    History history(request.reportFolder, request.now, request.retireAfterDays, request.changesDays, SplitTitle);
    std::string referenceProblem;
    const std::optional<PreviousReport> previous = reference::ReadPrevious(request.reportFolder, referenceProblem);
    if (share.inventories.empty() && history.RememberedCount() > 0)
        throw Exception(messages::NoInventoryAnyMore(
            request.inventoryFolder, previous ? static_cast<std::size_t>(previous->computers) : history.RememberedCount()));

    Synthesis synthesis;
    synthesis.generated = request.now;
    synthesis.oldAfterDays = request.oldAfterDays;
    synthesis.retireAfterDays = request.retireAfterDays;
    synthesis.passedOver = std::move(share.passedOver);
    const std::vector<std::uint32_t> read = ListComputers(synthesis, share.inventories, history, request.now);
    synthesis.rules = request.rules;
    Consolidation consolidation(synthesis);

    const auto told = [&request, total = share.inventories.size()](std::size_t done) {
        if (request.onRead)
            request.onRead(done, total);
    };
    told(0);
    const std::size_t files = share.inventories.size();
    const std::size_t tasks = (files + FilesPerTask - 1) / FilesPerTask;
    ReadInOrder<std::vector<ComputerRead>, InventoryReader>(
        tasks, request.readers, request.readers * TasksAheadPerReader,
        [&](InventoryReader& reader, std::size_t task) {
            std::vector<ComputerRead> reads;
            for (std::size_t i = task * FilesPerTask; i < std::min(files, (task + 1) * FilesPerTask); ++i)
                reads.push_back(ReadComputer(reader, inventoryFolder, share.inventories[i], read[i],
                                             synthesis.computers[read[i]], request.largestInventoryBytes,
                                             request.now + SecondsPerDay));
            return reads;
        },
        [&](std::size_t task, std::vector<ComputerRead>& reads) {
            for (std::size_t k = 0; k < reads.size(); ++k) {
                const std::size_t i = task * FilesPerTask + k;
                Computer& computer = synthesis.computers[read[i]];
                AddComputer(read[i], reads[k], consolidation, computer, inventory);
                computer.state = StateOf(computer, request);
                Remember(history, reads[k], computer);
                told(i + 1);
            }
        });
    consolidation.Finish();
    GatherTitles(synthesis);
    CheckConformity(synthesis);
    synthesis.changes = history.Finish();
    const std::vector<Change> found = synthesis.changes.sinceLastReport;
    const Reference reference = ReferenceFor(previous, request.now);
    AddChangesSinceReference(synthesis.changes, reference.changes);
    if (!referenceProblem.empty())
        synthesis.changes.problems.push_back(referenceProblem);
    synthesis.since = CompareWithReference(synthesis, reference);

    ReportFile programs(request.reportFolder, "programmes.csv");
    csv::WritePrograms(programs.Stream(), synthesis);
    ReportFile computers(request.reportFolder, "postes.csv");
    csv::WriteComputers(computers.Stream(), synthesis);
    ReportFile titles(request.reportFolder, "titres.csv");
    csv::WriteTitles(titles.Stream(), synthesis);
    ReportFile behind(request.reportFolder, "retards.csv");
    csv::WriteBehind(behind.Stream(), synthesis);
    ReportFile deviations(request.reportFolder, "ecarts.csv");
    csv::WriteDeviations(deviations.Stream(), synthesis);
    ReportFile page(request.reportFolder, "synthese.html");
    WriteHtmlReport(page.Stream(), synthesis);

    ReportFile digest(request.reportFolder, "resume.txt");
    WriteDigest(digest.Stream(), synthesis, folder::Join(request.reportFolder, "synthese.html"));
    ReportFile next(request.reportFolder, std::string(reference::FileName));
    reference::Write(next.Stream(), ForNextRun(synthesis, reference, found));

    history.KeepDamagedAside();
    std::vector<ReportFile*> published{&inventory, &programs, &computers, &titles, &behind, &deviations,
                                       &page, &digest, &next, &history.Memory(), &history.Journal()};
    for (ReportFile* month : history.JournalMonths())
        published.push_back(month);
    PublishTogether(published);
    return synthesis;
}

}  // namespace synthese
