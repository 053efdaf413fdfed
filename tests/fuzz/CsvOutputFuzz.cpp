// The report's CSV lines, on fields of any bytes: a plain reader of the format
// (';' between fields, CR LF after each line, a field holding ';', '"', CR or
// LF quoted with its quotes doubled) reads back exactly the fields written, a
// field that a spreadsheet would take for a formula behind a leading '\''.
#include "FuzzInput.h"
#include "synthese/report/CsvOutput.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// Input format: byte(rows%8) then per row: byte(0: fields%6 written one by one; 1: an
// inventory line of computer, date, program and command) then its fields, each u16(length) bytes.

// The cell a spreadsheet is given: the field, behind a '\'' when it starts the way a formula does.
std::string Guarded(const std::string& field)
{
    const bool formula = !field.empty() && std::string("=+-@\t\r").find(field[0]) != std::string::npos;
    return formula ? "'" + field : field;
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
            synthese::csv::InventoryLines(computer, date).Append(text, program, command);
        }
        Row cells;
        for (const std::string& field : fields)
            cells.push_back(Guarded(field));
        expected.push_back(cells);
    }
    const auto read = ReadBack(text);
    Require(read.has_value(), "a line that is not well-formed CSV");
    Require(*read == expected, "the fields read back differ from those written");
    return 0;
}
