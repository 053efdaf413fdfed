/*
 * Puts the titles on the page twice: as markup for readers without script, and as JSON for the
 * script's table. WriteTitlesSection writes the explanation, the short static list and the empty
 * hidden table; WriteTitlesData writes the members "retards" and "titres", and must run between
 * OpenData and CloseData. The data refers to titles, versions and programs by their index in the
 * model, so both members must cover the same titles and keep those indices.
 */
#include "synthese/report/TitlesSection.h"

#include "synthese/model/Titles.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/ReportFiles.h"

#include <algorithm>
#include <vector>

namespace synthese {

namespace {

// One bound for the capped sentence and both data members: 2500 titles give 2000, 300 give 300.
std::size_t TitlesOnPage(const Synthesis& synthesis)
{
    return std::min(synthesis.titles.size(), MaxTitlesOnPage);
}

// Without script: the most common titles with their counts and their versions,
// each with its count; who has which version, and who is behind, is in the CSVs.
void WriteWithoutScriptList(Page& page, const Synthesis& synthesis)
{
    const std::size_t shown = std::min(synthesis.titles.size(), MaxTitlesWithoutScript);
    page << "<div class=\"sans-script\">\n<table id=\"titres-sans-script\"><thead><tr><th>Titre</th>"
         << "<th>Postes</th><th>Versions</th><th>";
    page.Text("En retard") << "</th></tr></thead><tbody>\n";
    for (std::uint32_t t = 0; t < shown; ++t) {
        const Title& title = synthesis.titles[t];
        page << "<tr" << (title.behind.empty() ? "" : " class=\"retard\"") << "><td><details><summary>";
        if (title.name.empty())
            page << "<i>(nom vide)</i>";
        else
            page.Text(title.name);
        page << "</summary><p class=\"versions\">";
        // A title has as many versions as its programs: a share could give one thousands.
        const std::size_t versions = std::min(title.versions.size(), MaxVersionsWithoutScript);
        for (std::size_t v = 0; v < versions; ++v) {
            const TitleVersion& version = title.versions[v];
            page << (v > 0 ? ", " : "");
            if (version.version.empty())
                page << "<i>sans version</i>";
            else
                page.Text(version.version);
            page << " <small>";
            page.Text(PageNumber(version.computers) + "\u00A0").Text(Plural(version.computers, "poste", "postes"))
                << "</small>";
        }
        // With 73 versions, 50 are listed and this adds "… et 23 autres".
        if (versions < title.versions.size())
            page.Text(" … et " + PageNumber(title.versions.size() - versions) + " autres");
        page << "</p></details></td><td>";
        page.Text(PageNumber(title.computers)) << "</td><td>";
        page.Text(PageNumber(CountVersions(title))) << "</td><td>";
        page.Text(PageNumber(title.behind.size())) << "</td></tr>\n";
        page.FlushIfFull();
    }
    page << "</tbody></table>\n";
    if (shown < synthesis.titles.size()) {
        page << "<p>";
        page.Text("Sans script, la page montre les " + PageNumber(shown) + " titres les plus répandus sur " +
                  PageNumber(synthesis.titles.size()) + " ; tous sont dans ")
            .Link(report_file::Titles) << ".</p>\n";
    }
    WriteWithoutScript(page, "Les postes de chaque version sont dans", report_file::Inventory);
    page << "</div>\n";
}

// A version goes in the data when it leads to a program the page carries, is
// the one the title's computers are behind on, or is one of theirs: the rest
// are only counted, for a title may have as many versions as a share has names.
std::vector<bool> CarriedVersions(const Title& title, std::size_t programsOnPage)
{
    std::vector<bool> carried(title.versions.size(), false);
    // The programs ascend, so the first index alone decides: with 20000 on the page, {19999,
    // 25000} is carried and {20500} is not. front() needs each version to have at least one
    // program.
    for (std::size_t v = 0; v < title.versions.size(); ++v)
        carried[v] = title.versions[v].programs.front() < programsOnPage;
    // The version to catch up with is needed even when none of its programs is on the page.
    if (!title.behind.empty())
        carried[title.newest] = true;
    // "retards" gives these versions by index, so each must be found in the data.
    for (const Behind& behind : title.behind)
        carried[behind.version] = true;
    return carried;
}

// Writes one title as a JSON array. Numbers go out by to_string, as the digit groups of PageNumber
// are not valid JSON.
void WriteTitleData(Page& page, const Title& title, std::size_t programsOnPage)
{
    page << "[";
    page.Json(title.name) << "," << std::to_string(title.computers) << ","
        << std::to_string(CountVersions(title)) << "," << std::to_string(title.behind.size()) << ","
        << std::to_string(title.newest) << ",[";
    const std::vector<bool> carried = CarriedVersions(title, programsOnPage);
    bool first = true;
    for (std::size_t v = 0; v < title.versions.size(); ++v) {
        if (!carried[v])
            continue;
        const TitleVersion& version = title.versions[v];
        // The version's own index is written, since skipped ones leave gaps: carrying 0 and 3
        // gives entries starting with 0 and 3, which newest and "retards" still match.
        page << (first ? "[" : ",[") << std::to_string(v) << ",";
        page.Json(version.version) << "," << std::to_string(version.computers);
        for (const std::uint32_t program : version.programs) {
            // A version carried only as the newest or as a late computer's may stop here at once,
            // with no program after its count.
            if (program >= programsOnPage)
                break;  // ascending
            page << "," << std::to_string(program);
        }
        page << "]";
        first = false;
    }
    // The full number of versions, from which the number left out can be told.
    page << "]," << std::to_string(title.versions.size()) << "]";
}

}  // namespace

void WriteTitlesSection(Page& page, const Synthesis& synthesis)
{
    // With no title, OpenSection has already closed the section, so nothing more may be written.
    if (!OpenSection(page, "titres", "Titres", synthesis.titles.size(), "Aucun titre."))
        return;
    page << "<p>";
    page.Text("Un titre réunit les versions d'un même programme : «\u00A0Archiveur 23.01 (x64)\u00A0» est le "
              "titre «\u00A0Archiveur (x64)\u00A0» en version 23.01. Un poste est en retard quand sa version la "
              "plus haute est plus ancienne que la plus récente version finale vue sur le parc ; une "
              "préversion (bêta, rc…) plus récente ne met personne en retard.")
        << "</p>\n";
    WriteCapped(page, TitlesOnPage(synthesis), synthesis.titles.size(), "titres", report_file::Titles);
    WriteWithoutScriptList(page, synthesis);
    // Names the table by the id it has below; the two must stay equal.
    WriteFilter(page, "liste-titres", "Filtrer les titres…");
    page << "<p class=\"tools\" hidden><label><input type=\"checkbox\" id=\"seulement-en-retard\"> ";
    page.Text("seulement les titres et les postes en retard") << "</label></p>\n";
    page << "<table id=\"liste-titres\" hidden><thead><tr><th>Titre</th><th>Postes</th><th>Versions</th><th>";
    page.Text("En retard") << "</th></tr></thead><tbody>\n";
    CloseTable(page);
}

void WriteTitlesData(Page& page, const Synthesis& synthesis)
{
    const std::size_t titlesOnPage = TitlesOnPage(synthesis);
    // Each computer behind on a title the page carries: the computer, the title, its version's index.
    page.DataMember("retards") << "[";
    bool first = true;
    // t is also the title's place in "titres" below, which the shared bound keeps valid.
    for (std::uint32_t t = 0; t < titlesOnPage; ++t)
        for (const Behind& behind : synthesis.titles[t].behind) {
            // Flat triples: computer 7 behind on title 2 with version 4 adds 7,2,4, and a computer
            // behind on two titles has two triples.
            page << (first ? "" : ",") << std::to_string(behind.computer) << "," << std::to_string(t) << ","
                 << std::to_string(behind.version);
            first = false;
            page.FlushIfFull();
        }
    page << "]";
    const std::size_t programsOnPage = ProgramsOnPage(synthesis.programs.size());
    page.DataMember("titres") << "[";
    for (std::uint32_t t = 0; t < titlesOnPage; ++t) {
        page << (t > 0 ? ",\n" : "\n");
        WriteTitleData(page, synthesis.titles[t], programsOnPage);
        // The buffer is checked between titles, so one title's data is held whole.
        page.FlushIfFull();
    }
    page << "]";
}

}  // namespace synthese
