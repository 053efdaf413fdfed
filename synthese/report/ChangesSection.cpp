/*
 * Renders the change history twice over: as the HTML frame of two lists and as the data that fills
 * them. WriteChangesSection writes titles, counts, filter fields and, for a list that has changes,
 * an empty hidden table; the page's script draws the rows from what WriteChangesData writes. The
 * data stops at ChangesShown changes a list, so the full counts travel apart. Both halves must
 * take the lists in the same order, since the earlier and recent ones are told apart by position.
 */
#include "synthese/report/ChangesSection.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/ReportFiles.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace synthese {

namespace {

// The order is part of the page's data: "genres" is written in it and each change names its kind
// by position, so Updated travels as 2. A kind left out of this table would get an index past the
// end of "genres".
constexpr ChangeKind Kinds[] = {ChangeKind::Installed, ChangeKind::Removed, ChangeKind::Updated,
                                ChangeKind::Downgraded, ChangeKind::NewComputer, ChangeKind::ComputerRemoved};

std::string_view KindClass(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Installed: return "installe";
    case ChangeKind::Removed: return "desinstalle";
    case ChangeKind::Updated: return "maj";
    case ChangeKind::Downgraded: return "retrograde";
    case ChangeKind::NewComputer: return "nouveau";
    case ChangeKind::ComputerRemoved: return "retire";
    }
    return "";
}

// Removed gives 1. For a kind the table lacks, std::find returns the end, so the result is the
// table's length, 6.
std::size_t KindIndex(ChangeKind kind)
{
    return static_cast<std::size_t>(std::find(std::begin(Kinds), std::end(Kinds), kind) - std::begin(Kinds));
}

// The id is the stem of every control's own id: "changements-recents" also gives
// "changements-recents-du" and "-au" for the dates. An empty list gets its sentence only, with no
// table and no filters.
void WriteList(Page& page, std::string_view id, std::string_view title, std::size_t count,
               std::string_view whenEmpty)
{
    page << "<h3>";
    page.Text(title) << " <small>(";
    page.Text(PageNumber(count)) << ")</small></h3>\n";
    if (count == 0) {
        page << "<p class=\"none\">";
        page.Text(whenEmpty) << "</p>\n";
        return;
    }
    // Strictly more: at exactly 500 changes the page holds them all and the note would mislead; at
    // 501 it appears.
    if (count > ChangesShown) {
        page << "<p class=\"avec-script\" hidden>";
        page.Text("Les " + PageNumber(ChangesShown) + " plus récents ; tous sont dans ")
            .Link(report_file::Journal) << ".</p>\n";
    }
    WriteWithoutScript(page, "Sans script, ces changements sont dans", report_file::Journal);
    WriteFilter(page, id, "Filtrer par poste, programme ou changement…");
    // The script reveals them: a program's changes, and those of a stretch of days.
    page << "<p class=\"tools\" hidden><label>Programme <input type=\"search\" id=\"" << id << "-programme\" "
         << "data-changes=\"" << id << "\"></label><label>";
    page.Text("Entre le") << " <input type=\"text\" id=\"" << id << "-du\" inputmode=\"numeric\" maxlength=\"10\" "
         << "size=\"11\" placeholder=\"AAAA-MM-JJ\"></label><label>et le <input type=\"text\" id=\"" << id
         << "-au\" inputmode=\"numeric\" maxlength=\"10\" size=\"11\" placeholder=\"AAAA-MM-JJ\"></label></p>\n";
    page << "<table id=\"" << id << "\" hidden><thead><tr><th>Date</th><th>Poste</th><th>Changement</th>"
         << "<th>Programme</th><th>Version</th></tr></thead><tbody></tbody></table>\n";
}

// marks runs parallel to changes but may be shorter or empty. Only a change with a mark gets a
// sixth value, so the first five keep their places in each row.
void WriteChanges(Page& page, const std::vector<Change>& changes, const std::vector<std::string>& marks = {})
{
    page << "[";
    // Cutting at the head keeps the newest, which relies on the list arriving newest first.
    const std::size_t shown = std::min(changes.size(), ChangesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const Change& change = changes[i];
        page << (i > 0 ? ",\n[" : "\n[");
        page.Json(change.date) << ",";
        page.Json(change.computer) << "," << std::to_string(KindIndex(change.kind)) << ",";
        page.Json(change.program) << ",";
        page.Json(change.before) << ",";
        page.Json(change.after);
        if (i < marks.size() && !marks[i].empty()) {
            page << ",";
            page.Json(marks[i]);
        }
        page << "]";
    }
    page << "]";
}

}  // namespace

void WriteChangesSection(Page& page, const ChangeHistory& history, const SinceReference& since)
{
    page << "<section id=\"changements\">\n<h2>Changements</h2>\n";
    for (const std::string& problem : history.problems) {
        page << "<p class=\"problem\">";
        page.Text(problem) << "</p>\n";
    }
    // The problems are already written by now, so they show on a first report too. This branch
    // closes the section itself before leaving.
    if (history.firstReport) {
        page << "<p class=\"none\">";
        page.Text("C'est le premier rapport : Synthèse garde désormais en mémoire le dernier inventaire de chaque "
                  "poste, et les changements apparaissent à partir du rapport suivant.")
            << "</p>\n</section>\n";
        return;
    }
    // From the last report of an earlier day: a run by hand adds to the night's changes, never hides them.
    const std::string since_ = since.known ? "depuis le rapport du " + FormatLocalTime(since.date)
                                           : std::string("depuis le rapport précédent");
    // Turns "depuis le rapport…" into "Depuis le rapport…" by replacing its first byte, so both
    // wordings of since_ must go on starting with a plain "d".
    WriteList(page, "changements-recents", "D" + since_.substr(1), history.sinceLastReport.size(),
              "Aucun changement " + since_ + ".");
    // A negative number of days counts as 0; cast as it is, it would become an enormous unsigned
    // number in the title.
    const auto days = static_cast<std::uint64_t>(std::max(history.days, 0));
    WriteList(page, "changements-anterieurs",
              days == 1 ? std::string("Auparavant, sur le dernier jour")
                        : "Auparavant, sur les " + PageNumber(days) + " derniers jours",
              history.earlier.size(), "Aucun changement auparavant sur cette période.");
    page << "</section>\n";
}

void WriteChangesData(Page& page, const ChangeHistory& history, const SinceReference& since)
{
    page.DataMember("genres") << "[";
    for (const ChangeKind kind : Kinds) {
        page << (kind == Kinds[0] ? "[" : ",[");
        page.Json(ChangeLabel(kind)) << ",\"" << KindClass(kind) << "\"]";
    }
    page << "]";
    page.DataMember("changements") << "[";
    WriteChanges(page, history.sinceLastReport, since.marks);
    page << ",";
    WriteChanges(page, history.earlier);
    page << "]";
    // Counts taken before the cut: with 1200 recent changes the data carries 500 rows, but 1200
    // here.
    page.DataMember("changementsEnTout") << "[" << std::to_string(history.sinceLastReport.size()) << ","
                                         << std::to_string(history.earlier.size()) << "]";
}

}  // namespace synthese
