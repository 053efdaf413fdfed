/*
 * Writes the page's section on ambiguous lines, one table row per distinct text however many
 * computers hold it. The entries are first grouped by text; each row then shows the text with its
 * chosen separator marked, and a foldable list of the computers and line numbers behind it. Groups
 * only point into the synthesis, which must stay unchanged until the last row is written. The
 * section's count is of lines, while the cap on the page is of rows.
 */
#include "synthese/report/AmbiguousSection.h"

#include "synthese/messages/Messages.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/ReportFiles.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace synthese {

namespace {

using Group = std::vector<const AmbiguousLine*>;

// How many computers a row names before it counts the others.
constexpr std::size_t ComputersNamed = 20;

// The lines by their text, in the order each text first comes. A line's text
// alone decides where it is split, so one text is one row.
std::vector<Group> GroupByText(const std::vector<AmbiguousLine>& lines)
{
    // The map keeps positions in groups, not pointers, so they stay good when the vector grows.
    // Its keys are views of the entries' own text.
    std::vector<Group> groups;
    std::unordered_map<std::string_view, std::size_t> byText;
    for (const AmbiguousLine& line : lines) {
        // The size is the position a new group would take; for a text already met it is ignored
        // and at gives the existing group.
        const auto [at, added] = byText.try_emplace(line.line, groups.size());
        if (added)
            groups.emplace_back();
        groups[at->second].push_back(&line);
    }
    return groups;
}

void WriteContent(Page& page, const AmbiguousLine& ambiguous)
{
    const std::string_view line = ambiguous.line;
    page << "<code>";
    // Broken and LongName are the two largest size_t values, not offsets, so both must be dealt
    // with before splitAt is used to cut the line.
    if (ambiguous.splitAt == AmbiguousLine::Broken) {
        page.Text(line) << "</code> <small>";
        page.Text(messages::BrokenLine) << "</small>";
        return;
    }
    if (ambiguous.splitAt == AmbiguousLine::LongName) {
        page.Text(line) << "…</code> <small>";
        page.Text(messages::LongNameLine(MaxNameCharacters)) << "</small>";
        return;
    }
    // The clamps here and below keep substr from throwing on an offset past the end. "a;b;c" with
    // splitAt 3 gives "a;b", the marked ";", then "c".
    const std::size_t split = std::min(ambiguous.splitAt, line.size());
    page.Text(line.substr(0, split)) << "<mark>";
    page.Text(line.substr(split, 1)) << "</mark>";
    page.Text(line.substr(std::min(split + 1, line.size()))) << "</code>";
}

void WriteRow(Page& page, const Group& group, const std::vector<std::string>& computerNames)
{
    page << "<tr><td>";
    WriteContent(page, *group.front());
    page << "<details><summary>";
    page.Text(group.size() == 1 ? "Le poste et la ligne" : "Les postes et les lignes") << "</summary><p>";
    std::uint64_t lines = 0;
    // Goes over the whole group, so the row's total also counts the computers that are not named
    // below.
    for (const AmbiguousLine* line : group)
        lines += line->occurrences;
    for (std::size_t k = 0; k < group.size() && k < ComputersNamed; ++k) {
        const AmbiguousLine& line = *group[k];
        page << (k == 0 ? "" : ", ") << computerNames.at(line.computer);
        std::string numbers = std::to_string(line.lineNumber);
        for (const std::uint64_t later : line.laterLines)
            numbers += ", " + std::to_string(later);
        // The first line is in occurrences but not in laterLines: 10 occurrences with 2 later
        // numbers leave 7 unnamed. The subtraction is unsigned, so occurrences must be at least
        // one more than the later numbers or it would wrap.
        const std::uint64_t unnamed = line.occurrences - 1 - line.laterLines.size();
        if (unnamed > 0)
            numbers += " et " + PageNumber(unnamed) + (unnamed == 1 ? " autre" : " autres");
        page.Text((line.occurrences == 1 ? " (ligne " : " (lignes ") + numbers + ")");
        page.FlushIfFull();
    }
    if (group.size() > ComputersNamed)
        page.Text(" et " + PageNumber(group.size() - ComputersNamed) + " autres postes");
    page << "</p></details></td><td>";
    page.Text(PageNumber(lines)) << "</td></tr>\n";
}

}  // namespace

void WriteAmbiguousSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    if (!OpenSection(page, "ambigues", "Lignes ambiguës", CountAmbiguousLines(synthesis),
                     "Aucune ligne ambiguë."))
        return;
    page << "<p>";
    page.Text("Ces lignes ont plusieurs «\u00A0;\u00A0» : le point-virgule surligné est celui qui a été "
              "retenu entre le nom du programme et sa commande de désinstallation. Une ligne sans «\u00A0;\u00A0» "
              "est la suite d'un nom ou d'une commande qui contient un saut de ligne : elle n'est pas comptée.")
        << "</p>\n";
    // Grouping comes before the cap, so a row that is shown has all its computers and its full
    // count, even those whose entries come late in the list.
    const std::vector<Group> groups = GroupByText(synthesis.ambiguous);
    const std::size_t shown = std::min(groups.size(), MaxAmbiguousOnPage);
    if (shown < groups.size()) {
        page << "<p class=\"plafond\">";
        page.Text("La page montre les " + PageNumber(shown) + " premières lignes ambiguës sur " +
                  PageNumber(groups.size()) + " ; toutes sont dans ")
            .Link(report_file::Inventory) << ".</p>\n";
    }
    page << "<table><thead><tr><th>Contenu</th><th>Lignes</th></tr></thead><tbody>\n";
    for (std::size_t g = 0; g < shown; ++g)
        WriteRow(page, groups[g], computerNames);
    CloseTable(page);
}

}  // namespace synthese
