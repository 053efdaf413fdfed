#include "synthese/Run.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/ComputerList.h"
#include "synthese/model/Conformity.h"
#include "synthese/model/Consolidation.h"
#include "synthese/model/Dates.h"
#include "synthese/model/SinceReference.h"
#include "synthese/model/Title.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"
#include "synthese/report/ReportFiles.h"
#include "synthese/store/History.h"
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
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

namespace synthese {

namespace {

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
    std::string lines;                      // its lines of the inventory (report_file::Inventory)
    std::string record;                     // its record in the new memory
    ProgramList programs;
    std::vector<AmbiguousLine> ambiguous;   // one per distinct text
    std::unordered_map<std::string, std::size_t> ambiguousByText;  // its place in ambiguous
    std::size_t longNames = static_cast<std::size_t>(-1);  // the place of the lines with too long a name, if any
    std::string reason;                     // why it is unreadable; empty when it was read whole
    std::int64_t modified = 0;              // the file's date when it was opened
};

// Counts one more line in its entry: a file of millions of like lines holds one.
void CountIn(AmbiguousLine& entry, std::uint64_t number)
{
    if (entry.laterLines.size() + 1 < NamedOccurrences)
        entry.laterLines.push_back(number);
    ++entry.occurrences;
}

void NoteAmbiguous(ComputerRead& read, std::uint32_t index, std::uint64_t number, std::string_view line,
                   std::size_t splitAt)
{
    const auto [at, added] = read.ambiguousByText.try_emplace(std::string(line), read.ambiguous.size());
    if (added)
        read.ambiguous.push_back({index, number, std::string(line), splitAt, 1, {}});
    else
        CountIn(read.ambiguous[at->second], number);
}

// A line whose display name is too long: said once for the file, with the first one's name cut.
void NoteLongName(ComputerRead& read, std::uint32_t index, std::uint64_t number, std::string_view name)
{
    if (read.longNames < read.ambiguous.size()) {
        CountIn(read.ambiguous[read.longNames], number);
        return;
    }
    read.longNames = read.ambiguous.size();
    read.ambiguous.push_back({index, number, std::string(CutToCharacters(name, MaxNameCharacters)),
                              AmbiguousLine::LongName, 1, {}});
}

// One reading of a file's program lines into what the computer brings, dated as the file was when opened.
void ReadLines(InventoryReader& reader, ByteSource& file, ComputerRead& read, std::uint32_t index,
               const Computer& computer)
{
    const csv::InventoryLines format(computer, FormatLocalTime(read.modified));
    reader.Read(
        file,
        [&](std::uint64_t number, std::string_view line) {
            const Split split = SplitLine(line);
            if (LongerThanCharacters(line.substr(0, split.at), MaxNameCharacters)) {
                NoteLongName(read, index, number, line.substr(0, split.at));
                return;
            }
            if (split.ambiguous)
                NoteAmbiguous(read, index, number, line, split.at);
            const csv::FieldPair fields = csv::SplitAround(line, split.at, !split.ambiguous);
            read.programs.Add(fields.first, fields.firstQuoted);
            format.Append(read.lines, fields);
        },
        [&](std::uint64_t number, std::string_view line) {
            NoteAmbiguous(read, index, number, line, AmbiguousLine::Broken);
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
                          std::int64_t now)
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
            // A date in the future stays as the listing settled it (the run's time).
            if (!InTheFuture(file.Modified(), now) && !computer.futureDate)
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
        history.KeepEarlier(computer.name);
        return;
    }
    history.JournalAndRemember(computer.name, computer.modified, read.programs, read.record);
}

// The report's computers, in name order: one per inventory file, and each
// remembered one whose file is not in the folder, absent until it is retired
// (History keeps it in the memory or journals its retirement). Gives, for each
// inventory file, its computer's index.
std::vector<std::uint32_t> ListComputers(Synthesis& synthesis, const std::vector<folder::Entry>& inventories,
                                         History& history, std::int64_t now)
{
    std::vector<Computer> listed;
    std::vector<std::string> present;
    for (const auto& entry : inventories) {
        listed.push_back(ListedComputer(ComputerName(entry.name), entry.modified, now));
        present.push_back(listed.back().name);
    }
    std::vector<Computer> absent;
    for (const std::string& name : history.Missing(present))
        if (auto remembered = history.KeepAbsentOrRetire(name))
            absent.push_back(AbsentComputer(name, remembered->date, std::move(remembered->programs)));
    return ListInNameOrder(synthesis.computers, std::move(listed), std::move(absent));
}

}  // namespace

