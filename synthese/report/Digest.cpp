/*
 * Writes the report's digest as plain text: a heading and summary, any problems with the history,
 * then changes, deviations, computers and files, and last the page's path. Each group hands
 * WriteList a title, a count and a function that words line i, so empty lists vanish and long ones
 * are cut in one place. Names go through Name to be plain and short before they enter a line. The
 * synthesis is only read, and the line functions hold references into it.
 */
#include "synthese/report/Digest.h"

#include "synthese/model/HiddenCharacters.h"
#include "synthese/model/SinceReference.h"
#include "synthese/report/FrenchNumbers.h"
#include "synthese/report/Summary.h"

#include <functional>
#include <string_view>

namespace synthese {

namespace {

// The carriage return is written explicitly, so on Windows the stream should be in binary mode:
// text mode would turn each line end into "\r\r\n".
constexpr std::string_view End = "\r\n";

std::string Count(std::uint64_t number)
{
    return Grouped(number, " ");
}

// A name from the share as the digest shows it: on one line, nothing in it
// steering a terminal or a mail reader, and short enough to read.
std::string Name(std::string_view text)
{
    return ShownPlainly(text, DigestNameLength);
}

// A list's title with its count, then its first lines, then how many more.
// Each line is shown plainly as a whole too: whatever part of it came from
// the share, it stays one line of the digest.
void WriteList(std::ostream& out, std::string_view title, std::size_t count,
               const std::function<std::string(std::size_t)>& lineAt)
{
    if (count == 0)
        return;
    // lineAt is called only for the lines shown, at most DigestLines, so wording costs nothing for
    // the rest. The title still gives the full count, and the last line what was held back.
    out << End << title << " (" << Count(count) << ")" << End;
    for (std::size_t i = 0; i < count && i < DigestLines; ++i)
        out << "  " << ShownPlainly(lineAt(i)) << End;
    if (count > DigestLines)
        out << "  … et " << Count(count - DigestLines) << " de plus" << End;
}

// Versions appear only when both sides are known, as " 1.0 → 1.1"; with either one empty there is
// no transition to show and the line ends at the program's name.
std::string Versions(const Change& change)
{
    if (!change.before.empty() && !change.after.empty())
        return " " + Name(change.before) + " → " + Name(change.after);
    return "";
}

void WriteChanges(std::ostream& out, const Synthesis& synthesis)
{
    const ChangeHistory& changes = synthesis.changes;
    // Leaves only this part: the deviations, computers and files still follow on a first report.
    if (changes.firstReport) {
        out << End << "C'est le premier rapport : les changements apparaîtront à partir du rapport suivant." << End;
        return;
    }
    const std::string since = synthesis.since.known
                                  ? "depuis le rapport du " + FormatLocalTime(synthesis.since.date)
                                  : std::string("depuis le rapport précédent");
    // Retired computers are left out of this total because WriteComputers lists them under their
    // own title. If nothing but retirements happened, this part says there was no change and the
    // retirements still appear further down.
    std::size_t total = 0;
    for (const Change& change : changes.sinceLastReport)
        total += change.kind != ChangeKind::ComputerRemoved;
    if (total == 0) {
        out << End << "Aucun changement " << since << "." << End;
        return;
    }
    out << End << "Changements " << since << " : " << Count(total) << End;
    const struct {
        ChangeKind kind;
        std::string_view title;
    } kinds[] = {{ChangeKind::Installed, "Installations"}, {ChangeKind::Removed, "Désinstallations"},
                 {ChangeKind::Updated, "Mises à jour"}, {ChangeKind::Downgraded, "Rétrogradations"},
                 {ChangeKind::NewComputer, "Nouveaux postes"}};
    // One pass over the changes for each title, so the groups come in the table's order while
    // changes within a group keep theirs.
    for (const auto& [kind, title] : kinds) {
        // Positions in the whole list rather than copies, because the marks are found by the same
        // position: the second update may be change 7, and its mark is marks[7].
        std::vector<std::size_t> of;
        for (std::size_t k = 0; k < changes.sinceLastReport.size(); ++k)
            if (changes.sinceLastReport[k].kind == kind)
                of.push_back(k);
        WriteList(out, title, of.size(), [&](std::size_t i) {
            const Change& change = changes.sinceLastReport[of[i]];
            std::string line = change.date + "  " + Name(change.computer);
            if (!change.program.empty())
                line += "  " + Name(change.program) + Versions(change);
            // marks may be shorter than the list of changes, so the position is checked first. The
            // conditional yields a temporary string whose life the reference extends to the end of
            // the function.
            const std::string& mark = synthesis.since.marks.size() > of[i] ? synthesis.since.marks[of[i]] : "";
            return mark.empty() ? line : line + "  [" + Name(mark) + "]";
        });
    }
}

void WriteDeviations(std::ostream& out, const Synthesis& synthesis)
{
    const SinceReference& since = synthesis.since;
    // Makes the line function for one list. The inner function keeps a reference to that list, so
    // it must be given one that outlives the call to WriteList, as the members of synthesis.since
    // do.
    const auto words = [](const std::vector<DeviationSeen>& list) {
        return [&list](std::size_t i) {
            const DeviationSeen& seen = list[i];
            return Name(seen.computer) + " : " +
                   DeviationWords({Name(seen.computer), Name(seen.pattern), seen.required, Name(seen.program)});
        };
    };
    // Without a known reference report nothing can be said to have appeared, so the title names
    // the deviations simply as present. The same choice is made for old and absent computers.
    WriteList(out, since.known ? "Écarts apparus" : "Écarts", since.appeared.size(), words(since.appeared));
    WriteList(out, "Écarts levés", since.disappeared.size(), words(since.disappeared));
}

void WriteComputers(std::ostream& out, const Synthesis& synthesis)
{
    const SinceReference& since = synthesis.since;
    // The lists hold indices into synthesis.computers, not computers. The days are counted up to
    // the moment the report was generated, not the moment this runs.
    const auto dated = [&synthesis](const std::vector<std::uint32_t>& list) {
        return [&synthesis, &list](std::size_t i) {
            const Computer& computer = synthesis.computers[list[i]];
            return Name(computer.name) + " : dernier inventaire le " + FormatLocalTime(computer.modified) + ", il y a " +
                   Count(static_cast<std::uint64_t>(DaysWithoutInventory(computer, synthesis.generated))) + " " +
                   std::string(Plural(static_cast<std::uint64_t>(DaysWithoutInventory(computer, synthesis.generated)),
                                      "jour", "jours"));
        };
    };
    WriteList(out, since.known ? "Postes devenus anciens" : "Postes anciens", since.becameOld.size(),
              dated(since.becameOld));
    WriteList(out, since.known ? "Postes devenus absents" : "Postes absents", since.becameAbsent.size(),
              dated(since.becameAbsent));
    // Pointers into sinceLastReport, good as long as that vector is not changed, which nothing
    // here does. The lines then need only the computer and the date of its retirement.
    std::vector<const Change*> retired;
    for (const Change& change : synthesis.changes.sinceLastReport)
        if (change.kind == ChangeKind::ComputerRemoved)
            retired.push_back(&change);
    WriteList(out, "Postes retirés", retired.size(), [&retired, &synthesis](std::size_t i) {
        return Name(retired[i]->computer) + " : absent depuis plus de " + Count(static_cast<std::uint64_t>(synthesis.retireAfterDays)) +
               " " + std::string(Plural(static_cast<std::uint64_t>(synthesis.retireAfterDays), "jour", "jours")) +
               ", oublié le " + retired[i]->date;
    });
}

void WriteFiles(std::ostream& out, const Synthesis& synthesis)
{
    WriteList(out, "Fichiers écartés", synthesis.passedOver.size(), [&synthesis](std::size_t i) {
        return Name(synthesis.passedOver[i].fileName) + " : " + Name(synthesis.passedOver[i].reason);
    });
    // Gathered first because WriteList needs the count before its first line, and the line
    // function needs to reach the i-th unreadable computer directly.
    std::vector<const Computer*> unreadable;
    for (const Computer& computer : synthesis.computers)
        if (computer.state == State::Unreadable)
            unreadable.push_back(&computer);
    WriteList(out, "Inventaires illisibles", unreadable.size(), [&unreadable](std::size_t i) {
        return Name(unreadable[i]->name + ".csv") + " : " + Name(unreadable[i]->reason);
    });
}

}  // namespace

// The summary and the page's path are written whatever happened, so a quiet day still gives a
// digest. Problems with the history come before the changes, each set off by a blank line.
void WriteDigest(std::ostream& out, const Synthesis& synthesis, const std::string& pagePath)
{
    out << "Synthèse des inventaires du " << FormatLocalTime(synthesis.generated) << End;
    out << SummaryLine(synthesis) << End;
    for (const std::string& problem : synthesis.changes.problems)
        out << End << ShownPlainly(problem) << End;
    WriteChanges(out, synthesis);
    WriteDeviations(out, synthesis);
    WriteComputers(out, synthesis);
    WriteFiles(out, synthesis);
    out << End << "Le rapport : " << pagePath << End;
}

}  // namespace synthese
