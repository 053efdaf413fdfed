#include "synthese/report/TitleFiles.h"

#include "text/InventoryFormat.h"
#include "synthese/Messages.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"

namespace synthese::csv {

void WriteTitles(std::ostream& out, const Synthesis& synthesis)
{
    out << ByteOrderMark << messages::TitleTitles << inventory_format::LineEnd;
    std::string line;
    for (const Title& title : synthesis.titles) {
        line.clear();
        AppendField(line, title.name);
        line += inventory_format::Separator;
        line += std::to_string(title.computers);
        line += inventory_format::Separator;
        line += std::to_string(CountVersions(title));
        line += inventory_format::Separator;
        AppendField(line, title.versions.front().version);
        line += inventory_format::Separator;
        line += std::to_string(title.behind.size());
        EndLine(line);
        out << line;
    }
}

const std::string& DeviationLabel(DeviationKind kind)
{
    switch (kind) {
    case DeviationKind::Missing: return messages::Missing;
    case DeviationKind::Forbidden: return messages::Forbidden;
    case DeviationKind::Unverifiable: break;
    }
    return messages::Unverifiable;
}

void WriteDeviations(std::ostream& out, const Synthesis& synthesis)
{
    out << ByteOrderMark << messages::DeviationTitles << inventory_format::LineEnd;
    std::string line;
    for (const Deviation& deviation : synthesis.deviations) {
        line.clear();
        AppendField(line, synthesis.computers[deviation.computer].name);
        line += inventory_format::Separator;
        AppendField(line, synthesis.rules[deviation.rule].pattern);
        line += inventory_format::Separator;
        AppendField(line, DeviationLabel(deviation.kind));
        line += inventory_format::Separator;
        if (deviation.kind == DeviationKind::Forbidden)
            AppendField(line, synthesis.programs[deviation.program].name);
        EndLine(line);
        out << line;
    }
}

}  // namespace synthese::csv
