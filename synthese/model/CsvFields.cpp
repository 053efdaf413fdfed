/*
 * Writes fields for a line separated by ';' and reads them back. Split and CountFields share Walk,
 * which unquotes one field at a time and hands it to a callback, so both agree on what is
 * malformed. Fields ahead of the malformed place have been handed over by then, so Split can
 * return false with some in its output.
 */
#include "synthese/model/CsvFields.h"

namespace synthese::csv_fields {

void Append(std::string& out, std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

namespace {

// Walks the fields of a line, giving each to take; false when the line is malformed.
template <typename Take>
bool Walk(std::string_view line, Take take)
{
    std::size_t at = 0;
    std::string field;
    while (true) {
        field.clear();
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                const std::size_t quote = line.find('"', at);
                if (quote == std::string_view::npos)
                    return false;
                field.append(line, at, quote - at);
                at = quote + 1;
                // A doubled quote stands for one and the field goes on: "a""b" gives a"b. A single
                // one closes the field.
                if (at < line.size() && line[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            take(field);
            if (at == line.size())
                return true;
            if (line[at] != ';')
                return false;
            ++at;
        } else {
            const std::size_t separator = line.find(';', at);
            field.append(line, at, separator == std::string_view::npos ? std::string_view::npos : separator - at);
            take(field);
            if (separator == std::string_view::npos)
                return true;
            // After a last ';' the next round takes an empty field: a; gives two fields, and an
            // empty line gives one.
            at = separator + 1;
        }
    }
}

}  // namespace

bool Split(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    // The field can be moved from, as Walk clears it before each use.
    return Walk(line, [&](std::string& field) { fields.push_back(std::move(field)); });
}

std::size_t CountFields(std::string_view line)
{
    std::size_t count = 0;
    return Walk(line, [&](const std::string&) { ++count; }) ? count : 0;
}

}  // namespace synthese::csv_fields