Synthesis RunSynthesis(const Request& request)
{
    CheckFoldersApart(request.inventoryFolder, request.reportFolder);
    std::vector<folder::Entry> listed = folder::List(request.inventoryFolder);
    const folder::OpenedFolder inventoryFolder(request.inventoryFolder);
    folder::CreateAll(request.reportFolder);
    const folder::ReportLock lock(request.reportFolder, request.lockWaitMilliseconds);
    TidyLeftovers(request.reportFolder, folder::List(request.reportFolder), folder::SystemMoves());

    ReportFile inventory(request.reportFolder, std::string(report_file::Inventory));
    inventory.Stream() << csv::InventoryHeader();
    const Options& options = request.options;
    History history(request.reportFolder, request.now, options.retireAfterDays, options.changesDays, SplitTitle);
    std::string referenceProblem;
    const std::optional<PreviousReport> previous = reference::ReadPrevious(request.reportFolder, referenceProblem);
    FolderSelection share = SelectInventories(std::move(listed), request.now,
                                              [&history](const std::string& computer) { return history.Follows(computer); });
    if (share.inventories.empty() && history.RememberedCount() > 0)
        throw Exception(messages::NoInventoryAnyMore(
            request.inventoryFolder, previous ? previous->computers : history.RememberedCount(), memory::FileName));

    Synthesis synthesis;
    synthesis.generated = request.now;
    synthesis.oldAfterDays = options.oldAfterDays;
    synthesis.retireAfterDays = options.retireAfterDays;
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
        tasks, options.readers, options.readers * TasksAheadPerReader,
        [&](InventoryReader& reader, std::size_t task) {
            std::vector<ComputerRead> reads;
            for (std::size_t i = task * FilesPerTask; i < std::min(files, (task + 1) * FilesPerTask); ++i)
                reads.push_back(ReadComputer(reader, inventoryFolder, share.inventories[i], read[i],
                                             synthesis.computers[read[i]], options.LargestInventoryBytes(),
                                             request.now));
            return reads;
        },
        [&](std::size_t task, std::vector<ComputerRead>& reads) {
            for (std::size_t k = 0; k < reads.size(); ++k) {
                const std::size_t i = task * FilesPerTask + k;
                Computer& computer = synthesis.computers[read[i]];
                AddComputer(read[i], reads[k], consolidation, computer, inventory);
                computer.state = StateOf(computer, request.now, options.oldAfterDays);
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
    synthesis.since.newSincePrevious = CountNewSincePrevious(synthesis, previous);

    // Each file of the report written from the model, then the run's own, all published together.
    std::vector<std::unique_ptr<ReportFile>> written;
    std::vector<ReportFile*> published{&inventory};
    for (const ReportFileEntry& file : ReportFiles()) {
        if (!file.write)
            continue;
        written.push_back(std::make_unique<ReportFile>(request.reportFolder, std::string(file.name)));
        file.write(written.back()->Stream(), synthesis, {request.reportFolder, options.reportAddress});
        published.push_back(written.back().get());
    }
    ReportFile next(request.reportFolder, std::string(reference::FileName));
    reference::Write(next.Stream(), ForNextRun(synthesis, reference, found));

    history.KeepDamagedAside();
    for (ReportFile* file : {&next, &history.Memory(), &history.Journal()})
        published.push_back(file);
    for (ReportFile* month : history.JournalMonths())
        published.push_back(month);
    PublishTogether(published);
    return synthesis;
}

}  // namespace synthese
