#include "synthese/report/TitleFiles.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/NameOrder.h"
#include "synthese/model/Titles.h"
#include "synthese/report/CsvOutput.h"

#include <algorithm>

namespace synthese::csv {

void WriteTitles(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::TitleTitles);
    Line line;
    for (const Title& title : synthesis.titles)
        out << line.Field(title.name)
                   .Number(title.computers)
                   .Number(CountVersions(title))
                   .Field(title.versions[title.newest].version)
                   .Number(title.behind.size())
                   .End();
}

void WriteBehind(std::ostream& out, const Synthesis& synthesis)
{
    out << Header(messages::BehindTitles);
    std::vector<std::uint32_t> order;
    for (std::uint32_t t = 0; t < synthesis.titles.size(); ++t)
        if (!synthesis.titles[t].behind.empty())
            order.push_back(t);
    std::sort(order.begin(), order.end(), [&synthesis](std::uint32_t a, std::uint32_t b) {
        return NameLess(synthesis.titles[a].name, synthesis.titles[b].name);
    });
    Line line;
    for (const std::uint32_t t : order) {
        const Title& title = synthesis.titles[t];
        for (const Behind& behind : title.behind)  // ascending by computer: in name order
            out << line.Field(synthesis.computers[behind.computer].name)
                       .Field(title.name)
                       .Field(title.versions[behind.version].version)
                       .Field(title.versions[title.newest].version)
                       .End();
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
    out << Header(messages::DeviationTitles);
    Line line;
    for (const Deviation& deviation : synthesis.deviations) {
        const bool forbidden = deviation.kind == DeviationKind::Forbidden;
        out << line.Field(synthesis.computers[deviation.computer].name)
                   .Field(synthesis.rules[deviation.rule].pattern)
                   .Field(DeviationLabel(deviation.kind))
                   .Field(forbidden ? std::string_view(synthesis.programs[deviation.program].name) : "")
                   .End();
    }
}

}  // namespace synthese::csv
