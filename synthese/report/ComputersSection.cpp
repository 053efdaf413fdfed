#include "synthese/report/ComputersSection.h"

namespace synthese {

namespace {

std::string_view StateClass(State state)
{
    switch (state) {
    case State::UpToDate: return "";
    case State::Old: return "ancien";
    case State::Empty: return "vide";
    case State::Unreadable: return "illisible";
    case State::Absent: return "absent";
    }
    return "";
}

// Each computer's programs, ascending.
std::vector<std::vector<std::uint32_t>> ProgramsByComputer(const Synthesis& synthesis)
{
    std::vector<std::vector<std::uint32_t>> programs(synthesis.computers.size());
    for (std::uint32_t p = 0; p < synthesis.programs.size(); ++p)
        for (const std::uint32_t computer : synthesis.programs[p].computers)
            programs[computer].push_back(p);
    return programs;
}

void WriteTools(Page& page)
{
    WriteFilter(page, "liste-postes", "Filtrer les postes…");
    page << "<p class=\"tools\" hidden><label>";
    page.Text("État") << " <select id=\"etat-postes\"><option value=\"\">";
    page.Text("tous") << "</option><option value=\"a-jour\">";
    page.Text("à jour") << "</option><option value=\"ancien\">anciens</option><option value=\"vide\">vides"
                           << "</option><option value=\"illisible\">illisibles</option>"
                           << "<option value=\"absent\">absents</option></select></label><label>";
    page.Text("Inventaire d'avant le") << " <input type=\"date\" id=\"date-postes\"></label></p>\n";
    page << "<p class=\"sans-script\">";
    page.Text("Sans script, la liste des programmes de chaque poste est dans ")
        << "<a href=\"inventaire.csv\">inventaire.csv</a>.</p>\n";
    // Where the totals' tiles lead; the script then filters by the state.
    page << "<span id=\"postes-ancien\"></span><span id=\"postes-vide\"></span><span id=\"postes-illisible\"></span>\n";
}

}  // namespace

std::string ProgramListAttribute(const std::vector<std::uint32_t>& programs)
{
    static constexpr char base36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string list;
    std::int64_t previous = -1;
    for (const std::uint32_t program : programs) {
        auto gap = static_cast<std::uint64_t>(program - previous - 1);
        previous = program;
        if (gap < ProgramGapDigits.size()) {
            list += ProgramGapDigits[gap];
            continue;
        }
        char digits[16];
        std::size_t size = 0;
        do {
            digits[size++] = base36[gap % 36];
            gap /= 36;
        } while (gap > 0);
        list += '.';
        while (size > 0)
            list += digits[--size];
        list += '.';
    }
    return list;
}

void WriteComputersSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames,
                           const std::vector<ComputerDetail>& details)
{
    if (!OpenSection(page, "postes", "Postes", synthesis.computers.size(), "Aucun inventaire dans le dossier."))
        return;
    WriteTools(page);
    page << "<table id=\"liste-postes\"><thead><tr><th data-tri=\"nom\">Poste</th><th data-tri=\"date\">";
    page.Text("Date de l'inventaire") << "</th><th data-tri=\"nombre\">Programmes</th><th data-tri=\"etat\">";
    page.Text("État") << "</th></tr></thead><tbody>\n";
    const auto programs = ProgramsByComputer(synthesis);
    for (std::uint32_t i = 0; i < synthesis.computers.size(); ++i) {
        const Computer& computer = synthesis.computers[i];
        const std::string_view stateClass = StateClass(computer.state);
        page << "<tr id=\"" << RowId('c', i) << "\"";
        if (!stateClass.empty())
            page << " class=\"" << stateClass << "\"";
        // The name opens the computer's view, which the script draws; what the
        // sections say of the computer shows under it, with or without script.
        page << " data-p=\"" << ProgramListAttribute(programs[i]) << "\"><td><a class=\"poste\" href=\"#"
             << RowId('c', i) << "\">" << computerNames[i] << "</a>";
        for (const ComputerDetail& detail : details)
            detail(page, i);
        page << "</td><td>";
        page.Text(FormatLocalTime(computer.modified)) << "</td><td>";
        // An unreadable file gave no programs to count: a 0 would read as "read, and empty".
        const bool noInventory = computer.state == State::Unreadable || computer.state == State::Absent;
        page.Text(noInventory ? "—" : PageNumber(computer.programLines)) << "</td><td>";
        if (stateClass.empty()) {
            page.Text(StateLabel(computer.state));
        } else {
            page << "<b>";
            page.Text(StateLabel(computer.state)) << "</b>";
        }
        if (noInventory)
            page.Text(" " + computer.reason);
        page << "</td></tr>\n";
        page.FlushIfFull();
    }
    CloseTable(page);
}

}  // namespace synthese
