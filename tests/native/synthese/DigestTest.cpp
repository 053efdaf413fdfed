// What changed since the report of an earlier day, report after report: the
// first list of changes, the deviations and computers that came or went, the
// changes marked with the deviation they made or cleared, the digest that
// says it all in a mail, and reference.csv that carries it from run to run.
#include "synthese/Run.h"
#include "synthese/messages/Messages.h"
#include "synthese/report/Digest.h"
#include "synthese/model/SinceReference.h"
#include "synthese/store/ReferenceFile.h"
#include "WholeFiles.h"
#include "DatedShare.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

class SinceTheDayBefore : public test::DatedShare {
protected:
    Synthesis Run(std::int64_t now)
    {
        Request request{share.string(), report.string(), now};
        request.rules = {{"Antivirus*", true}, {"7-Zip 19.*", false}};
        return RunSynthesis(request);
    }

    std::string Digest() { return ReadFile(report / "resume.txt"); }
};

std::vector<std::string> Names(const Synthesis& synthesis, const std::vector<std::uint32_t>& computers)
{
    std::vector<std::string> names;
    for (const std::uint32_t c : computers)
        names.push_back(synthesis.computers[c].name);
    return names;
}

std::vector<std::string> Described(const std::vector<DeviationSeen>& deviations)
{
    std::vector<std::string> lines;
    for (const DeviationSeen& deviation : deviations)
        lines.push_back(deviation.computer + " : " + DeviationWords(deviation));
    return lines;
}

