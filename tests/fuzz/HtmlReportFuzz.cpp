// The report page, on a consolidation whose every text (computer names,
// program names, reasons, ambiguous lines) holds any bytes: no byte of those
// texts reaches the page as markup, and each of them reads back from it.
//
// The markup check is a comparison with a twin: the same consolidation with
// each of & < > " ' in its texts replaced by a neutral character as wide when
// drawn (the chart cuts its labels by width). Where the page escapes those
// five, as markup (&lt;) or inside the data the script draws from (\u003c),
// the two pages are the same once each escape is read as its neutral
// character; a byte that went through raw makes them differ, wherever in the
// page it landed (element text, attribute, chart, the data's element, which a
// raw "</script" would close).
#include "FuzzInput.h"
#include "TextModel.h"
#include "synthese/report/HtmlReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using synthese::Synthesis;

struct Escape {
    char character;
    std::string_view escaped;  // as markup
    std::string_view inData;   // in a JSON string of the page's data
    char neutral;
};
constexpr Escape Escapes[] = {
    {'&', "&amp;", "\\u0026", '_'}, {'<', "&lt;", "\\u003c", '_'}, {'>', "&gt;", "\\u003e", '_'},
    {'"', "&quot;", "\\u0022", '_'}, {'\'', "&#39;", "\\u0027", '!'},
};

// Input format: byte(computers%9) computer* byte(programs%25) program* byte(ambiguous lines%5) line*
//   computer := text(name) u32(modified) byte(state%4) text(reason) u16(program lines)
//   program  := text(name) byte(bit i: on computer i)
//   line     := byte(computer) u16(line number) text(line) byte(which ';' divides it)
//   text     := byte(length) bytes, taken as UTF-8 when they are, else as cp1252
std::string Text(FuzzInput& in)
{
    const std::string bytes = in.Bytes(in.Byte());
    return text_model::IsUtf8(bytes) ? bytes : text_model::FromCp1252(bytes);
}

Synthesis Decode(FuzzInput& in)
{
    Synthesis synthesis;
    synthesis.generated = 1'780'000'000;
    const int computers = in.Byte() % 9;
    for (int i = 0; i < computers; ++i) {
        synthese::Computer computer;
        computer.name = Text(in);
        computer.modified = in.U32();
        computer.state = static_cast<synthese::State>(in.Byte() % 4);
        computer.reason = Text(in);
        computer.programLines = in.U16();
        synthesis.computers.push_back(computer);
    }
    const int programs = in.Byte() % 25;
    for (int i = 0; i < programs; ++i) {
        synthese::Program program;
        program.name = Text(in);
        const std::uint8_t on = in.Byte();
        for (int c = 0; c < computers; ++c)
            if (on >> c & 1)
                program.computers.push_back(static_cast<std::uint32_t>(c));
        synthesis.lines += program.computers.size();
        synthesis.programs.push_back(program);
    }
    const int lines = computers == 0 ? 0 : in.Byte() % 5;
    for (int i = 0; i < lines; ++i) {
        synthese::AmbiguousLine line;
        line.computer = in.Byte() % static_cast<std::uint32_t>(computers);
        line.lineNumber = in.U16();
        line.line = Text(in);
        if (line.line.find(';') == std::string::npos)
            line.line += ';';
        // At one of its separators, as the split chooses.
        std::vector<std::size_t> separators;
        for (std::size_t at = 0; at < line.line.size(); ++at)
            if (line.line[at] == ';')
                separators.push_back(at);
        line.splitAt = separators[in.Byte() % separators.size()];
        synthesis.ambiguous.push_back(line);
    }
    return synthesis;
}

std::string Defanged(std::string text)
{
    for (char& c : text)
        for (const Escape& e : Escapes)
            if (c == e.character)
                c = e.neutral;
    return text;
}

Synthesis Twin(Synthesis synthesis)
{
    for (auto& computer : synthesis.computers) {
        computer.name = Defanged(computer.name);
        computer.reason = Defanged(computer.reason);
    }
    for (auto& program : synthesis.programs)
        program.name = Defanged(program.name);
    for (auto& line : synthesis.ambiguous)
        line.line = Defanged(line.line);
    return synthesis;
}

std::string Page(const Synthesis& synthesis)
{
    std::ostringstream out;
    synthese::WriteHtmlReport(out, synthesis);
    return out.str();
}

// Each escape read as the neutral character.
std::string EscapesNeutral(const std::string& page)
{
    std::string out;
    for (std::size_t at = 0; at < page.size();) {
        if (page[at] != '&' && page[at] != '\\') {
            out += page[at++];
            continue;
        }
        bool escape = false;
        for (const Escape& e : Escapes)
            for (const std::string_view form : {e.escaped, e.inData})
                if (!escape && page.compare(at, form.size(), form) == 0) {
                    out += e.neutral;
                    at += form.size();
                    escape = true;
                }
        if (!escape)
            out += page[at++];
    }
    return out;
}

// A text as the page must show it: the five characters escaped.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto e = std::find_if(std::begin(Escapes), std::end(Escapes), [c](const Escape& x) { return x.character == c; });
        if (e == std::end(Escapes))
            shown += c;
        else
            shown += e->escaped;
    }
    return shown;
}

bool Holds(const std::string& page, const std::string& text)
{
    return page.find(Shown(text)) != std::string::npos;
}

// A text as the page's data must carry it: a JSON string whose every character
// that could end it, or end the element around it, is a \u escape.
std::string InData(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '\\') {
            json += "\\\\";
        } else if (code < 0x20 || std::string_view("&<>\"'").find(c) != std::string_view::npos) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

bool HoldsInData(const std::string& page, const std::string& text)
{
    const std::size_t data = page.find("<script type=\"application/json\" id=\"donnees\">");
    return data != std::string::npos && page.find(InData(text), data) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const Synthesis synthesis = Decode(in);
    const std::string page = Page(synthesis);
    Require(EscapesNeutral(page) == EscapesNeutral(Page(Twin(synthesis))), "a byte of the data went in as markup");

    for (const auto& computer : synthesis.computers) {
        Require(HoldsInData(page, computer.name), "a computer's name missing from the page's data");
        if (computer.state == synthese::State::Unreadable)
            Require(HoldsInData(page, computer.reason), "an unreadable computer's reason missing from the page's data");
    }
    for (const auto& program : synthesis.programs)
        Require(HoldsInData(page, program.name), "a program's name missing from the page's data");
    for (const auto& line : synthesis.ambiguous) {
        Require(Holds(page, line.line.substr(0, line.splitAt)), "an ambiguous line's start missing from the page");
        const std::size_t end = std::min(line.splitAt + 1, line.line.size());
        Require(Holds(page, line.line.substr(end)), "an ambiguous line's end missing from the page");
    }
    return 0;
}
