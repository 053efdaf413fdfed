#include "synthese/report/ChangesSection.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/HtmlText.h"
#include "text/Fold.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>

namespace synthese {

namespace {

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

void Flush(std::ostream& out, std::string& html)
{
    out.write(html.data(), static_cast<std::streamsize>(html.size()));
    html.clear();
}

void AppendVersions(std::string& html, const Change& change)
{
    if (!change.before.empty() && !change.after.empty()) {
        AppendHtmlText(html, change.before);
        html += " &rarr; ";
        AppendHtmlText(html, change.after);
    } else {
        AppendHtmlText(html, change.before.empty() ? change.after : change.before);
    }
}

void WriteTable(std::ostream& out, std::string& html, std::string_view id, std::string_view title,
                const std::vector<Change>& changes, std::string_view whenEmpty)
{
    html += "<h3>";
    AppendHtmlText(html, title);
    html += " <small>(";
    AppendHtmlText(html, PageNumber(changes.size()));
    html += ")</small></h3>\n";
    if (changes.empty()) {
        html += "<p class=\"none\">";
        AppendHtmlText(html, whenEmpty);
        html += "</p>\n";
        return;
    }
    html += "<p class=\"tools\" hidden><input type=\"search\" data-table=\"";
    html += id;
    html += "\" autocomplete=\"off\" placeholder=\"";
    AppendHtmlText(html, "Filtrer par poste, programme ou changement…");
    html += "\" aria-label=\"";
    AppendHtmlText(html, "Filtrer les changements");
    html += "\"><output></output></p>\n<table id=\"";
    html += id;
    html += "\" data-filter=\"row\"><thead><tr><th>Date</th><th>Poste</th><th>Changement</th><th>Programme</th>"
            "<th>Version</th></tr></thead><tbody>\n";
    for (const Change& change : changes) {
        html += "<tr class=\"";
        html += KindClass(change.kind);
        html += "\"><td>";
        AppendHtmlText(html, change.date);
        html += "</td><td>";
        AppendHtmlText(html, change.computer);
        html += "</td><td><b>";
        AppendHtmlText(html, ChangeLabel(change.kind));
        html += "</b></td><td>";
        AppendHtmlText(html, change.program);
        html += "</td><td>";
        AppendVersions(html, change);
        html += "</td></tr>\n";
        if (html.size() >= 1 << 16)
            Flush(out, html);
    }
    html += "</tbody></table>\n";
}

}  // namespace

void WriteChangesSection(std::ostream& out, const ChangeHistory& history)
{
    std::string html = "<section id=\"changements\">\n<h2>Changements</h2>\n";
    for (const std::string& problem : history.problems) {
        html += "<p class=\"problem\">";
        AppendHtmlText(html, problem);
        html += "</p>\n";
    }
    if (history.firstReport) {
        html += "<p class=\"none\">";
        AppendHtmlText(html, "C'est le premier rapport : Synthèse garde désormais en mémoire le dernier "
                             "inventaire de chaque poste, et les changements apparaissent à partir du rapport "
                             "suivant.");
        html += "</p>\n</section>\n";
        Flush(out, html);
        return;
    }
    WriteTable(out, html, "changements-recents", "Depuis le rapport précédent", history.sinceLastReport,
               "Aucun changement depuis le rapport précédent.");
    const auto days = static_cast<std::uint64_t>(std::max(history.days, 0));
    WriteTable(out, html, "changements-anterieurs",
               days == 1 ? std::string("Auparavant, sur le dernier jour")
                         : "Auparavant, sur les " + PageNumber(days) + " derniers jours",
               history.earlier,
               "Aucun changement auparavant sur cette période.");
    html += "</section>\n";
    Flush(out, html);
}

ComputerDetail ChangesComputerDetail(const Synthesis& synthesis)
{
    // Gathered once by name: looking each computer up in every change would cost
    // computers times changes on a large share.
    using Changes = std::vector<const Change*>;
    // By the computer's name as Windows compares it: a file renamed by case keeps its earlier changes.
    auto byComputer = std::make_shared<std::unordered_map<std::string, Changes>>();
    for (const auto* list : {&synthesis.changes.sinceLastReport, &synthesis.changes.earlier})
        for (const Change& change : *list)
            (*byComputer)[text::CaseFolded(change.computer)].push_back(&change);
    return [&synthesis, byComputer](Page& page, std::uint32_t computer) {
        const auto found = byComputer->find(text::CaseFolded(synthesis.computers[computer].name));
        if (found == byComputer->end())
            return;
        page << "<p class=\"changements-poste\">";
        page.Text("Changements : ");
        bool first = true;
        for (const Change* change : found->second) {
            std::string html = first ? "" : " · ";
            first = false;
            AppendHtmlText(html, change->date.substr(0, 10) + " " + ChangeLabel(change->kind));
            if (!change->program.empty()) {
                html += " <small>";
                AppendHtmlText(html, change->program);
                if (!change->before.empty() || !change->after.empty()) {
                    html += " ";
                    AppendVersions(html, *change);
                }
                html += "</small>";
            }
            page << html;
        }
        page << "</p>";
    };
}

}  // namespace synthese
