/*
 * Forms the lines of the inventory, program and computer CSV files. Inventory lines are appended
 * to a string between a prefix and suffix built once per computer; the other two files are written
 * straight to a stream, a title line first, then one line per entry.
 */
#include "synthese/report/CsvOutput.h"

#include "synthese/messages/Messages.h"


namespace synthese::csv {

InventoryLines::InventoryLines(const Computer& computer, const std::string& date)
{
    AppendField(prefix_, computer.name);
    prefix_ += Separator;
    suffix_ += Separator;
    AppendField(suffix_, date);
    EndLine(suffix_);
}

// The ready-made line is copied whole only if neither field is quoted or guarded; otherwise each
// field goes through AppendKnownField, which needs to know whether it was quoted.
void InventoryLines::Append(std::string& out, const FieldPair& fields) const
{
    out += prefix_;
    if (!fields.line.empty() && !fields.firstQuoted && !fields.secondQuoted && !Guarded(fields.first) &&
        !Guarded(fields.second)) {
        out += fields.line;  // most lines: the fields and the separator between them, as they are
        out += suffix_;
        return;
    }
    AppendKnownField(out, fields.first, fields.firstQuoted);
    out += Separator;
    AppendKnownField(out, fields.second, fields.secondQuoted);
    out += suffix_;
}

std::string InventoryHeader()
{
    return Header(messages::InventoryTitles);
}

void WritePrograms(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::ProgramTitles);
    Line line;
    for (const auto& program : synthesis.programs)
        out << line.Field(program.name).Number(program.computers.size()).End();
}

void WriteComputers(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::ComputerTitles);
    // One Line serves every row: End() finishes the row, and the next Field starts another.
    Line line;
    for (const auto& computer : synthesis.computers)
        out << line.Field(computer.name)
                   .Field(FormatLocalTime(computer.modified))
                   .Number(computer.programLines)
                   .Field(StateLabel(computer.state))
                   .Field(ComputerDetail(computer))
                   .Number(static_cast<std::uint64_t>(DaysWithoutInventory(computer, synthesis.generated)))
                   .End();
}

}  // namespace synthese::csv
