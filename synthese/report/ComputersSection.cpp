/*
 * Writes the computers both as HTML and as data for the page's script. The HTML half gives the
 * tools, an empty hidden table for the script to fill, and a plain list of the computers that are
 * not up to date for a page read without script. The data half writes one row per computer in the
 * synthesis' own order, so a computer's position serves as its number. Each row holds the
 * computer's programs, which ProgramsByComputer turns around from the per-program lists and
 * ProgramListAttribute packs into a short string.
 */
#include "synthese/report/ComputersSection.h"

#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/ReportFiles.h"

#include <algorithm>
#include <iterator>

namespace synthese {

namespace {

// The position in this table is the state's number in the "postes" rows, and "etats" is written in
// the same order: Unreadable is 3 in both.
constexpr State States[] = {State::UpToDate, State::Old, State::Empty, State::Unreadable, State::Absent};

// These names are also the option values in WriteTools and the endings of its "postes-…" anchors,
// so a change here must be made there too. An up-to-date computer has no class.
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

// Each computer's programs, ascending, asked for computer after computer and
// gathered a block of computers at a time: the whole turned around at once
// would hold four bytes for every line of every inventory, and on a large
// organisation that is most of the run's memory.
class ProgramsByComputer {
public:
    explicit ProgramsByComputer(const Synthesis& synthesis)
        : synthesis_(synthesis), next_(ProgramsOnPage(synthesis.programs.size())), block_(BlockSize)
    {
    }

    // Computers must be asked for in ascending order from 0, as the cursors never go back. The
    // first call gathers 0 to 4095, since end_ starts at 0; asking for 4096 gathers the next
    // block, and its list sits at index 0 again. The reference is good only until another block is
    // gathered, which reuses the same vectors.
    const std::vector<std::uint32_t>& Of(std::uint32_t computer)
    {
        if (computer >= end_)
            Gather(computer);
        return block_[computer - first_];
    }

private:
    static constexpr std::uint32_t BlockSize = 4096;

    // A program's computers are ascending: each one's cursor only moves on.
    void Gather(std::uint32_t first)
    {
        // first must be where the last block ended: a computer skipped over would still be under a
        // cursor, and subtracting first_ from its smaller number would wrap around to an index far
        // outside the block.
        first_ = first;
        // Added as size_t, so the sum cannot overflow 32 bits before it is brought down to the
        // number of computers.
        end_ = static_cast<std::uint32_t>(std::min<std::size_t>(first + std::size_t{BlockSize},
                                                                synthesis_.computers.size()));
        // clear() keeps each vector's capacity, so later blocks mostly refill memory already
        // obtained.
        for (auto& programs : block_)
            programs.clear();
        // Going through the programs in ascending order is what leaves each computer's list
        // ascending, as ProgramListAttribute needs. Programs beyond ProgramsOnPage are left out.
        for (std::uint32_t p = 0; p < ProgramsOnPage(synthesis_.programs.size()); ++p) {
            const std::vector<std::uint32_t>& computers = synthesis_.programs[p].computers;
            std::size_t& k = next_[p];
            for (; k < computers.size() && computers[k] < end_; ++k)
                block_[computers[k] - first_].push_back(p);
        }
    }

