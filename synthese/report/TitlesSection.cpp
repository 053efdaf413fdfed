#include "synthese/report/TitlesSection.h"

#include "synthese/model/Titles.h"
#include "synthese/report/FrenchNumbers.h"

#include <algorithm>

namespace synthese {

namespace {

// A version, its count, and a link to its program's row, which lists its
// computers; one link more for each other spelling of the same version.
void WriteVersion(Page& page, const TitleVersion& version, std::size_t programsOnPage)
{
    const bool carried = version.programs.front() < programsOnPage;  // else no row to lead to
    if (carried)
        page << "<a href=\"#" << RowId('p', version.programs.front()) << "\">";
    if (version.version.empty())
        page << "<i>sans version</i>";
    else
        page.Text(version.version);
    if (carried)
        page << "</a>";
    for (std::size_t k = 1; k < version.programs.size(); ++k)
        if (version.programs[k] < programsOnPage)
            page << " <a href=\"#" << RowId('p', version.programs[k]) << "\">(" << std::to_string(k + 1) << ")</a>";
    page << " <small>";
    page.Text(PageNumber(version.computers) + "\u00A0").Text(Plural(version.computers, "poste", "postes"))
        << "</small>";
}

void WriteBehind(Page& page, const Title& title, const std::vector<std::string>& computerNames)
{
    page << "<p class=\"en-retard\">";
    page.Text("En retard sur " + title.versions[title.newest].version + " : ");
    for (std::size_t k = 0; k < title.behind.size(); ++k) {
        const Behind& behind = title.behind[k];
        page << (k > 0 ? ", " : "") << "<a href=\"#" << RowId('c', behind.computer) << "\">"
             << computerNames[behind.computer] << "</a> <small>";
        page.Text(title.versions[behind.version].version) << "</small>";
    }
    page << "</p>\n";
}

}  // namespace

void WriteTitlesSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    if (!OpenSection(page, "titres", "Titres", synthesis.titles.size(), "Aucun titre."))
        return;
    page << "<p>";
    page.Text("Un titre réunit les versions d'un même programme : «\u00A0Archiveur 23.01 (x64)\u00A0» est le "
              "titre «\u00A0Archiveur (x64)\u00A0» en version 23.01. Un poste est en retard quand sa version la "
              "plus haute est plus ancienne que la plus récente version finale vue sur le parc ; une "
              "préversion (bêta, rc…) plus récente ne met personne en retard.")
        << "</p>\n";
    const std::size_t shown = std::min(synthesis.titles.size(), MaxTitlesOnPage);
    WriteCapped(page, shown, synthesis.titles.size(), "titres", "titres.csv");
    WriteFilter(page, "liste-titres", "Filtrer les titres…");
    page << "<p class=\"tools\" hidden><label><input type=\"checkbox\" id=\"seulement-en-retard\"> ";
    page.Text("seulement les titres et les postes en retard") << "</label></p>\n";
    page << "<table id=\"liste-titres\"><thead><tr><th>Titre</th><th>Postes</th><th>Versions</th><th>";
    page.Text("En retard") << "</th></tr></thead><tbody>\n";
    const std::size_t programsOnPage = ProgramsOnPage(synthesis.programs.size());
    for (std::uint32_t t = 0; t < shown; ++t) {
        const Title& title = synthesis.titles[t];
        page << "<tr id=\"" << RowId('t', t) << "\"" << (title.behind.empty() ? "" : " class=\"retard\"")
             << "><td><details><summary>";
        if (title.name.empty())
            page << "<i>(nom vide)</i>";
        else
            page.Text(title.name);
        page << "</summary><p class=\"versions\">";
        for (std::size_t v = 0; v < title.versions.size(); ++v) {
            if (v > 0)
                page << ", ";
            WriteVersion(page, title.versions[v], programsOnPage);
        }
        page << "</p>\n";
        if (!title.behind.empty())
            WriteBehind(page, title, computerNames);
        page << "</details></td><td>";
        page.Text(PageNumber(title.computers)) << "</td><td>";
        page.Text(PageNumber(CountVersions(title))) << "</td><td>";
        page.Text(PageNumber(title.behind.size())) << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

void WriteTitlesData(Page& page, const Synthesis& synthesis)
{
    // Each computer behind: the computer, the title, its version's index.
    page.DataMember("retards") << "[";
    bool first = true;
    for (std::uint32_t t = 0; t < synthesis.titles.size(); ++t)
        for (const Behind& behind : synthesis.titles[t].behind) {
            page << (first ? "" : ",") << std::to_string(behind.computer) << "," << std::to_string(t) << ","
                 << std::to_string(behind.version);
            first = false;
            page.FlushIfFull();
        }
    // The names and versions of the titles some computer is behind on, with the index of
    // the version they are behind (the newest release); 0 for the others.
    page << "]";
    page.DataMember("titres") << "[";
    for (std::uint32_t t = 0; t < synthesis.titles.size(); ++t) {
        const Title& title = synthesis.titles[t];
        page << (t > 0 ? "," : "");
        if (title.behind.empty()) {
            page << "0";
            continue;
        }
        page << "[";
        page.Json(title.name) << ",[";
        for (std::size_t v = 0; v < title.versions.size(); ++v) {
            page << (v > 0 ? "," : "");
            page.Json(title.versions[v].version);
        }
        page << "]," << std::to_string(title.newest) << "]";
    }
    page << "]";
}

}  // namespace synthese
