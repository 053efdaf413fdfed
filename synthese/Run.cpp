#include "synthese/Run.h"

#include "synthese/Messages.h"
#include "synthese/model/Conformity.h"
#include "synthese/model/Consolidation.h"
#include "synthese/model/Title.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"
#include "synthese/report/History.h"
#include "synthese/report/HtmlReport.h"
#include "synthese/report/TitleFiles.h"
#include "synthese/share/InventoryFolder.h"
#include "synthese/share/InventoryReader.h"
#include "synthese/share/LineSplit.h"
#include "synthese/share/OrderedReaders.h"
#include "synthese/store/Publication.h"
#include "synthese/store/ReportFile.h"
#include "synthese/system/ReportLock.h"

namespace synthese {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
constexpr std::size_t FilesAheadPerReader = 4;

// What one inventory brings, read on a reader's thread and counted in on the run's.
struct ComputerRead {
    std::string lines;                      // its lines of inventaire.csv
    ProgramList programs;
    std::vector<AmbiguousLine> ambiguous;
    std::string reason;                     // why it is unreadable; empty when it was read whole
};

ComputerRead ReadComputer(const std::string& folder, const folder::Entry& entry, std::uint32_t index,
                          const Computer& computer)
{
    ComputerRead read;
    try {
        if (entry.kind == folder::Kind::Special)
            throw UnreadableInventory(messages::NotARegularFile);
        const csv::InventoryLines format(computer, FormatLocalTime(computer.modified));
        InventoryFile file(folder, entry);
        ReadInventory(file, [&](std::uint64_t number, std::string_view line) {
            const Split split = SplitLine(line);
            const std::string_view program = line.substr(0, split.at);
            read.programs.Add(program);
            if (split.ambiguous)
                read.ambiguous.push_back({index, number, std::string(line), split.at});
            format.Append(read.lines, program, line.substr(split.at + 1));
        });
    } catch (const UnreadableInventory& failure) {
        read.reason = failure.Message();  // the reader gave nothing of the file
    }
    return read;
}

// Counts one computer's inventory in, in the order of the computers.
void AddComputer(std::uint32_t index, ComputerRead& read, Consolidation& consolidation, Computer& computer,
                 std::ostream& inventory)
{
    if (!read.reason.empty()) {
        computer.reason = std::move(read.reason);
        return;
    }
    consolidation.Add(index, read.programs, std::move(read.ambiguous));
    computer.programLines = static_cast<std::uint32_t>(read.programs.Size());
    inventory << read.lines;
}

// Tells the memory what one computer's inventory brought: its programs, or nothing to go by.
void Remember(History& history, const ComputerRead& read, const Computer& computer)
{
    if (computer.state == State::Unreadable || read.programs.Empty()) {
        history.Unusable(computer.name);
        return;
    }
    history.Read(computer.name, computer.modified, read.programs.Names());
}

State StateOf(const Computer& computer, const Request& request)
{
    if (!computer.reason.empty())
        return State::Unreadable;
    if (computer.modified < request.now - request.oldAfterDays * SecondsPerDay)
        return State::Old;
    return computer.programLines == 0 ? State::Empty : State::UpToDate;
}

}  // namespace

Synthesis RunSynthesis(const Request& request)
{
    CheckFoldersApart(request.inventoryFolder, request.reportFolder);
    FolderSelection share = SelectInventories(folder::List(request.inventoryFolder));
    folder::CreateAll(request.reportFolder);
    const folder::ReportLock lock(request.reportFolder, request.lockWaitMilliseconds);
    TidyLeftovers(request.reportFolder, folder::List(request.reportFolder), folder::SystemMoves());

    Synthesis synthesis;
    synthesis.generated = request.now;
    synthesis.oldAfterDays = request.oldAfterDays;
    synthesis.passedOver = std::move(share.passedOver);
    for (const auto& entry : share.inventories)
        synthesis.computers.push_back({ComputerName(entry.name), entry.modified, State::UpToDate, {}, 0});
    synthesis.rules = request.rules;
    Consolidation consolidation(synthesis);

    ReportFile inventory(request.reportFolder, "inventaire.csv");
    inventory.Stream() << csv::InventoryHeader();
    History history(request.reportFolder, request.now, request.oldAfterDays, SplitTitle);
    const auto told = [&request, total = share.inventories.size()](std::size_t read) {
        if (request.onRead)
            request.onRead(read, total);
    };
    told(0);
    ReadInOrder<ComputerRead>(
        share.inventories.size(), request.readers, request.readers * FilesAheadPerReader,
        [&](std::size_t i) {
            return ReadComputer(request.inventoryFolder, share.inventories[i], static_cast<std::uint32_t>(i),
                                synthesis.computers[i]);
        },
        [&](std::size_t i, ComputerRead& read) {
            Computer& computer = synthesis.computers[i];
            AddComputer(static_cast<std::uint32_t>(i), read, consolidation, computer, inventory.Stream());
            computer.state = StateOf(computer, request);
            Remember(history, read, computer);
            told(i + 1);
        });
    consolidation.Finish();
    GatherTitles(synthesis);
    CheckConformity(synthesis);
    synthesis.changes = history.Finish();

    ReportFile programs(request.reportFolder, "programmes.csv");
    csv::WritePrograms(programs.Stream(), synthesis);
    ReportFile computers(request.reportFolder, "postes.csv");
    csv::WriteComputers(computers.Stream(), synthesis);
    ReportFile titles(request.reportFolder, "titres.csv");
    csv::WriteTitles(titles.Stream(), synthesis);
    ReportFile deviations(request.reportFolder, "ecarts.csv");
    csv::WriteDeviations(deviations.Stream(), synthesis);
    ReportFile page(request.reportFolder, "synthese.html");
    WriteHtmlReport(page.Stream(), synthesis);

    history.KeepDamagedAside();
    PublishTogether({&inventory, &programs, &computers, &titles, &deviations, &page, &history.Memory(),
                     &history.Journal()});
    return synthesis;
}

}  // namespace synthese
