#include "synthese/store/Csv.h"

#include <algorithm>
#include <cstdint>

namespace synthese::csv {

namespace {

constexpr std::string_view FormulaStarters = "=+-@\t\r";
constexpr char GuardMark = '\'';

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
            if (line[at] != Separator)
                return false;
            ++at;
        } else {
            const std::size_t separator = line.find(Separator, at);
            field.append(line, at, separator == std::string_view::npos ? std::string_view::npos : separator - at);
            take(field);
            if (separator == std::string_view::npos)
                return true;
            at = separator + 1;
        }
    }
}

}  // namespace

// Four scans for one character each (memchr, many bytes at a time) cost less
// than find_first_of, which searches the four characters for each byte.
bool NeedsQuotes(std::string_view field)
{
    return field.find(';') != std::string_view::npos || field.find('"') != std::string_view::npos ||
           field.find('\r') != std::string_view::npos || field.find('\n') != std::string_view::npos;
}

bool MightRunAsFormula(std::string_view field)
{
    return !field.empty() && FormulaStarters.find(field.front()) != std::string_view::npos;
}

// A field that begins with the mark itself is guarded too: a spreadsheet
// takes a leading '\'' for its own text mark and hides it, and reading back
// could not tell a real one from the guard.
bool Guarded(std::string_view field)
{
    return MightRunAsFormula(field) || (!field.empty() && field.front() == GuardMark);
}

FieldPair SplitAround(std::string_view line, std::size_t separator, bool onlySeparator)
{
    FieldPair fields{line.substr(0, separator), line.substr(separator + 1)};
    fields.line = line;
    if (!onlySeparator) {
        fields.firstQuoted = NeedsQuotes(fields.first);
        fields.secondQuoted = NeedsQuotes(fields.second);
        return fields;
    }
    // The line's only ';' is the separator and it holds no LF: a field needs
    // quotes for a quote or a CR of its own, which the first of each tells.
    const std::size_t quote = line.find('"'), cr = line.find('\r');
    const auto inSecond = [&](char c, std::size_t first) {
        return first != std::string_view::npos &&
               (first > separator || line.find(c, separator + 1) != std::string_view::npos);
    };
    fields.firstQuoted = quote < separator || cr < separator;
    fields.secondQuoted = inSecond('"', quote) || inSecond('\r', cr);
    return fields;
}

void AppendField(std::string& out, std::string_view field, Guard guard)
{
    AppendKnownField(out, field, NeedsQuotes(field), guard);
}

void AppendKnownField(std::string& out, std::string_view field, bool quoted, Guard guard)
{
    if (quoted)
        out += '"';
    if (guard == Guard::Formulas && Guarded(field))
        out += GuardMark;
    if (!quoted) {
        out += field;
        return;
    }
    // A quoted uninstall command is common: copy it in runs up to each quote.
    for (std::size_t at = 0;;) {
        const std::size_t quote = field.find('"', at);
        const std::size_t end = quote == std::string_view::npos ? field.size() : quote + 1;
        out.append(field.data() + at, end - at);
        if (quote == std::string_view::npos)
            break;
        out += '"';
        at = end;
    }
    out += '"';
}

std::string Unguarded(std::string field)
{
    if (field.size() >= 2 && field[0] == GuardMark && Guarded(std::string_view(field).substr(1)))
        field.erase(0, 1);
    return field;
}

void EndLine(std::string& out)
{
    out += LineEnd;
}

std::string Header(std::string_view titles)
{
    std::string header(ByteOrderMark);
    header += titles;
    EndLine(header);
    return header;
}

Line& Line::Field(std::string_view field)
{
    if (first_)
        text_.clear();
    else
        text_ += Separator;
    first_ = false;
    AppendField(text_, field);
    return *this;
}

Line& Line::Number(std::uint64_t number)
{
    return Field(std::to_string(number));
}

const std::string& Line::End()
{
    EndLine(text_);
    first_ = true;
    return text_;
}

bool Split(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    return Walk(line, [&](std::string& field) { fields.push_back(std::move(field)); });
}

std::size_t CountFields(std::string_view line)
{
    std::size_t count = 0;
    return Walk(line, [&](const std::string&) { ++count; }) ? count : 0;
}

}  // namespace synthese::csv
