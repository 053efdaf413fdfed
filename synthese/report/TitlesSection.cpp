#include "synthese/report/TitlesSection.h"

#include "synthese/model/Titles.h"
#include "synthese/report/FrenchNumbers.h"

#include <memory>

namespace synthese {

namespace {

// A version, its count, and a link to its program's row, which lists its
// computers; one link more for each other spelling of the same version.
void WriteVersion(Page& page, const TitleVersion& version)
{
    page << "<a href=\"#" << RowId('p', version.programs.front()) << "\">";
    if (version.version.empty())
        page << "<i>sans version</i>";
    else
        page.Text(version.version);
    page << "</a>";
    for (std::size_t k = 1; k < version.programs.size(); ++k)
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
    WriteFilter(page, "liste-titres", "Filtrer les titres…");
    page << "<p class=\"tools\" hidden><label><input type=\"checkbox\" id=\"seulement-en-retard\"> ";
    page.Text("seulement les titres et les postes en retard") << "</label></p>\n";
    page << "<table id=\"liste-titres\"><thead><tr><th>Titre</th><th>Postes</th><th>Versions</th><th>";
    page.Text("En retard") << "</th></tr></thead><tbody>\n";
    for (std::uint32_t t = 0; t < synthesis.titles.size(); ++t) {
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
            WriteVersion(page, title.versions[v]);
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

ComputerDetail TitlesComputerDetail(const Synthesis& synthesis)
{
    // For each computer, the titles it is behind on and its version there.
    auto behindOf = std::make_shared<std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>>>(
        synthesis.computers.size());
    for (std::uint32_t t = 0; t < synthesis.titles.size(); ++t)
        for (const Behind& behind : synthesis.titles[t].behind)
            (*behindOf)[behind.computer].emplace_back(t, behind.version);
    return [&synthesis, behindOf](Page& page, std::uint32_t computer) {
        const auto& titles = (*behindOf)[computer];
        if (titles.empty())
            return;
        page << "<p class=\"en-retard\">";
        page.Text("En retard sur ");
        for (std::size_t k = 0; k < titles.size(); ++k) {
            const Title& title = synthesis.titles[titles[k].first];
            page << (k > 0 ? ", " : "") << "<a href=\"#" << RowId('t', titles[k].first) << "\">";
            page.Text(title.name) << "</a> <small>";
            page.Text(title.versions[titles[k].second].version + " < " + title.versions[title.newest].version)
                << "</small>";
        }
        page << "</p>";
    };
}

}  // namespace synthese
