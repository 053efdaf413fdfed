/*
 * Writes a one-table HTML page to a stream, a row per program with its name and the number of its
 * computers, escaping the name on the way.
 */
#include "synthese/HtmlReport.h"

#include <string_view>

namespace synthese {

namespace {

void Escaped(std::ostream& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        case '"': out << "&quot;"; break;
        default: out << c;
        }
    }
}

}  // namespace

void WriteHtmlReport(std::ostream& out, const Synthesis& synthesis)
{
    // The page declares windows-1252, so the accented letter is the single byte E8. Names go out
    // byte for byte and show correctly only in that code page.
    out << "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"windows-1252\"><title>Synth\xE8se</title></head>"
           "<body>\n<h1>Synth\xE8se</h1>\n<table>\n";
    for (const auto& program : synthesis.programs) {
        out << "<tr><td>";
        Escaped(out, program.name);
        out << "</td><td>" << program.computers.size() << "</td></tr>\n";
    }
    out << "</table>\n</body></html>\n";
}

}  // namespace synthese