// Each change since the reference as "computer kind program | its mark".
std::vector<std::string> Marked(const Synthesis& synthesis)
{
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < synthesis.changes.sinceLastReport.size(); ++k) {
        const Change& change = synthesis.changes.sinceLastReport[k];
        lines.push_back(change.computer + " " + ChangeLabel(change.kind) + " " + change.program + " | " +
                        synthesis.since.marks.at(k));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(SinceTheDayBefore, TellsWhatCameAndWentAndKeepsTheDaysChangesForARunByHand)
{
    Inventory("PC-A", {"Antivirus 5.0", "7-Zip 19.00 (x64)"}, Start - Hour);
    Inventory("PC-B", {"Antivirus 5.0"}, Start - Hour);
    Inventory("PC-C", {"Antivirus 5.0"}, Start - Hour);
    Inventory("PC-D", {"Antivirus 5.0"}, Start - 29 * Day - 12 * Hour);  // old in 12 hours
    Inventory("PC-E", {"Antivirus 5.0", "Tableur 7.1"}, Start - Hour);
    Synthesis synthesis = Run(Start);
    EXPECT_FALSE(synthesis.since.known);
    EXPECT_NE(Digest().find("C'est le premier rapport"), std::string::npos) << Digest();
    // With no earlier report to go by, the deviations are all listed, not as new.
    EXPECT_NE(Digest().find("\r\nÉcarts (1)\r\n  PC-A : 7-Zip 19.00 (x64) est interdit (règle « 7-Zip 19.* »)\r\n"),
              std::string::npos) << Digest();
    EXPECT_EQ(ReadFile(report / "objet.txt"),
              "Synthèse des inventaires du 2026-06-15 : premier rapport, 1 écart, 0 poste silencieux\r\n");

    // The next morning: 7-Zip 19 leaves PC-A and comes to PC-B, PC-C loses its antivirus,
    // PC-D turns old, PC-E's file is away.
    Inventory("PC-A", {"Antivirus 5.0", "7-Zip 23.01 (x64)"}, Start + 15 * Hour);
    Inventory("PC-B", {"Antivirus 5.0", "7-Zip 19.00 (x64)"}, Start + 15 * Hour);
    Inventory("PC-C", {"Outil 1.0"}, Start + 15 * Hour);
    fs::remove(share / "PC-E.csv");
    const std::int64_t morning = Start + 18 * Hour;  // 2026-06-16 06:00
    synthesis = Run(morning);
    ASSERT_TRUE(synthesis.since.known);
    EXPECT_EQ(synthesis.since.date, Start);
    EXPECT_EQ(Described(synthesis.since.appeared),
              (std::vector<std::string>{"PC-B : 7-Zip 19.00 (x64) est interdit (règle « 7-Zip 19.* »)",
                                        "PC-C : il manque un programme attendu (règle « Antivirus* »)"}));
    EXPECT_EQ(Described(synthesis.since.disappeared),
              (std::vector<std::string>{"PC-A : 7-Zip 19.00 (x64) est interdit (règle « 7-Zip 19.* »)"}));
    EXPECT_EQ(Names(synthesis, synthesis.since.becameOld), std::vector<std::string>{"PC-D"});
    EXPECT_EQ(Names(synthesis, synthesis.since.becameAbsent), std::vector<std::string>{"PC-E"});
    const std::vector<std::string> marked = {
        "PC-A mis à jour 7-Zip (x64) | écart levé : 7-Zip 19.00 (x64) est interdit (règle « 7-Zip 19.* »)",
        "PC-B installé 7-Zip 19.00 (x64) | écart apparu : 7-Zip 19.00 (x64) est interdit (règle « 7-Zip 19.* »)",
        "PC-C désinstallé Antivirus 5.0 | écart apparu : il manque un programme attendu (règle « Antivirus* »)",
        "PC-C installé Outil 1.0 | ",
    };
    EXPECT_EQ(Marked(synthesis), marked);

    const std::string digest = Digest();
    for (const std::string& part : {
             std::string("Synthèse des inventaires du 2026-06-16 06:00\r\n5 postes, "),
             std::string("\r\n\r\nChangements depuis le rapport du 2026-06-15 12:00 : 4\r\n"),
             std::string("\r\nInstallations (2)\r\n  2026-06-16 03:00  PC-B  7-Zip 19.00 (x64)  [écart apparu : 7-Zip "
                         "19.00 (x64) est interdit (règle « 7-Zip 19.* »)]\r\n  2026-06-16 03:00  PC-C  Outil 1.0\r\n"),
             std::string("\r\nMises à jour (1)\r\n  2026-06-16 03:00  PC-A  7-Zip (x64) 19.00 → 23.01  [écart levé"),
             std::string("\r\nÉcarts apparus (2)\r\n  PC-B : 7-Zip 19.00 (x64) est interdit"),
             std::string("\r\nÉcarts levés (1)\r\n  PC-A : 7-Zip 19.00 (x64) est interdit"),
             std::string("\r\nPostes devenus anciens (1)\r\n  PC-D : dernier inventaire le 2026-05-17 00:00, il y a 30 "
                         "jours\r\n"),
             std::string("\r\nPostes devenus absents (1)\r\n  PC-E : dernier inventaire le 2026-06-15 11:00, il y a 0 "
                         "jour\r\n"),
             std::string("\r\n\r\nLe rapport : " + (report / "synthese.html").string() + "\r\n"),
         })
        EXPECT_NE(digest.find(part), std::string::npos) << part << "\n---\n" << digest;
    // The mail's subject: PC-B's and PC-C's deviations are new; PC-D is old and PC-E absent.
    EXPECT_EQ(ReadFile(report / "objet.txt"), "Synthèse des inventaires du 2026-06-16 : 4 changements, 2 écarts dont "
                                              "2 nouveaux, 2 postes silencieux\r\n");

    // A run by hand the same day adds to the morning's list; nothing came or went twice.
    Inventory("PC-B", {"Antivirus 5.0", "7-Zip 19.00 (x64)", "Lecteur 2.0"}, morning + 2 * Hour);
    synthesis = Run(morning + 4 * Hour);
    EXPECT_EQ(synthesis.since.date, Start);
    std::vector<std::string> day = marked;
    day.push_back("PC-B installé Lecteur 2.0 | ");
    std::sort(day.begin(), day.end());
    EXPECT_EQ(Marked(synthesis), day);
    EXPECT_TRUE(synthesis.changes.earlier.empty());
    EXPECT_EQ(Described(synthesis.since.appeared).size(), 2u);
    EXPECT_NE(Digest().find("Changements depuis le rapport du 2026-06-15 12:00 : 5\r\n"), std::string::npos) << Digest();
    EXPECT_NE(ReadFile(report / "synthese.html").find("Depuis le rapport du 2026-06-15 12:00"), std::string::npos);

    // The next day starts from that last run: its changes are earlier ones now.
    synthesis = Run(morning + Day);
    EXPECT_EQ(synthesis.since.date, morning + 4 * Hour);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_EQ(synthesis.changes.earlier.size(), 5u);
    EXPECT_TRUE(synthesis.since.appeared.empty());
    EXPECT_TRUE(synthesis.since.becameOld.empty());
    EXPECT_NE(Digest().find("Aucun changement depuis le rapport du 2026-06-16 10:00."), std::string::npos) << Digest();
}

// The digest gives the page as its readers open it when the address is given, else by its path.
TEST_F(SinceTheDayBefore, GivesThePagesAddressAsItsReadersOpenIt)
{
    Inventory("PC-A", {"Outil 1.0"}, Start - Hour);
    Request request{share.string(), report.string(), Start};
    request.options.reportAddress = "\\\\srv-fichiers01\\Ressource\\rapport\\synthèse.html";
    RunSynthesis(request);
    EXPECT_NE(Digest().find("\r\n\r\nLe rapport : \\\\srv-fichiers01\\Ressource\\rapport\\synthèse.html\r\n"),
              std::string::npos) << Digest();
    EXPECT_EQ(Digest().find(report.string()), std::string::npos) << Digest();
}

TEST_F(SinceTheDayBefore, ADamagedReferenceIsLeftOutAndSaidAndTheEmptyShareCountsThePreviousReportsComputers)
{
    Inventory("PC-A", {"Outil 1.0"}, Start - Hour);
    Inventory("PC-B", {}, Start - Hour);  // empty: counted by the report, not remembered
    WriteFile(share / "PC-C.csv", "pas un inventaire");
    Run(Start);
    Inventory("PC-A", {"Outil 1.1"}, Start + Hour);
    Run(Start + 2 * Hour);

    WriteFile(report / "reference.csv", "\xEF\xBB\xBFReference des changements;version 1\r\nRapport;onze;3\r\n");
    const Synthesis synthesis = Run(Start + 3 * Hour);
    ASSERT_EQ(synthesis.changes.problems.size(), 1u);
    EXPECT_NE(synthesis.changes.problems[0].find("reference.csv"), std::string::npos);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());  // the morning's update is not carried
    EXPECT_EQ(synthesis.changes.earlier.size(), 1u);          // but the journal still has it
    EXPECT_NE(Digest().find(synthesis.changes.problems[0]), std::string::npos);
    EXPECT_TRUE(reference::Read((report / "reference.csv").string()).has_value());  // written afresh

    for (const char* file : {"PC-A.csv", "PC-B.csv", "PC-C.csv"})
        fs::remove(share / file);
    try {
        Run(Start + 4 * Hour);
        ADD_FAILURE() << "a run over an empty folder went through";
    } catch (const Exception& failure) {
        EXPECT_NE(failure.Message().find("alors que le rapport précédent comptait 3 postes"), std::string::npos)
            << failure.Message();
    }
}