    const Synthesis& synthesis_;
    std::vector<std::size_t> next_;  // by program: its first computer not yet gathered
    std::vector<std::vector<std::uint32_t>> block_;
    std::uint32_t first_ = 0;
    std::uint32_t end_ = 0;
};

// The filter is tied by id to the "liste-postes" table that WriteComputersSection writes. The
// empty option value means every state, so up-to-date computers need a value of their own,
// "a-jour", although their class is empty.
void WriteTools(Page& page)
{
    WriteFilter(page, "liste-postes", "Filtrer les postes…");
    page << "<p class=\"tools\" hidden><label>";
    page.Text("État") << " <select id=\"etat-postes\"><option value=\"\">";
    page.Text("tous") << "</option><option value=\"a-jour\">";
    page.Text("à jour") << "</option><option value=\"ancien\">anciens</option><option value=\"vide\">vides"
                           << "</option><option value=\"illisible\">illisibles</option>"
                           << "<option value=\"absent\">absents</option></select></label><label>";
    // Dates typed as the table shows them, whatever the browser's language; either end may stay empty.
    page.Text("Dernier inventaire entre le") << " <input type=\"text\" id=\"date-postes-du\" inputmode=\"numeric\" "
         << "maxlength=\"10\" size=\"11\" placeholder=\"AAAA-MM-JJ\" aria-describedby=\"format-date-postes\">"
         << "</label><label>et le <input type=\"text\" id=\"date-postes\" inputmode=\"numeric\" maxlength=\"10\" "
         << "size=\"11\" placeholder=\"AAAA-MM-JJ\" aria-describedby=\"format-date-postes\"></label>"
         << "<small id=\"format-date-postes\">";
    page.Text("(inclus ; une année ou un mois suffit : 2026-05)") << "</small></p>\n";
    // Where the totals' tiles lead; the script then filters by the state.
    page << "<span id=\"postes-ancien\"></span><span id=\"postes-vide\"></span><span id=\"postes-illisible\"></span>"
         << "<span id=\"postes-absent\"></span>\n";
}

// An unreadable or absent file gave no programs to count: a 0 would read as "read, and empty".
bool NoInventory(const Computer& computer)
{
    return computer.state == State::Unreadable || computer.state == State::Absent;
}

std::string ProgramCount(const Computer& computer)
{
    return NoInventory(computer) ? "—" : PageNumber(computer.programLines);
}

// Without script: the computers that need a look, each with its state; the
// others are only counted, postes.csv holds them all.
void WriteWithoutScriptList(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    // When all are up to date, the sentence ends with a full stop and no table follows; otherwise
    // it ends with a colon that announces the table.
    const std::uint64_t upToDate = CountInState(synthesis, State::UpToDate);
    page << "<div class=\"sans-script\">\n<p>";
    page.Text(PageNumber(upToDate) + " ")
        .Text(upToDate == 1 ? "poste est à jour" : "postes sont à jour")
        .Text(upToDate == synthesis.computers.size() ? "." : " ; les autres :")
        << "</p>\n";
    if (upToDate < synthesis.computers.size()) {
        page << "<table id=\"postes-a-voir\"><thead><tr><th>Poste</th><th>";
        page.Text("Date de l'inventaire") << "</th><th>Programmes</th><th>";
        page.Text("État") << "</th></tr></thead><tbody>\n";
        // The index is needed beside the computer because computerNames runs parallel to the
        // computers. Its names are already escaped, so they go out without passing through Text.
        for (std::uint32_t i = 0; i < synthesis.computers.size(); ++i) {
            const Computer& computer = synthesis.computers[i];
            if (computer.state == State::UpToDate)
                continue;
            page << "<tr class=\"" << StateClass(computer.state) << "\"><td>" << computerNames[i] << "</td><td>";
            page.Text(FormatLocalTime(computer.modified)) << "</td><td>";
            page.Text(ProgramCount(computer)) << "</td><td><b>";
            page.Text(StateLabel(computer.state)) << "</b>";
            if (const std::string detail = ComputerDetail(computer); !detail.empty())
                page.Text(" " + detail);
            page << "</td></tr>\n";
            page.FlushIfFull();
        }
        page << "</tbody></table>\n";
    }
    WriteWithoutScript(page, "Sans script, la liste de tous les postes est dans", report_file::Computers);
    WriteWithoutScript(page, "La liste des programmes de chaque poste est dans", report_file::Inventory);
    page << "</div>\n";
}

}  // namespace

// The programs must be ascending and without duplicates. For 0, 1, 5 and 100 the gaps are 0, 0, 3
// and 94; the first three are one character each and 94, being 2 × 36 + 22, becomes ".2m.", so the
// result is "003.2m.". A gap of 59 is still the single character X, while 60 becomes ".1o.".
std::string ProgramListAttribute(const std::vector<std::uint32_t>& programs)
{
    static constexpr char base36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string list;
    // Signed and 64 bits wide, so it can start at -1: program 0 then has a gap of 0, and the
    // subtraction below is done in signed 64-bit arithmetic. A repeated program would give -1,
    // which the cast turns into a huge gap.
    std::int64_t previous = -1;
    for (const std::uint32_t program : programs) {
        auto gap = static_cast<std::uint64_t>(program - previous - 1);
        previous = program;
        if (gap < ProgramGapDigits.size()) {
            list += ProgramGapDigits[static_cast<std::size_t>(gap)];  // below the table's size
            continue;
        }
        // The digits come out lowest first and are then read backwards. Gaps between 32-bit
        // indices need at most 7 digits in base 36, so 16 leave room.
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

void WriteComputersSection(Page& page, const Synthesis& synthesis, const std::vector<std::string>& computerNames)
{
    // With no computers, the section gets only the sentence passed here and neither table nor
    // tools are written.
    if (!OpenSection(page, "postes", "Postes", synthesis.computers.size(), "Aucun inventaire dans le dossier."))
        return;
    WriteTools(page);
    WriteWithoutScriptList(page, synthesis, computerNames);
    page << "<table id=\"liste-postes\" hidden><thead><tr><th data-tri=\"nom\">Poste</th><th data-tri=\"date\">";
    page.Text("Date de l'inventaire") << "</th><th data-tri=\"jours\">Jours sans inventaire</th>"
         << "<th data-tri=\"nombre\">Programmes</th><th data-tri=\"etat\">";
    page.Text("État") << "</th></tr></thead><tbody>\n";
    CloseTable(page);
}

void WriteComputersData(Page& page, const Synthesis& synthesis)
{
    page.DataMember("etats") << "[";
    for (const State state : States) {
        page << (state == States[0] ? "[" : ",[");
        page.Json(StateLabel(state)) << ",\"" << StateClass(state) << "\"]";
    }
    page << "]";
    page.DataMember("postes") << "[";
    // One instance serves the whole loop, which asks for computers 0, 1, 2… as its cursors
    // require.
    ProgramsByComputer programs(synthesis);
    for (std::uint32_t i = 0; i < synthesis.computers.size(); ++i) {
        const Computer& computer = synthesis.computers[i];
        const bool noInventory = NoInventory(computer);
        page << (i > 0 ? ",\n[" : "\n[");
        page.Json(computer.name) << ",";
        page.Json(FormatLocalTime(computer.modified)) << ","
            << (noInventory ? std::string("-1") : std::to_string(computer.programLines))
            << "," << std::to_string(std::find(std::begin(States), std::end(States), computer.state) - std::begin(States))
            << ",\""
            << ProgramListAttribute(programs.Of(i)) << "\","
            << std::to_string(DaysWithoutInventory(computer, synthesis.generated));
        // The optional values come last, so the six before them keep their places in every row.
        if (const std::string detail = ComputerDetail(computer); !detail.empty()) {
            page << ",";
            page.Json(detail);
        }
        if (computer.state == State::Absent) {
            // Out of the counts, but what a lost computer had is what one wants to know.
            page << ",[";
            for (std::size_t k = 0; k < computer.remembered.size(); ++k) {
                page << (k > 0 ? "," : "");
                page.Json(computer.remembered[k]);
            }
            page << "]";
        }
        page << "]";
        page.FlushIfFull();
    }
    page << "]";
}

}  // namespace synthese
