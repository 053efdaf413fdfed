/*
 * Writes the journal as semicolon-separated lines, one change each, and reads them back.
 * AppendChange and ParseChange must agree on the order of the six fields. CopyEarlier carries an
 * existing journal into the new one and collects its recent changes on the way, leaving the output
 * ready for further lines.
 */
#include "synthese/report/Journal.h"

#include "synthese/model/CsvFields.h"
#include "synthese/report/CsvOutput.h"

namespace synthese::journal {

namespace {

// CopyEarlier compares this text exactly: after any change to it, existing journals are refused.
constexpr std::string_view ColumnTitles =
    "Date;Poste;Changement;Programme;Version avant;Version après";

// Undoes the guard the CSV output puts before a field a spreadsheet could run.
std::string Unguarded(std::string field)
{
    static constexpr std::string_view starters = "=+-@\t\r";
    // "'=A1" becomes "=A1", while "'abc" keeps its apostrophe.
    if (field.size() >= 2 && field[0] == '\'' && starters.find(field[1]) != std::string_view::npos)
        field.erase(0, 1);
    return field;
}

// A journal line's change; false for a line that is not one.
bool ParseChange(std::string_view line, std::vector<std::string>& fields, Change& change)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!csv_fields::Split(line, fields) || fields.size() != 6 || !ChangeKindOf(fields[2], change.kind))
        return false;
    change.date = Unguarded(std::move(fields[0]));
    change.computer = Unguarded(std::move(fields[1]));
    change.program = Unguarded(std::move(fields[3]));
    change.before = Unguarded(std::move(fields[4]));
    change.after = Unguarded(std::move(fields[5]));
    return true;
}

}  // namespace

std::string Header()
{
    std::string header(csv::ByteOrderMark);
    header += ColumnTitles;
    csv::EndLine(header);
    return header;
}

void AppendChange(std::string& out, const Change& change)
{
    for (const std::string* field : {&change.date, &change.computer})
        csv::AppendField(out, *field), out += ';';
    csv::AppendField(out, ChangeLabel(change.kind));
    for (const std::string* field : {&change.program, &change.before, &change.after})
        out += ';', csv::AppendField(out, *field);
    csv::EndLine(out);
}

bool CopyEarlier(std::istream& in, std::ostream& out, std::string_view since, std::vector<Change>& earlier)
{
    std::string line;
    if (!std::getline(in, line))
        return false;
    // The byte order mark is optional: a journal saved again without it is still accepted.
    const bool marked = line.compare(0, csv::ByteOrderMark.size(), csv::ByteOrderMark) == 0;
    std::string_view titles(line);
    if (marked)
        titles.remove_prefix(csv::ByteOrderMark.size());
    if (!titles.empty() && titles.back() == '\r')
        titles.remove_suffix(1);
    if (titles != ColumnTitles)
        return false;

    out << line << (in.eof() ? "\r\n" : "\n");
    std::vector<std::string> fields;
    Change change;
    bool ended = true;
    while (std::getline(in, line)) {
        // getline reaches the end of the file only when the last line has no line break.
        ended = !in.eof();
        out << line;
        if (ended)
            out << '\n';
        // A line that does not parse is still copied, just not collected. Dates are compared as
        // text, so their format must sort in order of time.
        if (ParseChange(line, fields, change) && change.date >= since)
            earlier.push_back(std::move(change));
    }
    // Completes an unfinished last line, or the next change would be joined to it.
    if (!ended)
        out << "\r\n";
    return true;
}

}  // namespace synthese::journal
