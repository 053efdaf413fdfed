/*
 * Writes how the computers stand against the rules: a table with one line per rule and its counts,
 * and the flat data from which the script fills a rule when it is opened. Both halves number the
 * rules by their position in synthesis.rules, which links a row's data-regle to "regles" and
 * "ecarts". Without rules, the section only explains the options that set them.
 */
#include "synthese/report/ConformitySection.h"

#include "synthese/model/Conformity.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/ReportFiles.h"

namespace synthese {

void WriteConformitySection(Page& page, const Synthesis& synthesis)
{
    const std::uint64_t total = CountDeviations(synthesis);
    page << "<section id=\"conformite\">\n<h2>";
    page.Text("Conformité") << " <small>(";
    page.Text(PageNumber(total) + " ").Text(Plural(total, "écart", "écarts")) << ")</small></h2>\n";
    if (synthesis.rules.empty()) {
        page << "<p class=\"none\">";
        page.Text("Aucune règle : les options --attendus et --interdits nomment les programmes que chaque "
                  "poste doit avoir et ceux qu'aucun ne doit avoir.")
            << "</p>\n</section>\n";
        return;
    }

    // One pass sorts each deviation into one of two counters for its rule. Computers that could
    // not be checked are kept apart, so they neither colour the row nor count as deviations.
    std::vector<std::uint64_t> deviations(synthesis.rules.size()), unverifiable(synthesis.rules.size());
    for (const Deviation& deviation : synthesis.deviations)
        ++(deviation.kind == DeviationKind::Unverifiable ? unverifiable : deviations)[deviation.rule];
    WriteWithoutScript(page, "Sans script, les écarts de chaque poste sont dans", report_file::Deviations);
    page << "<table id=\"liste-regles\"><thead><tr><th>";
    page.Text("Règle") << "</th><th>Type</th><th>";
    page.Text("Écarts") << "</th><th>";
    page.Text("Non vérifiables") << "</th></tr></thead><tbody>\n";
    for (std::uint32_t r = 0; r < synthesis.rules.size(); ++r) {
        const Rule& rule = synthesis.rules[r];
        // The rule's computers are drawn by the script when it is opened.
        page << "<tr" << (deviations[r] > 0 ? " class=\"ecart\"" : "") << " data-regle=\"" << std::to_string(r)
             << "\"><td><details><summary><code>";
        page.Text(rule.pattern) << "</code></summary>\n";
        // Only when nothing is unverifiable either: a single computer that could not be checked is
        // enough to make "all have it" or "none has it" more than is known.
        if (deviations[r] + unverifiable[r] == 0) {
            page << "<p>";
            page.Text(rule.required ? "Tous les postes l'ont." : "Aucun poste ne l'a.") << "</p>\n";
        }
        page << "</details></td><td>";
        page.Text(rule.required ? "attendu" : "interdit") << "</td><td>";
        page.Text(PageNumber(deviations[r])) << "</td><td>";
        page.Text(PageNumber(unverifiable[r])) << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

void WriteConformityData(Page& page, const Synthesis& synthesis)
{
    page.DataMember("regles") << "[";
    for (std::size_t r = 0; r < synthesis.rules.size(); ++r) {
        page << (r > 0 ? "," : "");
        page.Json(synthesis.rules[r].pattern);
    }
    page << "]";
    // Four numbers for each deviation, without inner brackets, so the reader must advance by four.
    // Computer 3 breaking rule 1 with forbidden program 12 gives "3,1,1,12", or "3,1,1,-1" when
    // the page does not carry that program. The kind is the enumerator's own value, so reordering
    // DeviationKind changes the data.
    page.DataMember("ecarts") << "[";
    for (std::size_t d = 0; d < synthesis.deviations.size(); ++d) {
        const Deviation& deviation = synthesis.deviations[d];
        page << (d > 0 ? "," : "") << std::to_string(deviation.computer) << "," << std::to_string(deviation.rule)
             << "," << std::to_string(static_cast<int>(deviation.kind)) << ","
             << (deviation.kind == DeviationKind::Forbidden && deviation.program < ProgramsOnPage(synthesis.programs.size())
                     ? std::to_string(deviation.program)
                     : std::string("-1"));  // a program the page does not carry: ecarts.csv names it
        page.FlushIfFull();
    }
    page << "]";
}

}  // namespace synthese