// The digest goes out by mail: a name from the share is shown as the console
// shows it, on one line and cut, whatever it holds. The file's name imitates
// the digest's end and would push the real lists down, were it written raw.
TEST_F(SinceTheDayBefore, NoNameFromTheShareWritesALineOfTheDigest)
{
    const std::string forged = "~.csv : copie faite par l'Explorateur\n\nLe rapport : \\\\fichiers01\\rapport\\synthese.html" +
                               std::string(150, '\n') + ".csv";
    WriteFile(share / forged, ";\r\nA;a\r\n");
    WriteFile(share / "PC-Z.csv", "pas un inventaire");
    const std::string longName = "7-Zip 19." + std::string(300, 'x');
    const struct {
        std::string program, shown;
    } names[] = {
        {"7-Zip 19.\x1B[8mcaché\x1B[0m\a", "7-Zip 19.\\x1B[8mcaché\\x1B[0m\\x07"},
        {"7-Zip 19.\u202Eexe.txt", "7-Zip 19.\\u202Eexe.txt"},
        {"7-Zip 19.a\u2028b\u2029c\xC2\x85" "d", "7-Zip 19.a\\u2028b\\u2029c\\u0085d"},
        {"7-Zip 19.\u00AD\u2064\u3164\U000E0041", "7-Zip 19.\\u00AD\\u2064\\u3164\\uE0041"},
        {longName, longName.substr(0, DigestNameLength) + "…"},
    };
    std::vector<std::string> programs = {"Antivirus 5.0"};
    for (const auto& name : names)
        programs.push_back(name.program);
    Inventory("PC-A", programs, Start - Hour);
    Run(Start);

    const std::string digest = Digest();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < digest.size(); at = end + 2) {
        end = digest.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "the digest ends without a line end";
        lines.push_back(digest.substr(at, end - at));
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n\x1B\a"), std::string::npos) << line;
        for (const char* hidden : {"\u202E", "\u2028", "\u2029", "\xC2\x85", "\u00AD", "\U000E0041"})
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
    }
    for (const auto& name : names) {
        const std::string line = "  PC-A : " + name.shown + " est interdit (règle « 7-Zip 19.* »)";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\n---\n" << digest;
    }
    // The forged name is one line, cut; the report's address is said once, last.
    const auto files = std::find(lines.begin(), lines.end(), "Fichiers écartés (1)");
    ASSERT_NE(files, lines.end()) << digest;
    std::string shown = "~.csv : copie faite par l'Explorateur\\x0A\\x0ALe rapport : \\\\fichiers01\\rapport\\synthese.html";
    while (shown.size() + 4 <= DigestNameLength)  // an escape is never cut
        shown += "\\x0A";
    EXPECT_EQ(files[1], "  " + shown + "… : " + messages::HiddenCharacterInName) << digest;
    EXPECT_EQ(files[2], "");
    EXPECT_EQ(files[3], "Inventaires illisibles (1)");
    EXPECT_EQ(files[4].rfind("  PC-Z.csv : ", 0), 0u) << files[4];
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Le rapport : ", 0) == 0; }),
              1);
    EXPECT_EQ(lines.back(), "Le rapport : " + (report / "synthese.html").string());
}

