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

bool Split(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    std::size_t at = 0;
    while (true) {
        std::string& field = fields.emplace_back();
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                const std::size_t quote = line.find('"', at);
                if (quote == std::string_view::npos)
                    return false;
                field.append(line, at, quote - at);
                at = quote + 1;
                if (at < line.size() && line[at] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                break;
            }
            if (at == line.size())
                return true;
            if (line[at] != ';')
                return false;
            ++at;
        } else {
            const std::size_t separator = line.find(';', at);
            if (separator == std::string_view::npos) {
                field.append(line, at, std::string_view::npos);
                return true;
            }
            field.append(line, at, separator - at);
            at = separator + 1;
        }
    }
}

}  // namespace synthese::csv_fields
