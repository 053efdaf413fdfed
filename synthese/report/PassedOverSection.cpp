#include "synthese/report/PassedOverSection.h"

#include "synthese/report/HtmlText.h"

namespace synthese {

std::string PassedOverSection(const Synthesis& synthesis)
{
    if (synthesis.passedOver.empty())
        return {};
    std::string html = "<section id=\"ecartes\">\n<h2>";
    AppendHtmlText(html, "Fichiers écartés");
    html += " <small>(" + std::to_string(synthesis.passedOver.size()) + ")</small></h2>\n<p>";
    AppendHtmlText(html, "Ces fichiers du dossier des inventaires ne peuvent pas être l'inventaire d'un poste : "
                         "ils ne sont comptés nulle part.");
    html += "</p>\n<table><thead><tr><th>Fichier</th><th>";
    AppendHtmlText(html, "Raison");
    html += "</th></tr></thead><tbody>\n";
    for (const PassedOver& file : synthesis.passedOver) {
        html += "<tr><td>";
        AppendHtmlText(html, file.fileName);
        html += "</td><td>";
        AppendHtmlText(html, file.reason);
        html += "</td></tr>\n";
    }
    html += "</tbody></table>\n</section>\n";
    return html;
}

}  // namespace synthese
