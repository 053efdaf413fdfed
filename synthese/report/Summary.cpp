/*
 * Sums up the run in one line of counts: sizes of the model's lists, and totals by state and by
 * kind of change. Semicolons part the groups, commas the counts within one.
 */
#include "synthese/report/Summary.h"

#include "synthese/model/Conformity.h"
#include "synthese/report/FrenchNumbers.h"

namespace synthese {

namespace {

// One number decides both the digits and the noun: 1 gives "1 poste", 12 gives "12 postes".
std::string Count(std::uint64_t number, std::string_view singular, std::string_view plural)
{
    return Grouped(number, " ") + ' ' + std::string(Plural(number, singular, plural));
}

}  // namespace

std::string SummaryLine(const Synthesis& synthesis)
{
    // The change counts are written even when zero, and firstReport is not consulted; only the
    // deviations depend on there being rules. Since + binds tighter than ?:, the conditional at
    // the end needs its parentheses.
    return Count(synthesis.computers.size(), "poste", "postes") + ", " +
           Count(synthesis.programs.size(), "programme distinct", "programmes distincts") + ", " +
           Count(synthesis.lines, "ligne", "lignes") + " ; " +
           Count(CountInState(synthesis, State::Old), "ancien", "anciens") + ", " +
           Count(CountInState(synthesis, State::Empty), "vide", "vides") + ", " +
           Count(CountInState(synthesis, State::Unreadable), "illisible", "illisibles") + ", " +
           Count(CountInState(synthesis, State::Absent), "absent", "absents") + " ; " +
           Count(CountAmbiguousLines(synthesis), "ligne ambiguë", "lignes ambiguës") + " ; " +
           Count(synthesis.passedOver.size(), "fichier écarté", "fichiers écartés") + " ; " +
           Count(CountSinceLastReport(synthesis.changes, ChangeKind::Installed), "installation", "installations") +
           ", " + Count(CountSinceLastReport(synthesis.changes, ChangeKind::Removed), "désinstallation",
                        "désinstallations") +
           ", " + Count(CountSinceLastReport(synthesis.changes, ChangeKind::Updated), "mise à jour", "mises à jour") +
           ", " + Count(CountSinceLastReport(synthesis.changes, ChangeKind::Downgraded), "rétrogradation",
                        "rétrogradations") +
           (synthesis.rules.empty() ? "" : " ; " + Count(CountDeviations(synthesis), "écart", "écarts"));
}

}  // namespace synthese
