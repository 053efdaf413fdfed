#pragma once

#include "synthese/model/Synthesis.h"

#include <ostream>
#include <string>
#include <string_view>

// The report's CSV files: UTF-8 after a byte-order mark, ';' between fields,
// CR LF after each line, so that a spreadsheet set to French opens them
// cleanly and every name, in any script, survives. Other report CSVs are
// written through these helpers, so that the encoding is decided here alone.
namespace synthese::csv {

// Appends a field: quoted with '"' (inner ones doubled) when it holds ';', '"',
// CR or LF; with a leading '\'' when it begins with '=', '+', '-', '@', a tab
// or a CR, so that a spreadsheet shows it as text and never runs it as a formula.
void AppendField(std::string& out, std::string_view field);

// Appends the line end.
void EndLine(std::string& out);

// One computer's lines in inventaire.csv: what comes before and after the
// program's two fields is the same on each, so it is formed once.
class InventoryLines {
public:
    InventoryLines(const Computer& computer, const std::string& date);
    void Append(std::string& out, std::string_view program, std::string_view uninstall) const;

private:
    std::string prefix_;  // the computer's field and ';'
    std::string suffix_;  // ';', the date and the line end
};

// What every report CSV begins with, before its titles.
inline constexpr std::string_view ByteOrderMark = "\uFEFF";

std::string InventoryHeader();
void WritePrograms(std::ostream& out, const Synthesis& synthesis);
void WriteComputers(std::ostream& out, const Synthesis& synthesis);

}  // namespace synthese::csv
