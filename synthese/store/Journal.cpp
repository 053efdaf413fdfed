/*
 * Formats the journal's lines and copies an earlier journal into a new one. CopyEarlier checks the
 * header, then has ParseChange read each line: its date decides which file the line goes to and
 * whether the change is also given back. Lines are written as they were read, not rebuilt from
 * their fields, so parsing never alters them.
 */
#include "synthese/store/Journal.h"

#include "synthese/store/Csv.h"

#include <algorithm>

namespace synthese::journal {

namespace {

// Written and also compared with: a journal whose titles differ from these is rejected by
// CopyEarlier.
constexpr std::string_view ColumnTitles =
    "Date;Poste;Changement;Programme;Version avant;Version après";

// A journal line's change; false for a line that is not one.
bool ParseChange(std::string_view line, std::vector<std::string>& fields, Change& change)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Six fields are not enough: the third must also be a known change label, which keeps out
    // other lines that happen to split the same way.
    if (!csv::Split(line, fields) || fields.size() != 6 || !ChangeKindOf(fields[2], change.kind))
        return false;
    change.date = csv::Unguarded(std::move(fields[0]));
    change.computer = csv::Unguarded(std::move(fields[1]));
    change.program = csv::Unguarded(std::move(fields[3]));
    change.before = csv::Unguarded(std::move(fields[4]));
    change.after = csv::Unguarded(std::move(fields[5]));
    return true;
}

constexpr std::size_t MonthLength = 7;  // "AAAA-MM"

bool IsMonth(std::string_view date)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        return std::all_of(date.begin() + static_cast<std::ptrdiff_t>(from),
                           date.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // The size is tested first, so that the digit checks stay inside the text. Only the form is
    // checked, which leaves just digits and one '-' to go into a month's file name.
    return date.size() >= MonthLength && digits(0, 4) && date[4] == '-' && digits(5, 2);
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

std::string MonthFileName(std::string_view month, int copy)
{
    std::string name = "historique-" + std::string(month);
    if (copy > 1)
        name += "-" + std::to_string(copy);
    return name + ".csv";
}

bool CopyEarlier(std::istream& in, std::ostream& out, std::string_view since, std::vector<Change>& earlier,
                 const MonthFile& month)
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

    // line still holds its mark and CR, so only the LF that getline removed is put back, or a
    // whole line end when the file stopped there.
    out << line << (in.eof() ? "\r\n" : "\n");
    const std::string_view shown = since.substr(0, MonthLength);
    std::vector<std::string> fields;
    Change change;
    std::ostream* to = &out;
    while (std::getline(in, line)) {
        // getline succeeding with the end reached means a last line without LF.
        const bool ended = !in.eof();
        if (ParseChange(line, fields, change)) {
            // With since in 2026-05-14, shown is "2026-05": a line of 2026-04-30 leaves for
            // April's file, while one of 2026-05-02 stays in the journal though it is not given
            // back.
            const bool gone = IsMonth(change.date) && change.date.compare(0, MonthLength, shown) < 0;
            to = gone ? &month(change.date.substr(0, MonthLength)) : &out;
            if (change.date >= since)
                earlier.push_back(std::move(change));
        }
        *to << line << (ended ? "\n" : "\r\n");
    }
    return true;
}

}  // namespace synthese::journal
