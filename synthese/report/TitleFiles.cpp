#include "synthese/report/TitleFiles.h"

#include "export/LineFormat.h"
#include "synthese/Messages.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"

namespace synthese::csv {

void WriteTitles(std::ostream& out, const Synthesis& synthesis)
{
    out << ByteOrderMark << messages::TitleTitles << line_format::LineEnd;
    std::string line;
    for (const Title& title : synthesis.titles) {
        line.clear();
        AppendField(line, title.name);
        line += line_format::Separator;
        line += std::to_string(title.computers);
        line += line_format::Separator;
        line += std::to_string(CountVersions(title));
        line += line_format::Separator;
        AppendField(line, title.versions[title.newest].version);
        line += line_format::Separator;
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
    out << ByteOrderMark << messages::DeviationTitles << line_format::LineEnd;
    std::string line;
    for (const Deviation& deviation : synthesis.deviations) {
        line.clear();
        AppendField(line, synthesis.computers[deviation.computer].name);
        line += line_format::Separator;
        AppendField(line, synthesis.rules[deviation.rule].pattern);
        line += line_format::Separator;
        AppendField(line, DeviationLabel(deviation.kind));
        line += line_format::Separator;
        if (deviation.kind == DeviationKind::Forbidden)
            AppendField(line, synthesis.programs[deviation.program].name);
        EndLine(line);
        out << line;
    }
}

}  // namespace synthese::csv
