/*
 * Writes a two-column table of the files set aside and why, handing rows on to the stream as the
 * buffer fills.
 */
#include "synthese/report/PassedOverSection.h"

namespace synthese {

void WritePassedOverSection(Page& page, const Synthesis& synthesis)
{
    if (synthesis.passedOver.empty())
        return;
    // The count is at least one here, so OpenSection's result needs no test.
    OpenSection(page, "ecartes", "Fichiers écartés", synthesis.passedOver.size(), "");
    page << "<p>";
    page.Text("Ces fichiers du dossier des inventaires ne peuvent pas être l'inventaire d'un poste : "
              "ils ne sont comptés nulle part.")
        << "</p>\n<table><thead><tr><th>Fichier</th><th>";
    page.Text("Raison") << "</th></tr></thead><tbody>\n";
    for (const PassedOver& file : synthesis.passedOver) {
        page << "<tr><td>";
        // The name comes from the share, so Text must escape it.
        page.Text(file.fileName) << "</td><td>";
        page.Text(file.reason) << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

}  // namespace synthese
