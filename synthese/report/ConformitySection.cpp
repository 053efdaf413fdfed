#include "synthese/report/ConformitySection.h"

#include "synthese/model/Conformity.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/TitleFiles.h"

#include <memory>

namespace synthese {

namespace {

// One rule's computers of one kind of deviation, as links to their rows.
void WriteComputers(Page& page, const Synthesis& synthesis, const std::vector<const Deviation*>& deviations,
                    DeviationKind kind, std::string_view label, const std::vector<std::string>& computerNames)
{
    bool first = true;
    for (const Deviation* deviation : deviations) {
        if (deviation->kind != kind)
            continue;
        if (first) {
            page << "<p class=\"ecart-" << (kind == DeviationKind::Unverifiable ? "non-verifiable" : "oui")
                 << "\">";
            page.Text(label) << " : ";
        }
        page << (first ? "" : ", ") << "<a href=\"#" << RowId('c', deviation->computer) << "\">"
             << computerNames[deviation->computer] << "</a>";
        if (kind == DeviationKind::Forbidden) {
            page << " <small>";
            page.Text(synthesis.programs[deviation->program].name) << "</small>";
        }
        first = false;
    }
    if (!first)
        page << "</p>\n";
}

}  // namespace

void WriteConformitySection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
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

    std::vector<std::vector<const Deviation*>> byRule(synthesis.rules.size());
    for (const Deviation& deviation : synthesis.deviations)
        byRule[deviation.rule].push_back(&deviation);
    page << "<table id=\"liste-regles\"><thead><tr><th>";
    page.Text("Règle") << "</th><th>Type</th><th>";
    page.Text("Écarts") << "</th><th>";
    page.Text("Non vérifiables") << "</th></tr></thead><tbody>\n";
    for (std::uint32_t r = 0; r < synthesis.rules.size(); ++r) {
        const Rule& rule = synthesis.rules[r];
        std::uint64_t deviations = 0, unverifiable = 0;
        for (const Deviation* deviation : byRule[r])
            ++(deviation->kind == DeviationKind::Unverifiable ? unverifiable : deviations);
        page << "<tr" << (deviations > 0 ? " class=\"ecart\"" : "") << "><td><details><summary><code>";
        page.Text(rule.pattern) << "</code></summary>\n";
        if (byRule[r].empty()) {
            page << "<p>";
            page.Text(rule.required ? "Tous les postes l'ont." : "Aucun poste ne l'a.") << "</p>\n";
        }
        WriteComputers(page, synthesis, byRule[r], DeviationKind::Missing, "Manquant sur", computerNames);
        WriteComputers(page, synthesis, byRule[r], DeviationKind::Forbidden, "Présent sur", computerNames);
        WriteComputers(page, synthesis, byRule[r], DeviationKind::Unverifiable, "Non vérifiable sur",
                       computerNames);
        page << "</details></td><td>";
        page.Text(rule.required ? "attendu" : "interdit") << "</td><td>";
        page.Text(PageNumber(deviations)) << "</td><td>";
        page.Text(PageNumber(unverifiable)) << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

ComputerDetail ConformityComputerDetail(const Synthesis& synthesis)
{
    // Deviations come by computer: where each computer's begin.
    auto first = std::make_shared<std::vector<std::size_t>>(synthesis.computers.size() + 1, 0);
    for (const Deviation& deviation : synthesis.deviations)
        ++(*first)[deviation.computer + 1];
    for (std::size_t c = 1; c < first->size(); ++c)
        (*first)[c] += (*first)[c - 1];
    return [&synthesis, first](Page& page, std::uint32_t computer) {
        bool any = false;
        for (std::size_t d = (*first)[computer]; d < (*first)[computer + 1]; ++d) {
            const Deviation& deviation = synthesis.deviations[d];
            if (deviation.kind == DeviationKind::Unverifiable)
                continue;  // its state says it already
            if (!any) {
                page << "<p class=\"ecarts-poste\">";
                page.Text("Écarts : ");
            }
            page << (any ? ", " : "");
            page.Text(csv::DeviationLabel(deviation.kind) + " ") << "<code>";
            page.Text(synthesis.rules[deviation.rule].pattern) << "</code>";
            if (deviation.kind == DeviationKind::Forbidden) {
                page << " <small>";
                page.Text(synthesis.programs[deviation.program].name) << "</small>";
            }
            any = true;
        }
        if (any)
            page << "</p>";
    };
}

}  // namespace synthese
