/*
 * Writes the report as one HTML page: head, totals, an SVG bar chart, the sections, then a block
 * of data and the script that draws from it. WriteHtmlReport fixes the order, and each writer
 * appends to the same Page. Names from the inventories go through Text or Json, which escape them,
 * while << is for markup. The programs' table is written without rows; WriteProgramsData supplies
 * them, under the same cap as the notice above the table.
 */
#include "synthese/report/HtmlReport.h"

#include "synthese/report/AmbiguousSection.h"
#include "synthese/report/ChangesSection.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/HtmlText.h"
#include "synthese/model/Conformity.h"
#include "synthese/model/Title.h"
#include "synthese/report/ComputersSection.h"
#include "synthese/report/ConformitySection.h"
#include "synthese/report/Page.h"
#include "synthese/report/TitlesSection.h"
#include "synthese/report/PassedOverSection.h"
#include "synthese/report/ReportAssets.h"
#include "synthese/report/Sha256.h"
#include "synthese/report/ReportFiles.h"
#include "common/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

namespace {

constexpr std::size_t ChartBars = 20;
constexpr int ChartFontSize = 13;  // as the style sets it
// In units of the SVG's viewBox: a full bar runs from 340 to 780 and its count starts at 786,
// which leaves 94 for the figures.
constexpr int ChartWidth = 880, ChartLabelRight = 330, ChartBarLeft = 340, ChartBarWidth = 440, ChartRowHeight = 26;

// A share in whole percent, rounded to the nearest (1 of 6 is 17 %).
std::uint64_t Percent(std::uint64_t count, std::uint64_t total)
{
    // Adding half the divisor before dividing rounds in whole numbers: 1 of 8 gives 208 / 16, so
    // 13. The total must not be 0; WriteChart passes at least 1.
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
        // Lowercase letters count 62; capitals, digits and the remaining signs 75.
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
    // NextCodePoint moves at past a whole character, so a cut never splits a UTF-8 sequence. With
    // a width of 250, "abcd" uses 248 and is kept whole; "abcde" reaches 310 and becomes "ab…", as
    // 124 is the last sum that leaves 100 for the ellipsis.
    for (std::size_t at = 0; at < text.size();) {
        used += Width(text::NextCodePoint(text, at));
        if (used > width)
            return std::string(text.substr(0, fits)) + "…";
        if (used + Ellipsis <= width)
            fits = at;
    }
    return std::string(text);
}

void WriteHead(Page& page, const Synthesis& synthesis)
{
    // The policy lets only the inline script and style with these hashes run. A hash covers every
    // byte between the tags, so both texts must be written exactly as hashed, without even a line
    // break added around them.
    page << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'sha256-"
         << Sha256Base64(ReportScript) << "'; style-src 'sha256-" << Sha256Base64(ReportStyle)
         << "'; base-uri 'none'; form-action 'none'\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page.Text("Synthèse des inventaires") << "</title>\n<style>" << ReportStyle << "</style>\n</head>\n<body>\n";

    // Negative values are brought to 0 before the cast, which would otherwise turn them into huge
    // numbers.
    const auto days = static_cast<std::uint64_t>(std::max(synthesis.oldAfterDays, 0));
    page << "<header><div>\n<h1>";
    page.Text("Synthèse des inventaires") << "</h1>\n<p>";
    page.Text("Rapport du ") << "<time id=\"date-du-rapport\">";
    page.Text(FormatLocalTime(synthesis.generated)) << "</time>";
    page.Text(" · un inventaire est ancien après " + PageNumber(days) + " ")
        .Text(Plural(days, "jour", "jours")) << "</p>\n<nav>";
    page << "<a href=\"#changements\">Changements</a><a href=\"#conformite\">";
    page.Text("Conformité") << "</a><a href=\"#titres\">Titres</a>"
         << "<a href=\"#programmes\">Programmes</a><a href=\"#postes\">Postes</a><a href=\"#ambigues\">";
    page.Text("Lignes ambiguës") << "</a></nav>\n</div></header>\n<main>\n";
}

// A tile leads to what it counts.
void WriteTotal(Page& page, std::uint64_t count, std::string_view one, std::string_view many, std::string_view target,
                std::string_view highlight = "")
{
    page << "<div";
    // A count of 0 stays plain: the highlight is for something to look at.
    if (!highlight.empty() && count > 0)
        page << " class=\"" << highlight << "\"";
    page << "><dt>";
    page.Text(Plural(count, one, many)) << "</dt><dd><a href=\"#" << target << "\">";
    page.Text(PageNumber(count)) << "</a></dd></div>\n";
}

// Since the previous report.
void WriteChangeTotals(Page& page, const ChangeHistory& changes)
{
    // These tiles cover four kinds of change; computers that are new or removed get no tile here.
    WriteTotal(page, CountSinceLastReport(changes, ChangeKind::Installed), "installation", "installations",
               "changements");
    WriteTotal(page, CountSinceLastReport(changes, ChangeKind::Removed), "désinstallation", "désinstallations",
               "changements");
    WriteTotal(page, CountSinceLastReport(changes, ChangeKind::Updated), "mise à jour", "mises à jour",
               "changements");
    WriteTotal(page, CountSinceLastReport(changes, ChangeKind::Downgraded), "rétrogradation", "rétrogradations",
               "changements");
}

void WriteTotals(Page& page, const Synthesis& synthesis)
{
    page << "<section id=\"totaux\" aria-label=\"Totaux\">\n<dl class=\"totals\">\n";
    WriteTotal(page, synthesis.computers.size(), "poste", "postes", "postes");
    WriteTotal(page, synthesis.programs.size(), "programme distinct", "programmes distincts", "programmes");
    WriteTotal(page, synthesis.titles.size(), "titre", "titres", "titres");
    WriteTotal(page, synthesis.lines, "ligne", "lignes", "postes");
    WriteTotal(page, CountInState(synthesis, State::Old), "ancien", "anciens", "postes-ancien", "old");
    WriteTotal(page, CountInState(synthesis, State::Empty), "vide", "vides", "postes-vide");
    WriteTotal(page, CountInState(synthesis, State::Unreadable), "illisible", "illisibles", "postes-illisible",
               "unreadable");
    WriteTotal(page, CountInState(synthesis, State::Absent), "absent", "absents", "postes-absent");
    WriteTotal(page, CountAmbiguousLines(synthesis), "ligne ambiguë", "lignes ambiguës", "ambigues");
    // Without rules there is nothing to deviate from, so the tile is left out rather than shown as
    // 0.
    if (!synthesis.rules.empty())
        WriteTotal(page, CountDeviations(synthesis), "écart", "écarts", "conformite", "unreadable");
    WriteChangeTotals(page, synthesis.changes);
    page << "</dl>\n</section>\n";
}

// Bars as shares of the computers whose inventory was read, so a full bar
// means "on every computer we know of"; an unreadable file tells nothing.
void WriteChart(Page& page, const Synthesis& synthesis)
{
    // The programs are taken in the order they stand, so the chart relies on the list coming with
    // the most widespread first.
    const std::size_t bars = std::min(ChartBars, synthesis.programs.size());
    if (bars == 0)
        return;
    // With 10 computers, 1 unreadable and 1 absent, shares are out of 8. The minimum of 1 avoids a
    // division by zero when no inventory could be read. The subtraction is unsigned, so the two
    // counts together must not exceed the number of computers.
    const std::uint64_t computers = std::max<std::uint64_t>(
        synthesis.computers.size() - CountInState(synthesis, State::Unreadable) - CountInState(synthesis, State::Absent), 1);
    page << "<section id=\"graphique\">\n<h2 id=\"titre-graphique\">";
    page.Text("Les programmes les plus répandus") << "</h2>\n<svg viewBox=\"0 0 " << std::to_string(ChartWidth) << " "
         << std::to_string(bars * ChartRowHeight + 4) << "\" aria-labelledby=\"titre-graphique\">\n";
    for (std::size_t i = 0; i < bars; ++i) {
        const Program& program = synthesis.programs[i];
        const std::uint64_t count = program.computers.size();
        // 3 computers of 8 give 3 * 440 / 8 = 165. The minimum of 1 keeps a bar visible for a rare
        // program: 1 of 1000 would come to 0.
        const auto width = std::max<std::uint64_t>(count * ChartBarWidth / computers, 1);
        // Rows are 26 apart, starting at 4: the second bar has its top at 30 and its text baseline
        // at 44.
        const std::string top = std::to_string(i * ChartRowHeight + 4);
        const std::string baseline = std::to_string(i * ChartRowHeight + 18);
        // Turns the room for the label into hundredths of the font size: 324 * 100 / 13 = 2492,
        // about 40 lowercase letters.
        const std::string label = Shortened(program.name, (ChartLabelRight - 6) * 100 / ChartFontSize);  // the title gives it whole

        // The link names the program by its position, p1 for the first, so the rows must number
        // the programs in this same order.
        page << "<a href=\"#" << RowId('p', static_cast<std::uint32_t>(i)) << "\"><title>";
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

// The programs' table is drawn by the script from the data, a page at a time:
// at a large organisation its lists of computers would be most of the page.
void WritePrograms(Page& page, const Synthesis& synthesis)
{
    // On an empty list OpenSection has already written the sentence and closed the section.
    if (!OpenSection(page, "programmes", "Programmes", synthesis.programs.size(), "Aucun programme."))
        return;
    // Says how many programs are left out, and writes nothing when all fit.
    WriteCapped(page, ProgramsOnPage(synthesis.programs.size()), synthesis.programs.size(), "programmes",
                report_file::Programs);
    WriteWithoutScript(page, "Sans script, les programmes et leur nombre de postes sont dans", report_file::Programs);
    WriteWithoutScript(page, "Les postes de chaque programme sont dans", report_file::Inventory);
    WriteFilter(page, "liste-programmes", "Filtrer les programmes…");
    // The table is hidden and has no rows until the script fills it; a reader without script has
    // the two sentences above instead.
    page << "<table id=\"liste-programmes\" hidden><thead><tr><th>Programme</th>"
         << "<th>Postes</th></tr></thead><tbody>\n";
    CloseTable(page);
}

// For each program, [name, its number of computers, and its version when it has one];
// its computers are in the computers' lists.
void WriteProgramsData(Page& page, const Synthesis& synthesis)
{
    page.DataMember("programmes") << "[";
    // The same limit as in WritePrograms, so the notice there matches what the data holds. The
    // order is kept too, as the chart's links count on it.
    for (std::size_t i = 0; i < ProgramsOnPage(synthesis.programs.size()); ++i) {
        const Program& program = synthesis.programs[i];
        page << (i > 0 ? ",\n[" : "\n[");
        page.Json(program.name) << "," << std::to_string(program.computers.size());
        // The version is taken from the display name; an entry without one has two elements
        // instead of three.
        const std::string version = SplitTitle(program.name).version;
        if (!version.empty()) {
            page << ",";
            page.Json(version);
        }
        page << "]";
        // Done between entries, so that a long list can leave for the stream in pieces.
        page.FlushIfFull();
    }
    page << "]";
}

}  // namespace

void WriteHtmlReport(std::ostream& out, const Synthesis& synthesis)
{
    // A computer's name may appear in several lists: escape it once.
    std::vector<std::string> computerNames;
    // Filled in the order of synthesis.computers, so one index serves for a computer and its
    // escaped name.
    computerNames.reserve(synthesis.computers.size());
    for (const Computer& computer : synthesis.computers)
        computerNames.push_back(HtmlText(computer.name));

    Page page(out);
    WriteHead(page, synthesis);
    WriteTotals(page, synthesis);
    WriteChart(page, synthesis);
    WriteChangesSection(page, synthesis.changes, synthesis.since);
    WriteConformitySection(page, synthesis);
    WriteTitlesSection(page, synthesis);
    WritePrograms(page, synthesis);
    WriteComputersSection(page, synthesis, computerNames);
    WriteAmbiguousSection(page, synthesis, computerNames);
    WritePassedOverSection(page, synthesis);
    page << "</main>\n<footer>";
    page.Text("Établi par Synthèse à partir des inventaires que Recensement écrit sur le partage.") << "</footer>\n";
    // Each writer between OpenData and CloseData adds a member to a single JSON object, so no
    // markup may be written in between.
    page.OpenData();
    WriteComputersData(page, synthesis);
    WriteProgramsData(page, synthesis);
    WriteTitlesData(page, synthesis);
    WriteConformityData(page, synthesis);
    WriteChangesData(page, synthesis.changes, synthesis.since);
    page.CloseData();
    // Last in the body: an inline script runs as soon as it is parsed, and by then the tables and
    // the data are there.
    page << "<script>" << ReportScript << "</script>\n</body>\n</html>\n";
    // Sends what is still in the buffer, before page goes out of scope.
    page.Flush();
}

}  // namespace synthese
