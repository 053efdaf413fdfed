#include "synthese/report/CsvOutput.h"

#include "text/InventoryFormat.h"
#include "synthese/Messages.h"

#include <algorithm>

namespace synthese::csv {

namespace {

bool NeedsQuotes(std::string_view field)
{
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == inventory_format::Separator || c == '"' || c == '\r' || c == '\n'; });
}

bool MightRunAsFormula(std::string_view field)
{
    static constexpr std::string_view starters = "=+-@\t\r";
    return !field.empty() && starters.find(field.front()) != std::string_view::npos;
}

}  // namespace

void AppendField(std::string& out, std::string_view field)
{
    const bool quoted = NeedsQuotes(field);
    if (quoted)
        out += '"';
    if (MightRunAsFormula(field))
        out += '\'';
    if (!quoted) {
        out += field;
        return;
    }
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void EndLine(std::string& out)
{
    out += inventory_format::LineEnd;
}

InventoryLines::InventoryLines(const Computer& computer, const std::string& date)
{
    AppendField(prefix_, computer.name);
    prefix_ += inventory_format::Separator;
    suffix_ += inventory_format::Separator;
    AppendField(suffix_, date);
    EndLine(suffix_);
}

void InventoryLines::Append(std::string& out, std::string_view program, std::string_view uninstall) const
{
    out += prefix_;
    AppendField(out, program);
    out += inventory_format::Separator;
    AppendField(out, uninstall);
    out += suffix_;
}

std::string InventoryHeader()
{
    return std::string(ByteOrderMark) + messages::InventoryTitles + std::string(inventory_format::LineEnd);
}

void WritePrograms(std::ostream& out, const Synthesis& synthesis)
{
    out << ByteOrderMark << messages::ProgramTitles << inventory_format::LineEnd;
    std::string line;
    for (const auto& program : synthesis.programs) {
        line.clear();
        AppendField(line, program.name);
        line += inventory_format::Separator;
        line += std::to_string(program.computers.size());
        EndLine(line);
        out << line;
    }
}

void WriteComputers(std::ostream& out, const Synthesis& synthesis)
{
    out << ByteOrderMark << messages::ComputerTitles << inventory_format::LineEnd;
    std::string line;
    for (const auto& computer : synthesis.computers) {
        line.clear();
        AppendField(line, computer.name);
        line += inventory_format::Separator;
        AppendField(line, FormatLocalTime(computer.modified));
        line += inventory_format::Separator;
        line += std::to_string(computer.programLines);
        line += inventory_format::Separator;
        AppendField(line, StateLabel(computer.state));
        line += inventory_format::Separator;
        AppendField(line, computer.reason);
        EndLine(line);
        out << line;
    }
}

}  // namespace synthese::csv
