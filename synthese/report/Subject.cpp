/*
 * Builds the mail's subject from the finished model: date, changes, deviations, silent computers.
 * The parts after the date are joined with commas, and the deviations are left out when there are
 * no rules. WriteSubject adds the line end to what SubjectLine returns.
 */
#include "synthese/report/Subject.h"

#include "synthese/model/Conformity.h"
#include "synthese/report/FrenchNumbers.h"

namespace synthese {

namespace {

std::string Count(std::uint64_t number, std::string_view singular, std::string_view plural)
{
    return Grouped(number, " ") + ' ' + std::string(Plural(number, singular, plural));
}

std::string Changes(const ChangeHistory& changes)
{
    if (changes.firstReport)
        return "premier rapport";
    std::uint64_t total = 0;
    // The comparison adds 1 or 0: two installations and one ComputerRemoved give 2.
    for (const Change& change : changes.sinceLastReport)
        total += change.kind != ChangeKind::ComputerRemoved;
    return Count(total, "changement", "changements");
}

}  // namespace

std::string SubjectLine(const Synthesis& synthesis)
{
    std::string line = "Synthèse des inventaires du " + FormatLocalTime(synthesis.generated, "%Y-%m-%d") + " : " +
                       Changes(synthesis.changes);
    if (!synthesis.rules.empty()) {
        line += ", " + Count(CountDeviations(synthesis), "écart", "écarts");
        // Said only when since is known and something appeared, so a count of zero new deviations
        // is never written.
        if (synthesis.since.known && !synthesis.since.appeared.empty())
            line += " dont " + Count(synthesis.since.appeared.size(), "nouveau", "nouveaux");
    }
    return line + ", " +
           Count(CountInState(synthesis, State::Old) + CountInState(synthesis, State::Absent), "poste silencieux",
                 "postes silencieux");
}

void WriteSubject(std::ostream& out, const Synthesis& synthesis)
{
    out << SubjectLine(synthesis) << "\r\n";
}

}  // namespace synthese