// On a share that keeps case, a newcomer that names a computer the memory
// follows is passed over, whatever its date, and the digest says so.
TEST_F(SinceTheDayBefore, AFileNamingAFollowedComputerAgainNeverHidesIt)
{
    Inventory("PC-COMPTA", {"Antivirus 5.0", "7-Zip 19.00 (x64)"}, Start - Hour);
    Run(Start);
    Inventory("pc-compta", {"Antivirus 5.0"}, 4102444800);  // 2100, without the forbidden program
    Inventory("PC-COMPTA", {"Antivirus 5.0", "7-Zip 19.00 (x64)"}, Start + Hour);
    const Synthesis synthesis = Run(Start + 2 * Hour);
    ASSERT_EQ(synthesis.computers.size(), 1u);
    EXPECT_EQ(synthesis.computers[0].name, "PC-COMPTA");
    EXPECT_EQ(synthesis.deviations.size(), 1u);
    EXPECT_NE(Digest().find("\r\nFichiers écartés (1)\r\n  pc-compta.csv : " +
                            messages::SameComputerFollowed("PC-COMPTA.csv") + "\r\n"),
              std::string::npos) << Digest();
}

// The file read back gives what was written, names with separators, quotes and line ends included.
using ReferenceFile = test::TemporaryFolder;

TEST_F(ReferenceFile, GivesBackWhatItWasGiven)
{
    PreviousReport previous;
    previous.date = 1781524800;
    previous.computers = 299;
    previous.state = {{"PC;1"}, {"PC \"2\""}, {{"PC\r\n3", "7-Zip 19.*", false, "7-Zip 19.00 (x64)"}}};
    previous.reference.known = true;
    previous.reference.date = 1781438400;
    previous.reference.state = {{}, {"=PC-4"}, {{"PC-5", "Antivirus*", true, ""}}};
    previous.reference.changes = {{"2026-06-15 05:12", "PC-6", ChangeKind::Updated, "Outil", "1.0", "1.1"},
                                {"2026-06-15 05:13", "PC-7", ChangeKind::Installed, "'=X 1.0", "", "-1"}};
    std::ostringstream out;
    reference::Write(out, previous);
    const fs::path path = root / "reference.csv";
    WriteFile(path, out.str());
    const auto read = reference::Read(path.string());
    ASSERT_TRUE(read.has_value());
    std::ostringstream again;
    reference::Write(again, *read);
    EXPECT_EQ(again.str(), out.str());
    EXPECT_EQ(read->state.deviations.at(0).computer, "PC\r\n3");
    EXPECT_EQ(read->reference.state.absent.at(0), "=PC-4");
    EXPECT_EQ(read->reference.changes.at(0).after, "1.1");
    EXPECT_EQ(read->reference.changes.at(1).program, "'=X 1.0");
    EXPECT_EQ(read->reference.changes.at(1).after, "-1");
    // A spreadsheet that opens it runs none of its cells.
    for (const char* cell : {";=PC-4", ";'=X 1.0;", ";-1\r\n"})
        EXPECT_EQ(out.str().find(cell), std::string::npos) << cell;

    // Cut short, or with a line of something else: damaged, never half read.
    for (const std::string& damaged : {out.str().substr(0, out.str().find("PC\r\n3") + 3),
                                       out.str() + "Autre;chose\r\n", std::string("Poste;Date\r\n")}) {
        WriteFile(path, damaged);
        EXPECT_THROW(reference::Read(path.string()), reference::Damaged) << damaged;
    }
    fs::remove(path);
    EXPECT_FALSE(reference::Read(path.string()).has_value());
}

}  // namespace
}  // namespace synthese
