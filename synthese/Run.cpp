#include "synthese/Run.h"

#include "synthese/model/Consolidation.h"
#include "synthese/report/CsvOutput.h"
#include "synthese/report/HtmlReport.h"
#include "synthese/share/InventoryFolder.h"
#include "synthese/share/InventoryReader.h"
#include "synthese/share/LineSplit.h"
#include "synthese/Messages.h"
#include "synthese/report/ReportFile.h"

namespace synthese {

namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

// Reads one computer's inventory into the consolidation and its lines of
// inventaire.csv into lines; raises UnreadableInventory.
void ReadComputer(const std::string& folder, const folder::Entry& entry, std::uint32_t index,
                  const csv::InventoryLines& format, Consolidation& consolidation, std::string& lines,
                  std::uint32_t& programLines)
{
    InventoryFile file(folder, entry);
    ReadInventory(file, [&](std::uint64_t number, std::string_view line) {
        const Split split = SplitLine(line);
        const std::string_view program = line.substr(0, split.at);
        consolidation.AddProgram(program);
        if (split.ambiguous)
            consolidation.AddAmbiguous({index, number, std::string(line), split.at});
        format.Append(lines, program, line.substr(split.at + 1));
        ++programLines;
    });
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
    const auto inventories = SelectInventories(folder::List(request.inventoryFolder));
    folder::CreateAll(request.reportFolder);

    Synthesis synthesis;
    synthesis.generated = request.now;
    synthesis.oldAfterDays = request.oldAfterDays;
    Consolidation consolidation(synthesis);

    ReportFile inventory(request.reportFolder, "inventaire.csv");
    inventory.Stream() << csv::InventoryHeader();
    std::string lines;  // one computer's, written once its file is known to be whole
    for (const auto& entry : inventories) {
        const auto index = static_cast<std::uint32_t>(synthesis.computers.size());
        Computer& computer = synthesis.computers.emplace_back();
        computer.name = ComputerName(entry.name);
        computer.modified = entry.modified;
        lines.clear();
        try {
            if (entry.kind == folder::Kind::Special)
                throw UnreadableInventory(messages::NotARegularFile);
            const csv::InventoryLines format(computer, FormatLocalTime(computer.modified));
            ReadComputer(request.inventoryFolder, entry, index, format, consolidation, lines, computer.programLines);
            consolidation.Keep(index);
            inventory.Stream() << lines;
        } catch (const UnreadableInventory& failure) {
            consolidation.Drop();
            computer.programLines = 0;
            computer.reason = failure.Message();
        }
        computer.state = StateOf(computer, request);
    }
    consolidation.Finish();

    ReportFile programs(request.reportFolder, "programmes.csv");
    csv::WritePrograms(programs.Stream(), synthesis);
    ReportFile computers(request.reportFolder, "postes.csv");
    csv::WriteComputers(computers.Stream(), synthesis);
    ReportFile page(request.reportFolder, "synthese.html");
    WriteHtmlReport(page.Stream(), synthesis);

    for (ReportFile* file : {&inventory, &programs, &computers, &page})
        file->Close();
    for (ReportFile* file : {&inventory, &programs, &computers, &page})
        file->Publish();
    return synthesis;
}

}  // namespace synthese
