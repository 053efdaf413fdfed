#include "synthese/report/HtmlReport.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/HtmlText.h"
#include "synthese/report/PassedOverSection.h"
#include "synthese/report/ReportAssets.h"
#include "synthese/report/Sha256.h"
#include "synthese/share/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

namespace {

constexpr std::size_t ChartBars = 20;
constexpr int ChartFontSize = 13;  // as the style sets it
constexpr int ChartWidth = 880, ChartLabelRight = 330, ChartBarLeft = 340, ChartBarWidth = 440, ChartRowHeight = 26;

// The page goes to the stream in pieces of about 64 KiB, never held whole: for
// ten thousand computers it runs to tens of megabytes.
class Page {
public:
    explicit Page(std::ostream& out) : out_(out) {}

    // Markup of our own, ASCII.
    Page& operator<<(std::string_view markup)
    {
        html_ += markup;
        return *this;
    }
    // Any text, ours or read from a share: escaped.
    Page& Text(std::string_view text)
    {
        AppendHtmlText(html_, text);
        return *this;
    }
    void FlushIfFull()
    {
        if (html_.size() >= 1 << 16)
            Flush();
    }
    void Flush()
    {
        out_.write(html_.data(), static_cast<std::streamsize>(html_.size()));
        html_.clear();
    }

private:
    std::ostream& out_;
    std::string html_;
};

// Numbers on the page: groups of three digits joined by a no-break space.
std::string PageNumber(std::uint64_t number)
{
    return Grouped(number, "\u00A0");
}

// A share in whole percent, rounded to the nearest (1 of 6 is 17 %).
std::uint64_t Percent(std::uint64_t count, std::uint64_t total)
{
    return (count * 200 + total) / (total * 2);
}

// How wide a character is drawn, in hundredths of the font size: a generous
// guess (no font is at hand here), so that a label that may not fit is cut.
int Width(char32_t code)
{
    static constexpr std::string_view narrow = " !'(),./:;I[]fijlrt|";
    static constexpr std::string_view wide = "%@MWmw";
    if (code < 0x80) {
        if (narrow.find(static_cast<char>(code)) != std::string_view::npos)
            return 40;
        if (wide.find(static_cast<char>(code)) != std::string_view::npos)
            return 100;
        return (code >= 'a' && code <= 'z') ? 62 : 75;
    }
    return 100;  // accented, Greek, Cyrillic and the rest: counted as wide as any
}

// The chart's label for a name: all of it when it fits in width (hundredths
// of the font size), else its start and an ellipsis.
std::string Shortened(std::string_view text, int width)
{
    constexpr int Ellipsis = 100;
    std::size_t fits = 0;  // how much fits with room left for the ellipsis
    int used = 0;
    for (std::size_t at = 0; at < text.size();) {
        used += Width(NextCodePoint(text, at));
        if (used > width)
            return std::string(text.substr(0, fits)) + "…";
        if (used + Ellipsis <= width)
            fits = at;
    }
    return std::string(text);
}

std::string_view StateClass(State state)
{
    switch (state) {
    case State::UpToDate: return "";
    case State::Old: return "ancien";
    case State::Empty: return "vide";
    case State::Unreadable: return "illisible";
    }
    return "";
}

void WriteHead(Page& page, const Synthesis& synthesis)
{
    page << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'sha256-"
         << Sha256Base64(ReportScript) << "'; style-src 'sha256-" << Sha256Base64(ReportStyle)
         << "'; base-uri 'none'; form-action 'none'\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page.Text("Synthèse des inventaires") << "</title>\n<style>" << ReportStyle << "</style>\n</head>\n<body>\n";

    const auto days = static_cast<std::uint64_t>(std::max(synthesis.oldAfterDays, 0));
    page << "<header><div>\n<h1>";
    page.Text("Synthèse des inventaires") << "</h1>\n<p>";
    page.Text("Rapport du ") << "<time id=\"date-du-rapport\">";
    page.Text(FormatLocalTime(synthesis.generated)) << "</time>";
    page.Text(" · un inventaire est ancien après " + PageNumber(days) + " ")
        .Text(Plural(days, "jour", "jours")) << "</p>\n<nav>";
    page << "<a href=\"#programmes\">Programmes</a><a href=\"#postes\">Postes</a><a href=\"#ambigues\">";
    page.Text("Lignes ambiguës") << "</a></nav>\n</div></header>\n<main>\n";
}

void WriteTotal(Page& page, std::uint64_t count, std::string_view one, std::string_view many,
                std::string_view highlight = "")
{
    page << "<div";
    if (!highlight.empty() && count > 0)
        page << " class=\"" << highlight << "\"";
    page << "><dt>";
    page.Text(Plural(count, one, many)) << "</dt><dd>";
    page.Text(PageNumber(count)) << "</dd></div>\n";
}

void WriteTotals(Page& page, const Synthesis& synthesis)
{
    page << "<section id=\"totaux\" aria-label=\"Totaux\">\n<dl class=\"totals\">\n";
    WriteTotal(page, synthesis.computers.size(), "poste", "postes");
    WriteTotal(page, synthesis.programs.size(), "programme distinct", "programmes distincts");
    WriteTotal(page, synthesis.lines, "ligne", "lignes");
    WriteTotal(page, CountInState(synthesis, State::Old), "ancien", "anciens", "old");
    WriteTotal(page, CountInState(synthesis, State::Empty), "vide", "vides");
    WriteTotal(page, CountInState(synthesis, State::Unreadable), "illisible", "illisibles", "unreadable");
    WriteTotal(page, synthesis.ambiguous.size(), "ligne ambiguë", "lignes ambiguës");
    page << "</dl>\n</section>\n";
}

// Bars as shares of the computers whose inventory was read, so a full bar
// means "on every computer we know of"; an unreadable file tells nothing.
void WriteChart(Page& page, const Synthesis& synthesis)
{
    const std::size_t bars = std::min(ChartBars, synthesis.programs.size());
    if (bars == 0)
        return;
    const std::uint64_t computers = std::max<std::uint64_t>(
        synthesis.computers.size() - CountInState(synthesis, State::Unreadable), 1);
    page << "<section id=\"graphique\">\n<h2 id=\"titre-graphique\">";
    page.Text("Les programmes les plus répandus") << "</h2>\n<svg viewBox=\"0 0 " << std::to_string(ChartWidth) << " "
         << std::to_string(bars * ChartRowHeight + 4) << "\" aria-labelledby=\"titre-graphique\">\n";
    for (std::size_t i = 0; i < bars; ++i) {
        const Program& program = synthesis.programs[i];
        const std::uint64_t count = program.computers.size();
        const auto width = std::max<std::uint64_t>(count * ChartBarWidth / computers, 1);
        const std::string top = std::to_string(i * ChartRowHeight + 4);
        const std::string baseline = std::to_string(i * ChartRowHeight + 18);
        const std::string label = Shortened(program.name, (ChartLabelRight - 6) * 100 / ChartFontSize);  // the title gives it whole

        page << "<a href=\"#p" << std::to_string(i + 1) << "\"><title>";
        page.Text(program.name).Text(" : " + PageNumber(count) + " ").Text(Plural(count, "poste", "postes"));
        page << "</title><text class=\"label\" x=\"" << std::to_string(ChartLabelRight) << "\" y=\"" << baseline
             << "\">";
        page.Text(label) << "</text><rect x=\"" << std::to_string(ChartBarLeft) << "\" y=\"" << top
                         << "\" width=\"" << std::to_string(width) << "\" height=\"18\" rx=\"3\"/>"
                         << "<text class=\"count\" x=\"" << std::to_string(ChartBarLeft + width + 6) << "\" y=\""
                         << baseline << "\">";
        page.Text(PageNumber(count) + " (" + std::to_string(Percent(count, computers)) + "\u00A0%)") << "</text></a>\n";
    }
    page << "</svg>\n</section>\n";
}

// A search box the script reveals: without script it would do nothing.
void WriteFilter(Page& page, std::string_view table, std::string_view label)
{
    page << "<p class=\"tools\" hidden><input type=\"search\" data-table=\"" << table
         << "\" autocomplete=\"off\" placeholder=\"";
    page.Text(label) << "\" aria-label=\"";
    page.Text(label) << "\"><output></output></p>\n";
}

// A section's title with its count; when it has nothing to list, says so and closes it.
bool OpenSection(Page& page, std::string_view id, std::string_view title, std::uint64_t count,
                 std::string_view whenEmpty)
{
    page << "<section id=\"" << id << "\">\n<h2>";
    page.Text(title) << " <small>(";
    page.Text(PageNumber(count)) << ")</small></h2>\n";
    if (count > 0)
        return true;
    page << "<p class=\"none\">";
    page.Text(whenEmpty) << "</p>\n</section>\n";
    return false;
}

void CloseTable(Page& page)
{
    page << "</tbody></table>\n</section>\n";
}

void WritePrograms(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    if (!OpenSection(page, "programmes", "Programmes", synthesis.programs.size(), "Aucun programme."))
        return;
    WriteFilter(page, "liste-programmes", "Filtrer les programmes…");
    page << "<table id=\"liste-programmes\"><thead><tr><th>Programme</th>"
         << "<th>Postes</th></tr></thead><tbody>\n";
    for (std::size_t i = 0; i < synthesis.programs.size(); ++i) {
        const Program& program = synthesis.programs[i];
        page << "<tr id=\"p" << std::to_string(i + 1) << "\"><td><details><summary>";
        if (program.name.empty())
            page << "<i>(nom vide)</i>";
        else
            page.Text(program.name);
        page << "</summary><p>";
        for (std::size_t k = 0; k < program.computers.size(); ++k) {
            if (k > 0)
                page << ", ";
            page << computerNames.at(program.computers[k]);
        }
        page << "</p></details></td><td>";
        page.Text(PageNumber(program.computers.size())) << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

void WriteComputers(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    if (!OpenSection(page, "postes", "Postes", synthesis.computers.size(), "Aucun inventaire dans le dossier."))
        return;
    WriteFilter(page, "liste-postes", "Filtrer les postes…");
    page << "<table id=\"liste-postes\"><thead><tr><th>Poste</th><th>";
    page.Text("Date de l'inventaire") << "</th><th>Programmes</th><th>";
    page.Text("État") << "</th></tr></thead><tbody>\n";
    for (std::size_t i = 0; i < synthesis.computers.size(); ++i) {
        const Computer& computer = synthesis.computers[i];
        const std::string_view stateClass = StateClass(computer.state);
        page << "<tr";
        if (!stateClass.empty())
            page << " class=\"" << stateClass << "\"";
        page << "><td>" << computerNames[i] << "</td><td>";
        page.Text(FormatLocalTime(computer.modified)) << "</td><td>";
        // An unreadable file gave no programs to count: a 0 would read as "read, and empty".
        page.Text(computer.state == State::Unreadable ? "—" : PageNumber(computer.programLines)) << "</td><td>";
        if (stateClass.empty()) {
            page.Text(StateLabel(computer.state));
        } else {
            page << "<b>";
            page.Text(StateLabel(computer.state)) << "</b>";
        }
        if (computer.state == State::Unreadable)
            page.Text(" " + computer.reason);
        page << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

void WriteAmbiguousLines(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    if (!OpenSection(page, "ambigues", "Lignes ambiguës", synthesis.ambiguous.size(),
                     "Aucune ligne ambiguë."))
        return;
    page << "<p>";
    page.Text("Ces lignes ont plusieurs «\u00A0;\u00A0» : le point-virgule surligné est celui qui a été "
              "retenu entre le nom du programme et sa commande de désinstallation.")
        << "</p>\n<table><thead><tr><th>Poste</th><th>Ligne</th><th>Contenu</th></tr></thead><tbody>\n";
    for (const AmbiguousLine& ambiguous : synthesis.ambiguous) {
        const std::string_view line = ambiguous.line;
        const std::size_t split = std::min(ambiguous.splitAt, line.size());
        page << "<tr><td>" << computerNames.at(ambiguous.computer) << "</td><td>"
             << std::to_string(ambiguous.lineNumber) << "</td><td><code>";
        page.Text(line.substr(0, split)) << "<mark>";
        page.Text(line.substr(split, 1)) << "</mark>";
        page.Text(line.substr(std::min(split + 1, line.size()))) << "</code></td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

}  // namespace

void WriteHtmlReport(std::ostream& out, const Synthesis& synthesis)
{
    // A computer's name appears once per program it has: decode and escape it once.
    std::vector<std::string> computerNames;
    computerNames.reserve(synthesis.computers.size());
    for (const Computer& computer : synthesis.computers)
        computerNames.push_back(HtmlText(computer.name));

    Page page(out);
    WriteHead(page, synthesis);
    WriteTotals(page, synthesis);
    WriteChart(page, synthesis);
    WritePrograms(page, synthesis, computerNames);
    WriteComputers(page, synthesis, computerNames);
    WriteAmbiguousLines(page, synthesis, computerNames);
    page << PassedOverSection(synthesis);
    page << "</main>\n<footer>";
    page.Text("Établi par Synthèse à partir des inventaires que Recensement écrit sur le partage.")
        << "</footer>\n<script>" << ReportScript << "</script>\n</body>\n</html>\n";
    page.Flush();
}

}  // namespace synthese
