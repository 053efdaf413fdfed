/*
 * Writes the CSVs on titles and on deviations, one row per item, in the order the model's lists
 * already have. Indices held by a title or a deviation are resolved here to names and texts.
 */
#include "synthese/report/TitleFiles.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"

namespace synthese::csv {

void WriteTitles(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::TitleTitles);
    Line line;
    // newest indexes versions unchecked, so each title must have at least one version.
    for (const Title& title : synthesis.titles)
        out << line.Field(title.name)
                   .Number(title.computers)
                   .Number(CountVersions(title))
                   .Field(title.versions[title.newest].version)
                   .Number(title.behind.size())
                   .End();
}

const std::string& DeviationLabel(DeviationKind kind)
{
    // There is no default, so a compiler can warn of a kind left out; Unverifiable breaks to the
    // return below.
    switch (kind) {
    case DeviationKind::Missing: return messages::Missing;
    case DeviationKind::Forbidden: return messages::Forbidden;
    case DeviationKind::Unverifiable: break;
    }
    return messages::Unverifiable;
}

void WriteDeviations(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::DeviationTitles);
    Line line;
    for (const Deviation& deviation : synthesis.deviations) {
        // The program index is read only for Forbidden; other kinds leave that field empty.
        const bool forbidden = deviation.kind == DeviationKind::Forbidden;
        out << line.Field(synthesis.computers[deviation.computer].name)
                   .Field(synthesis.rules[deviation.rule].pattern)
                   .Field(DeviationLabel(deviation.kind))
                   .Field(forbidden ? std::string_view(synthesis.programs[deviation.program].name) : "")
                   .End();
    }
}

}  // namespace synthese::csv
