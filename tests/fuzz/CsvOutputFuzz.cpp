// The report's CSV lines and files, on fields of any bytes: a plain reader of
// the format (a UTF-8 byte-order mark at the start of a file, ';' between
// fields, CR LF after each line, a field holding ';', '"', CR or LF quoted with
// its quotes doubled) reads back exactly the fields written, a field that a
// spreadsheet would take for a formula behind a leading '\''.
#include "FuzzInput.h"
#include "synthese/messages/Messages.h"
#include "synthese/report/CsvOutput.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// Input format: byte(rows%8) then per row: byte(0: fields%6 written one by one; 1: an
// inventory line of computer, date, program and command) then its fields, each u16(length) bytes;
// then byte(computers%5) computer* byte(programs%5) program*, for the two files of the report
//   computer := field(name) u32(modified) byte(state%4) field(reason) u16(program lines)
// and the report's own time is 2^32 s: every inventory date lies before it.
//   program  := field(name) byte(bit i: on computer i)

// The cell a spreadsheet is given: the field, behind a '\'' when it starts the way a formula does,
// or with a '\'' of its own (which a spreadsheet would otherwise take for its text mark and hide).
std::string Guarded(const std::string& field)
{
    const bool marked = !field.empty() && std::string("=+-@\t\r'").find(field[0]) != std::string::npos;
    return marked ? "'" + field : field;
}

// The plain reader. Nothing when the text is not well-formed CSV.
std::optional<std::vector<Row>> ReadBack(const std::string& text)
{
    std::vector<Row> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        Row row;
        for (;;) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                for (++at;; ++at) {
                    if (at >= text.size())
                        return std::nullopt;
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"')
                            ++at;
                        else
                            break;
                    }
                    field += text[at];
                }
                ++at;
            } else {
                while (at < text.size() && text[at] != ';' && text[at] != '\r' && text[at] != '\n') {
                    if (text[at] == '"')
                        return std::nullopt;
                    field += text[at++];
                }
            }
            row.push_back(field);
            if (at < text.size() && text[at] == ';') {
                ++at;
                continue;
            }
            if (text.compare(at, 2, "\r\n") != 0)
                return std::nullopt;
            at += 2;
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<Row> Split(const std::string& titles)
{
    std::vector<Row> rows(1);
    std::size_t start = 0;
    for (std::size_t end; (end = titles.find(';', start)) != std::string::npos; start = end + 1)
        rows[0].push_back(titles.substr(start, end - start));
    rows[0].push_back(titles.substr(start));
    return rows;
}

// A whole report file: the mark, then its lines.
std::optional<std::vector<Row>> ReadFile(const std::string& file)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (file.compare(0, mark.size(), mark) != 0)
        return std::nullopt;
    return ReadBack(file.substr(mark.size()));
}

void CheckFiles(FuzzInput& in)
{
    synthese::Synthesis synthesis;
    synthesis.generated = std::int64_t{1} << 32;
    const int computers = in.Byte() % 5;
    for (int i = 0; i < computers; ++i) {
        synthese::Computer computer;
        computer.name = in.Bytes(in.U16());
        computer.modified = in.U32();
        computer.state = static_cast<synthese::State>(in.Byte() % 4);
        const std::string reason = in.Bytes(in.U16());
        if (computer.state == synthese::State::Unreadable)
            computer.reason = reason;
        computer.programLines = in.U16();
        synthesis.computers.push_back(computer);
    }
    const int programs = in.Byte() % 5;
    for (int i = 0; i < programs; ++i) {
        synthese::Program program;
        program.name = in.Bytes(in.U16());
        const std::uint8_t on = in.Byte();
        for (int c = 0; c < computers; ++c)
            if (on >> c & 1)
                program.computers.push_back(static_cast<std::uint32_t>(c));
        synthesis.programs.push_back(program);
    }

    std::ostringstream programFile;
    synthese::csv::WritePrograms(programFile, synthesis);
    std::vector<Row> expected = Split(synthese::messages::ProgramTitles);
    for (const auto& program : synthesis.programs)
        expected.push_back({Guarded(program.name), std::to_string(program.computers.size())});
    Require(ReadFile(programFile.str()) == expected, "the programs' file reads back otherwise");

    std::ostringstream computerFile;
    synthese::csv::WriteComputers(computerFile, synthesis);
    expected = Split(synthese::messages::ComputerTitles);
    for (const auto& computer : synthesis.computers)
        expected.push_back({Guarded(computer.name), Guarded(synthese::FormatLocalTime(computer.modified)),
                            std::to_string(computer.programLines), Guarded(synthese::StateLabel(computer.state)),
                            Guarded(computer.reason),
                            std::to_string((synthesis.generated - computer.modified) / (24 * 60 * 60))});
    Require(ReadFile(computerFile.str()) == expected, "the computers' file reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    std::string text;
    std::vector<Row> expected;
    const int rows = in.Byte() % 8;
    for (int r = 0; r < rows; ++r) {
        Row fields;
        if (in.Byte() % 2 == 0) {
            const int count = 1 + in.Byte() % 6;
            for (int f = 0; f < count; ++f) {
                fields.push_back(in.Bytes(in.U16()));
                if (f > 0)
                    text += ';';
                synthese::csv::AppendField(text, fields.back());
            }
            synthese::csv::EndLine(text);
        } else {
            synthese::Computer computer;
            computer.name = in.Bytes(in.U16());
            const std::string date = in.Bytes(in.U16());
            const std::string program = in.Bytes(in.U16());
            const std::string command = in.Bytes(in.U16());
            fields = {computer.name, program, command, date};
            // As the reader hands them over: a line without LF, cut at a separator.
            synthese::csv::FieldPair pair{program, command, synthese::csv::NeedsQuotes(program),
                                          synthese::csv::NeedsQuotes(command)};
            const std::string line = program + ';' + command;
            if (line.find('\n') == std::string::npos)
                pair = synthese::csv::SplitAround(line, program.size(), line.find(';') == program.size() &&
                                                                            line.rfind(';') == program.size());
            synthese::csv::InventoryLines(computer, date).Append(text, pair);
        }
        Row cells;
        for (const std::string& field : fields)
            cells.push_back(Guarded(field));
        expected.push_back(cells);
    }
    const auto read = ReadBack(text);
    Require(read.has_value(), "a line that is not well-formed CSV");
    Require(*read == expected, "the fields read back differ from those written");
    CheckFiles(in);
    return 0;
}
