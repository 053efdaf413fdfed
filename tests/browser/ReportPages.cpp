// Writes report pages from made-up inventories, for the screenshot and the
// page benchmark:
//   report_pages demo FILE         a small office, for the screenshot
//   report_pages scale N FILE [PROGRAMS [CHANGES]]
//                                  N computers of PROGRAMS programs (300 by default) out of
//                                  2,000, and CHANGES updates since the previous report
//                                  (none by default), made up from the computers' programs
#include "synthese/model/Conformity.h"
#include "synthese/model/Title.h"
#include "synthese/model/Titles.h"
#include "synthese/report/HtmlReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace synthese;

constexpr std::int64_t Day = 24 * 60 * 60;

// One inventory as the folder would give it: its programs in file order.
struct Inventory {
    Computer computer;
    std::vector<std::string> programs;
    std::vector<AmbiguousLine> ambiguous;  // their computer is set once the inventories are in order
};

// Groups the programs as the consolidation does: distinct names, most widespread first, then by name.
Synthesis Consolidate(std::vector<Inventory> inventories, std::int64_t generated)
{
    // This order fixes the indexes by which programs and ambiguous lines refer to computers, so it
    // must come before the loop below. Case is ignored: "atelier-01" comes before "COMPTA-01".
    std::sort(inventories.begin(), inventories.end(), [](const Inventory& a, const Inventory& b) {
        std::string x = a.computer.name, y = b.computer.name;
        for (std::string* s : {&x, &y})
            std::transform(s->begin(), s->end(), s->begin(), [](char c) {
                // Only a to z are raised; the bytes of accented UTF-8 letters fall outside that
                // range and stay as they are.
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
        return x < y;
    });
    Synthesis synthesis;
    synthesis.generated = generated;
    // For each program name, the indexes of the computers that have it, in rising order.
    std::map<std::string, std::vector<std::uint32_t>> holders;
    for (std::uint32_t index = 0; index < inventories.size(); ++index) {
        Inventory& inventory = inventories[index];
        // Counted before duplicates are dropped: a name listed twice on one computer adds 2 to the
        // lines but one holder.
        inventory.computer.programLines = static_cast<std::uint32_t>(inventory.programs.size());
        synthesis.lines += inventory.programs.size();
        for (const std::string& program : inventory.programs) {
            std::vector<std::uint32_t>& computers = holders[program];
            // Indexes only rise, so a repeat from the same computer can only be the last one
            // entered. If computer 3 lists a name twice, the second time back() is 3 and nothing
            // is added.
            if (computers.empty() || computers.back() != index)
                computers.push_back(index);
        }
        for (AmbiguousLine& line : inventory.ambiguous) {
            // Replaces the 0 that AddAmbiguous put there.
            line.computer = index;
            synthesis.ambiguous.push_back(std::move(line));
        }
        // Moved last, once programLines is set; one computer is added per turn, so its place in
        // the list equals index.
        synthesis.computers.push_back(std::move(inventory.computer));
    }
    for (auto& [name, computers] : holders)
        synthesis.programs.push_back({name, std::move(computers)});
    // The map gave the names in byte order, and a stable sort keeps that order among equals: A on
    // 2 computers, B on 5 and C on 2 become B, A, C.
    std::stable_sort(synthesis.programs.begin(), synthesis.programs.end(), [](const Program& a, const Program& b) {
        return a.computers.size() > b.computers.size();
    });
    return synthesis;
}

Inventory Make(std::string name, std::int64_t modified, State state, std::vector<std::string> programs,
               std::string reason = {})
{
    Inventory inventory;
    inventory.computer.name = std::move(name);
    inventory.computer.modified = modified;
    inventory.computer.state = state;
    inventory.computer.reason = std::move(reason);
    inventory.programs = std::move(programs);
    return inventory;
}

void AddAmbiguous(Inventory& inventory, std::uint64_t lineNumber, std::string line, std::size_t splitAt)
{
    // The computer's index is unknown until Consolidate has sorted the inventories. splitAt is the
    // position in the line of the semicolon that ends the name.
    inventory.ambiguous.push_back({0, lineNumber, std::move(line), splitAt});
}

// What the run derives from the programs: titles and the rules' deviations.
void Derive(Synthesis& synthesis, std::vector<Rule> rules)
{
    GatherTitles(synthesis);
    // CheckConformity receives nothing but the synthesis, so the rules must be in it first.
    synthesis.rules = std::move(rules);
    CheckConformity(synthesis);
}

Synthesis Demo()
{
    const std::int64_t now = std::time(nullptr);
    // The browser must stay first and at 100: it is then programs[0] of each computer, which the
    // version changes below rely on.
    const std::vector<std::pair<std::string, int>> catalogue = {  // name, percentage of computers
        {"Navigateur Web 121.0.2", 100},
        {"Suite bureautique 24.2.1", 96},
        {"Lecteur PDF 2024.001", 92},
        {"Antivirus Entreprise 8.1", 100},
        {"Client de messagerie 115.3", 84},
        {"Archiveur 23.01 (x64)", 76},
        {"Runtime C++ 2015-2022 (x64) 14.38", 88},
        {"Runtime C++ 2015-2022 (x86) 14.38", 70},
        {"Visionneuse d'images 4.6", 58},
        {"Lecteur multimédia 3.0.20", 52},
        {"Pilote d'imprimante réseau 5.2", 64},
        {"Client VPN 7.4", 40},
        {"Outil de capture d'écran 2.1", 34},
        {"Comptabilité générale 2025", 18},
        {"Paie & RH 12.3", 12},
        {"Conception assistée 2024 SP2", 16},
        {"Gestion de stock 6.1", 22},
        {"Environnement d'exécution 8.401", 46},
        {"Bureau à distance 1.2", 30},
        {"Agent de sauvegarde 3.9", 100},
        {"Visioconférence 5.17", 62},
        {"Retouche photo 2.10", 14},
        {"Dictionnaire français 2.4", 26},
        {"Editeur de texte 3.2", 44},
    };
    const std::vector<std::string> names = {"ACCUEIL", "ATELIER-01", "ATELIER-02", "ATELIER-03", "COMPTA-01",
                                            "COMPTA-02", "DIRECTION", "LABO-01", "LABO-02", "LOGISTIQUE",
                                            "RH-01", "SALLE-REUNION", "STANDARD", "STOCK-01"};
    // A fixed seed gives the same programs at each run; only the dates follow the clock.
    std::mt19937 random(1252);
    std::vector<Inventory> inventories;
    for (const std::string& name : names) {
        std::vector<std::string> programs;
        for (const auto& [program, share] : catalogue)
            if (static_cast<int>(random() % 100) < share)
                programs.push_back(program);
        inventories.push_back(Make(name, now - static_cast<std::int64_t>(random() % (6 * Day)), State::UpToDate,
                                   std::move(programs)));
    }
    // The indexes from here on are positions in names, valid until Consolidate sorts: 5 is
    // COMPTA-02, 8 LABO-02 and 11 SALLE-REUNION. The references hold because no inventory is added
    // any more.
    Inventory& old = inventories[5];
    old.computer.state = State::Old;
    old.computer.modified = now - 47 * Day;
    Inventory& unreadable = inventories[8];
    unreadable.computer.state = State::Unreadable;
    unreadable.computer.reason = "ligne 14 sans « ; »";
    // The draw above gave this computer programs too; they are removed to match its state.
    unreadable.programs.clear();
    Inventory& empty = inventories[11];
    empty.computer.state = State::Empty;
    empty.programs.clear();
    inventories[3].programs[0] = "Navigateur Web 120.0.6";  // two computers behind on the browser
    inventories[9].programs[0] = "Navigateur Web 119.0.1";
    inventories[7].programs.push_back("Jeu de cartes 1.2");
    auto& third = inventories[2].programs;  // no antivirus
    third.erase(std::remove(third.begin(), third.end(), "Antivirus Entreprise 8.1"), third.end());
    for (std::size_t i : {4, 6}) {
        const std::string translator = "Traduction FR;EN 2.0";
        inventories[i].programs.push_back(translator);
        // The size is read after the push: 15 programs become 16, and the line number is 17. The
        // name holds a semicolon of its own at 13, while splitAt is 20, the one that follows the
        // whole name.
        AddAmbiguous(inventories[i], inventories[i].programs.size() + 1,
                     translator + ";\"C:\\Program Files\\Traduction\\desinstaller.exe\"", translator.size());
    }
    Synthesis synthesis = Consolidate(std::move(inventories), now);
    // The first rule concerns the antivirus taken from ATELIER-02, the last the card game given to
    // LABO-01.
    Derive(synthesis, {{"Antivirus Entreprise", true}, {"Agent de sauvegarde", true}, {"Jeu*", false}});
    return synthesis;
}

// A large organisation: 2,000 programs, a few on every computer and a long tail
// on a few, `each` on each computer; one in 40 old, one in 400 unreadable, one in 1,000 empty,
// one in 250 with an ambiguous line.
Synthesis Scale(std::uint32_t computers, std::size_t each)
{
    const std::int64_t now = std::time(nullptr);
    const char* kinds[] = {"Utilitaire", "Pilote", "Suite", "Outil de gestion", "Client", "Visionneuse",
                           "Module d'extension", "Bibliothèque d'exécution", "Agent", "Mise à jour"};
    std::vector<std::string> catalogue;
    std::vector<double> weights;
    for (int k = 0; k < 2000; ++k) {
        // k = 25 gives "Visionneuse 25 (x64) version 8.4". The number k in the name keeps the
        // 2,000 names distinct although kinds and versions repeat.
        catalogue.push_back(std::string(kinds[k % 10]) + " " + std::to_string(k) + " (x64) version " +
                            std::to_string(k % 17) + "." + std::to_string(k % 7));
        // From 1/20 for the first program to 1/2019 for the last, about a hundred times less
        // likely to be drawn.
        weights.push_back(1.0 / (k + 20));
    }
    // The seed is fixed, but how discrete_distribution uses the draws is left to each standard
    // library, so pages made with different ones may differ.
    std::mt19937 random(2000);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::vector<Inventory> inventories;
    for (std::uint32_t c = 0; c < computers; ++c) {
        char name[16];
        // The zeros make the order of names that of numbers up to PC-99999. The longest 32-bit
        // number takes 14 bytes with its final null, within the 16.
        std::snprintf(name, sizeof name, "PC-%05u", static_cast<unsigned>(c + 1));
        State state = c % 40 == 39 ? State::Old : State::UpToDate;
        std::vector<std::string> programs;
        // This comes after the choice of Old and overrides it: 399 also leaves 39 when divided by
        // 40. So c = 39 is old, 399 unreadable and 500 empty.
        if (c % 400 == 399) {
            state = State::Unreadable;
        } else if (c % 1000 == 500) {
            state = State::Empty;
        } else {
            std::vector<bool> taken(catalogue.size());
            // Draws again until enough different programs are found, so `each` must not exceed the
            // 2,000 of the catalogue: only a program not yet taken brings the end nearer. The
            // closer it comes to 2,000, the more draws are wasted on names already taken.
            while (programs.size() < each) {
                const int k = pick(random);
                if (!taken[k]) {
                    taken[k] = true;
                    programs.push_back(catalogue[k]);
                }
            }
        }
        // An old inventory is dated 60 days back, the others one day.
        inventories.push_back(Make(name, now - (state == State::Old ? 60 : 1) * Day, state, std::move(programs),
                                   state == State::Unreadable ? "octet nul à la ligne 12" : ""));
        if (c % 250 == 0 && state != State::Unreadable) {
            const std::string ambiguous = "Traduction FR;EN 2.0";
            AddAmbiguous(inventories.back(), each + 1, ambiguous + ";\"C:\\Program Files\\Traduction\\desinstaller.exe\"",
                         ambiguous.size());
            // The name joins the programs as well, so that the ambiguous line's program is also
            // counted among those installed.
            inventories.back().programs.push_back(ambiguous);
        }
    }
    Synthesis synthesis = Consolidate(std::move(inventories), now);
    // Two programs nearly everywhere required, one of the long tail forbidden.
    Derive(synthesis, {{"Utilitaire 0 *", true}, {"Pilote 1 *", true}, {"Agent 1998 *", false}});
    return synthesis;
}

// A morning after a mass update: `count` updates since the previous report, each
// computer's programs in turn, newest first.
void AddUpdates(Synthesis& synthesis, std::size_t count)
{
    // Turns the holders round: for each computer, the indexes of its programs, which keep the
    // synthesis's order, most widespread first.
    std::vector<std::vector<std::uint32_t>> programsOf(synthesis.computers.size());
    for (std::uint32_t p = 0; p < synthesis.programs.size(); ++p)
        for (const std::uint32_t c : synthesis.programs[p].computers)
            programsOf[c].push_back(p);
    // The loops below add to this list until it holds count changes. Their test on synthesis.lines
    // stops them when no computer has a program, as no round would then add anything.
    auto& changes = synthesis.changes.sinceLastReport;
    // Round after round (an earlier update each time) until there are as many as asked.
    for (std::int64_t round = 0; changes.size() < count && synthesis.lines > 0; ++round)
        for (std::uint32_t c = 0; c < programsOf.size() && changes.size() < count; ++c)
            for (const std::uint32_t p : programsOf[c]) {
                // Tested for each program too, since the count may be reached in the middle of a
                // computer's list.
                if (changes.size() == count)
                    break;
                const TitleAndVersion split = SplitTitle(synthesis.programs[p].name);
                // Each round goes back one hour and each computer one second more: computer 5 in
                // round 0 is dated 3605 seconds before the report. The earlier version goes from
                // "0.9" in round 0 to "0.1" in round 8, then starts again at "0.9"; the later one
                // is the version in the program's name.
                changes.push_back({FormatLocalTime(synthesis.generated - 3600 * (round + 1) - c),
                                   synthesis.computers[c].name, ChangeKind::Updated, split.title,
                                   "0." + std::to_string(9 - round % 9), split.version});
            }
}

}  // namespace

// The try covers the whole body: wrong arguments, a number that cannot be read and a failed write
// all end in the handler below, with a message and exit code 2. Otherwise main ends with 0.
int main(int argc, char** argv)
try {
    const std::string kind = argc > 1 ? argv[1] : "";
    Synthesis synthesis;
    // argc counts the program's own name, so "demo FILE" makes 3 and "scale N FILE" makes 4.
    if (kind == "demo" && argc == 3)
        synthesis = Demo();
    else if (kind == "scale" && argc >= 4 && argc <= 6) {
        // PROGRAMS and CHANGES are told apart by their place alone, so CHANGES can be given only
        // after PROGRAMS. std::stoul throws on text that does not start with a number.
        synthesis = Scale(static_cast<std::uint32_t>(std::stoul(argv[2])), argc > 4 ? std::stoul(argv[4]) : 300);
        if (argc > 5)
            AddUpdates(synthesis, std::stoul(argv[5]));
    } else {
        throw std::invalid_argument(
            "usage: report_pages demo FILE, or report_pages scale COMPUTERS FILE [PROGRAMS [CHANGES]]");
    }

    const char* file = kind == "demo" ? argv[2] : argv[3];
    // Binary, so that Windows does not turn line ends into two characters.
    std::ofstream out(file, std::ios::binary);
    WriteHtmlReport(out, synthesis);
    // Closed before the test, because the last bytes may be written only now. The test also
    // catches a file that could not be opened, since the stream has stayed failed from then on.
    out.close();
    if (!out)
        throw std::runtime_error(std::string("cannot write ") + file);
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
}
