#include "synthese/store/Journal.h"

#include "synthese/store/Csv.h"

namespace synthese::journal {

namespace {

constexpr std::string_view ColumnTitles =
    "Date;Poste;Changement;Programme;Version avant;Version après";

// A journal line's change; false for a line that is not one.
bool ParseChange(std::string_view line, std::vector<std::string>& fields, Change& change)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!csv::Split(line, fields) || fields.size() != 6 || !ChangeKindOf(fields[2], change.kind))
        return false;
    change.date = csv::Unguarded(std::move(fields[0]));
    change.computer = csv::Unguarded(std::move(fields[1]));
    change.program = csv::Unguarded(std::move(fields[3]));
    change.before = csv::Unguarded(std::move(fields[4]));
    change.after = csv::Unguarded(std::move(fields[5]));
    return true;
}

}  // namespace

std::string Header()
{
    return csv::Header(ColumnTitles);
}

void AppendChange(std::string& out, const Change& change)
{
    csv::Line line;
    out += line.Field(change.date)
               .Field(change.computer)
               .Field(ChangeLabel(change.kind))
               .Field(change.program)
               .Field(change.before)
               .Field(change.after)
               .End();
}

bool CopyEarlier(std::istream& in, std::ostream& out, std::string_view since, std::vector<Change>& earlier)
{
    std::string line;
    if (!std::getline(in, line))
        return false;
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
        ended = !in.eof();
        out << line;
        if (ended)
            out << '\n';
        if (ParseChange(line, fields, change) && change.date >= since)
            earlier.push_back(std::move(change));
    }
    if (!ended)
        out << "\r\n";
    return true;
}

}  // namespace synthese::journal
