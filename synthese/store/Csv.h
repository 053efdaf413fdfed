#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The CSV of every file Synthese writes in the report folder, report, memory
// and journal alike: UTF-8 after a byte-order mark, ';' between fields, CR LF
// after each line, so that a spreadsheet set to French opens them cleanly and
// every name, in any script, survives.
namespace synthese::csv {

inline constexpr std::string_view ByteOrderMark = "\uFEFF";
inline constexpr char Separator = ';';
inline constexpr std::string_view LineEnd = "\r\n";

// Files opened in a spreadsheet guard fields it could run as a formula; files
// only read back by Synthese (the memory) keep every field exactly.
enum class Guard { Formulas, None };

// Appends a field: quoted with '"' (inner ones doubled) when it holds ';', '"',
// CR or LF; with Guard::Formulas, behind a '\'' when it begins with '=', '+',
// '-', '@', a tab or a CR, so that a spreadsheet shows it as text and never
// runs it as a formula, or with a '\'' of its own, so that the spreadsheet
// shows that one and Unguarded gives the field back exactly.
void AppendField(std::string& out, std::string_view field, Guard guard = Guard::Formulas);

// Whether AppendField quotes the field.
bool NeedsQuotes(std::string_view field);
// Whether a spreadsheet could run the field as a formula.
bool MightRunAsFormula(std::string_view field);
// Whether AppendField with Guard::Formulas puts a '\'' before the field.
bool Guarded(std::string_view field);
// AppendField for a field whose NeedsQuotes the caller already knows.
void AppendKnownField(std::string& out, std::string_view field, bool quoted, Guard guard = Guard::Formulas);

// The two fields on either side of a line's separator, with whether each
// needs quotes. The line is one of a file, so it holds no LF; onlySeparator
// says it holds no other ';'. Every line of every inventory is written twice
// over: most hold one ';' and neither a quote nor a CR, which two scans of the
// whole line tell, rather than four per field and per file written.
struct FieldPair {
    std::string_view first, second;
    bool firstQuoted = false, secondQuoted = false;
    // first, the separator and second as they lie in the line, when SplitAround
    // cut them: a line whose fields need neither quotes nor a guard is copied whole.
    std::string_view line = {};
};
FieldPair SplitAround(std::string_view line, std::size_t separator, bool onlySeparator);

// A field read back as it was before AppendField guarded it. A line written
// before a leading '\'' was guarded reads as it did: its field keeps a leading
// '\'' unless one more '\'' or a formula's first character follows.
std::string Unguarded(std::string field);

// Appends the line end.
void EndLine(std::string& out);

// The first line of a file: the mark, the column titles, the line end.
std::string Header(std::string_view titles);

// One line built field by field, separators put in between.
class Line {
public:
    Line& Field(std::string_view field);
    Line& Number(std::uint64_t number);
    // The line with its end; the next field starts a new line.
    const std::string& End();

private:
    std::string text_;
    bool first_ = true;
};

// The fields of one line (without its end), unquoted; false when a quoted
// field is not closed or is followed by anything but ';'.
bool Split(std::string_view line, std::vector<std::string>& fields);

// How many fields Split would give; 0 when it would fail.
std::size_t CountFields(std::string_view line);

}  // namespace synthese::csv
