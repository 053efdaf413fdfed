// Whole runs over real folders: the committed fixture gives the three CSVs byte
// for byte; bad inputs are reported and never stop the run; the command line's
// exit codes.
#include "common/errors/Exception.h"
#include "WholeFiles.h"
#include "synthese/Run.h"
#include "synthese/report/ReportFiles.h"
#include "synthese/report/TitleFiles.h"
#include "synthese/share/RulesFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

const fs::path Fixture = SYNTHESE_FIXTURE_DIR;
constexpr std::int64_t Now = 1781524800;  // 2026-06-15 12:00 UTC
constexpr std::int64_t Day = 86400;

using test::ReadFile;
using test::WriteFile;

void SetModified(const fs::path& path, std::int64_t seconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class SyntheseRun : public test::TemporaryFolder {
protected:
    void SetUp() override
    {
        TemporaryFolder::SetUp();
        fs::remove(share);  // the committed share is copied in its place
        report = root / "rapports" / "recensement";  // two levels missing
    }

    // The committed share, with what git cannot hold, and dates set.
    void CopyFixtureShare()
    {
        fs::copy(Fixture / "share", share, fs::copy_options::recursive);
        fs::create_symlink("absent.csv", share / "z.csv");  // a link: never followed
        ASSERT_EQ(mkfifo((share / "f.csv").c_str(), 0644), 0);  // one that must never be opened
        for (const auto& entry : fs::directory_iterator(share))
            SetModified(entry.path(), Now - Day);
        SetModified(share / "PC-DIRECTION.csv", Now - 60 * Day);
    }

    Synthesis Run() { return RunSynthesis({share.string(), report.string(), Now}); }

};

TEST_F(SyntheseRun, GivesTheFixturesReportByteForByte)
{
    CopyFixtureShare();
    const Synthesis synthesis = Run();
    for (const char* name : {"inventaire.csv", "programmes.csv", "postes.csv", "titres.csv", "retards.csv"})
        EXPECT_EQ(ReadFile(report / name), ReadFile(Fixture / "rapport" / name)) << name;

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(report))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ecarts.csv", "historique.csv", "inventaire.csv", "memoire.csv",
                                              "objet.txt", "postes.csv", "programmes.csv", "reference.csv", "resume.txt",
                                              "retards.csv", "synthese.html", "synthese.verrou", "titres.csv"}));
    EXPECT_EQ(ReadFile(report / "ecarts.csv"), "\uFEFFPoste;Règle;Écart;Programme\r\n");  // no rules, no deviation
    EXPECT_EQ(synthesis.lines, 16u);
    ASSERT_EQ(synthesis.ambiguous.size(), 1u);
    EXPECT_EQ(synthesis.ambiguous[0].lineNumber, 4u);
    EXPECT_EQ(synthesis.ambiguous[0].splitAt, 29u);
}

// A file of like lines is one entry, whatever its count, and a name past the
// bound is no program's: what the page says stays the size of what differs.
TEST_F(SyntheseRun, CountsLikeLinesOnceAndPassesOverTooLongANameOncePerFile)
{
    fs::create_directories(share);
    const std::string tooLong(MaxNameCharacters + 1, 'N');
    const std::string longest = std::string(MaxNameCharacters - 1, 'L') + "é";  // characters, not bytes
    std::string a = ";\r\n" + std::string(1000, '\n') + "A;a.exe\r\n";  // lines 2 to 1001 empty
    a += "X;Y;Z\r\nX;Y;Z\r\nX;Y;Z\r\n";                                  // 1003 to 1005
    a += tooLong + ";u.exe\r\n" + tooLong + "2;u.exe\r\n" + longest + ";u.exe\r\n";  // 1006 to 1008
    WriteFile(share / "PC-A.csv", a);
    WriteFile(share / "PC-B.csv", ";\r\n\r\n\r\nB;b.exe\r\n");
    const Synthesis synthesis = Run();

    const struct {
        std::string computer, line;
        std::uint64_t first;
        std::vector<std::uint64_t> later;
        std::uint64_t occurrences;
    } expected[] = {
        {"PC-A", "", 2, {3, 4}, 1000},
        {"PC-A", "X;Y;Z", 1003, {1004, 1005}, 3},
        {"PC-A", tooLong.substr(0, MaxNameCharacters), 1006, {1007}, 2},
        {"PC-B", "", 2, {3}, 2},
    };
    ASSERT_EQ(synthesis.ambiguous.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const AmbiguousLine& line = synthesis.ambiguous[i];
        EXPECT_EQ(synthesis.computers.at(line.computer).name, expected[i].computer) << i;
        EXPECT_EQ(line.line, expected[i].line) << i;
        EXPECT_EQ(line.lineNumber, expected[i].first) << i;
        EXPECT_EQ(line.laterLines, expected[i].later) << i;
        EXPECT_EQ(line.occurrences, expected[i].occurrences) << i;
    }
    EXPECT_EQ(synthesis.ambiguous[0].splitAt, AmbiguousLine::Broken);
    EXPECT_EQ(synthesis.ambiguous[2].splitAt, AmbiguousLine::LongName);
    EXPECT_EQ(CountAmbiguousLines(synthesis), 1007u);
    EXPECT_EQ(synthesis.lines, 6u);  // A, X three times, the longest name, B
    const auto named = [&](const std::string& name) {
        return std::any_of(synthesis.programs.begin(), synthesis.programs.end(),
                           [&](const Program& program) { return program.name == name; });
    };
    EXPECT_TRUE(named(longest));
    EXPECT_FALSE(named(tooLong));
    EXPECT_EQ(ReadFile(report / "inventaire.csv").find(tooLong), std::string::npos);

    const std::string page = ReadFile(report / "synthese.html");
    EXPECT_NE(page.find("PC-A (lignes 2, 3, 4 et 997 autres)"), std::string::npos);
    EXPECT_NE(page.find("PC-A (lignes 1006, 1007)"), std::string::npos);
    EXPECT_EQ(page.find("ligne 5)"), std::string::npos);
    EXPECT_EQ(page.find(tooLong), std::string::npos);
    EXPECT_NE(page.find(tooLong.substr(0, MaxNameCharacters) + "…</code>"), std::string::npos);
    EXPECT_NE(ReadFile(report / "resume.txt").find(" ; 1 007 lignes ambiguës ; "), std::string::npos)
        << ReadFile(report / "resume.txt");
}

// The declaration of the report's files holds for what a run writes: each
// declared file is there and nothing else is (the lock aside), the page links
// the files declared linked and no other (titres.csv when the titles are too
// many for it), and the digest gives the page's path.
TEST_F(SyntheseRun, WritesTheDeclaredFilesAndLinksThoseDeclaredLinked)
{
    CopyFixtureShare();
    Run();
    WriteFile(share / "PC-ACCUEIL.csv", ";\r\nNouveau programme 2.0;x\r\n");  // a change, for the journal's link
    Request request{share.string(), report.string(), Now + Day};
    request.rules = ReadRulesFile((Fixture / "regles" / "attendus.txt").string(), true);  // for the deviations' link
    const Synthesis synthesis = RunSynthesis(request);
    ASSERT_FALSE(synthesis.changes.sinceLastReport.empty());
    ASSERT_FALSE(synthesis.deviations.empty());

    std::set<std::string> declared, linked, there, found;
    for (const ReportFileEntry& file : ReportFiles()) {
        declared.insert(std::string(file.name));
        if (file.linkedFromPage)
            linked.insert(std::string(file.name));
    }
    for (const auto& entry : fs::directory_iterator(report))
        if (entry.path().filename() != "synthese.verrou")
            there.insert(entry.path().filename().string());
    EXPECT_EQ(there, declared);

    // Every link to a file of the folder, in the markup and in the script.
    const std::string page = ReadFile(report / "synthese.html");
    const std::regex link(R"re((?:href=|\.href = )"([^"#/:]+)")re");
    for (std::sregex_iterator i(page.begin(), page.end(), link), end; i != end; ++i)
        found.insert((*i)[1]);
    linked.erase(std::string(report_file::Titles));  // linked only when the page cannot carry every title
    EXPECT_EQ(found, linked);

    const std::string digest = ReadFile(report / "resume.txt");
    for (const ReportFileEntry& file : ReportFiles())
        EXPECT_EQ(digest.find((report / std::string(file.name)).string()) != std::string::npos, file.namedInDigest)
            << file.name;
}

TEST_F(SyntheseRun, ReportsEachBadInputWithItsReasonAndConsolidatesTheOthers)
{
    CopyFixtureShare();
    std::map<std::string, std::pair<State, std::string>> states;
    for (const auto& computer : Run().computers)
        states[computer.name] = {computer.state, computer.reason};
    const std::map<std::string, std::pair<State, std::string>> expected = {
        {"PC-ACCUEIL", {State::UpToDate, ""}},
        {"PC-ATELIER", {State::UpToDate, ""}},
        {"pc-compta", {State::UpToDate, ""}},
        {"PC-DIRECTION", {State::Old, ""}},
        {"PC-VIDE", {State::Empty, ""}},
        {"PC-Z", {State::Unreadable, "lignes terminées par CR seul, sans LF"}},
        {"f", {State::Unreadable, "ce n'est pas un fichier ordinaire"}},
        {"vide", {State::Unreadable, "fichier vide"}},
        {"x", {State::Unreadable, "octet nul à la ligne 1"}},
        {"z", {State::Unreadable, "lien symbolique"}},
    };
    EXPECT_EQ(states, expected);
}

TEST_F(SyntheseRun, ConsolidatesAnInventoryWithATenMebibyteLine)
{
    fs::create_directories(share);
    // In its command: a name that long is passed over (CountsLikeLinesOnceAndPassesOverTooLongANameOncePerFile).
    const std::string command(10 << 20, 'C');
    WriteFile(share / "PC-LONG.csv", ";\r\nA;a\r\nOutil;" + command + "\r\nB;b\r\n");
    WriteFile(share / "PC-COURT.csv", ";\r\nOutil;" + command + "\r\n");
    const Synthesis synthesis = Run();
    ASSERT_EQ(synthesis.programs.size(), 3u);
    EXPECT_EQ(synthesis.programs[0].name, "Outil");
    EXPECT_EQ(synthesis.programs[0].computers.size(), 2u);
    EXPECT_EQ(ReadFile(report / "programmes.csv"), "\uFEFFProgramme;Postes\r\nOutil;2\r\nA;1\r\nB;1\r\n");
    EXPECT_NE(ReadFile(report / "inventaire.csv").find("PC-LONG;Outil;" + command + ";"), std::string::npos);
}

TEST_F(SyntheseRun, AReportThatCannotBeWrittenLeavesTheEarlierOneWhole)
{
    fs::create_directories(share);
    WriteFile(share / "PC.csv", ";\r\nA;a\r\n");
    fs::create_directories(report / "inventaire.csv");  // nothing can be moved over it
    WriteFile(report / "programmes.csv", "earlier");
    EXPECT_THROW(Run(), Exception);
    EXPECT_EQ(ReadFile(report / "programmes.csv"), "earlier");
    // Nothing of the failed run stays: no temporary file, no earlier file set aside.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(report))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"inventaire.csv", "programmes.csv", "synthese.verrou"}));
}

// project()'s version, read from the build's own description.
std::string ProjectVersion()
{
    const std::string lists = ReadFile(fs::path(SYNTHESE_SOURCE_DIR) / ".." / "CMakeLists.txt");
    const std::string marker = "project(Recensement VERSION ";
    const std::size_t at = lists.find(marker) + marker.size();
    return lists.substr(at, lists.find(' ', at) - at);
}

struct Outcome {
    int code;
    std::string out, err;
};

Outcome RunCommand(const fs::path& folder, const std::string& arguments)
{
    const std::string command = std::string(SYNTHESE_EXE) + " " + arguments + " >" + (folder / "out").string() +
                                " 2>" + (folder / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "out"), ReadFile(folder / "err")};
}

// The committed rules over the committed share: a required title written with
// an accent the programs lack, in cp1252; forbidden ones in UTF-8.
TEST_F(SyntheseRun, ChecksEveryComputerAgainstTheRules)
{
    CopyFixtureShare();
    Request request{share.string(), report.string(), Now};
    for (const auto& [file, required] : {std::pair{"attendus.txt", true}, std::pair{"interdits.txt", false}})
        for (auto& rule : ReadRulesFile((Fixture / "regles" / file).string(), required))
            request.rules.push_back(std::move(rule));
    const Synthesis synthesis = RunSynthesis(request);
    std::vector<std::string> found;
    for (const Deviation& deviation : synthesis.deviations)
        found.push_back(synthesis.computers[deviation.computer].name + "|" + synthesis.rules[deviation.rule].pattern +
                        "|" + csv::DeviationLabel(deviation.kind) + "|" +
                        (deviation.kind == DeviationKind::Forbidden ? synthesis.programs[deviation.program].name : ""));
    std::vector<std::string> expected;
    const auto unverifiable = [&expected](const std::string& computer) {
        for (const char* rule : {"Archiveur*", "\xC3\x89" "diteur de texte", "caf\xC3\xA9 *", "=1+1"})
            expected.push_back(computer + "|" + rule + "|non vérifiable|");
    };
    unverifiable("f");
    expected.push_back("PC-ACCUEIL|café *|interdit|Café \"Pro\"");
    expected.push_back("PC-ACCUEIL|=1+1|interdit|=1+1");
    expected.push_back("PC-DIRECTION|\xC3\x89" "diteur de texte|manquant|");
    for (const char* computer : {"PC-VIDE", "PC-Z", "vide", "x", "z"})
        unverifiable(computer);
    EXPECT_EQ(found, expected);
}

TEST_F(SyntheseRun, CommandLineExitCodes)
{
    CopyFixtureShare();
    const std::string usage = "Usage : synthese [--jours N] [--ancien N] [--retrait N] [--changements N] [--lectures N]\n";
    const std::string help = " ; \xC2\xAB synthese --help \xC2\xBB donne l'usage\n";  // and nothing after it
    const fs::path rules = Fixture / "regles";
    const std::string required = " --jours 36500 --attendus " + (rules / "attendus.txt").string();
    const std::string forbidden = " --interdits " + (rules / "interdits.txt").string();
    const std::string summary =  // with --jours 36500
        "10 postes, 12 programmes distincts, 16 lignes ; 0 ancien, 1 vide, 5 illisibles, 0 absent ; 1 ligne ambigu\xC3\xAB ; "
        "1 fichier écarté ; 0 installation, 0 désinstallation, 0 mise à jour, 0 rétrogradation";  // the folder y.csv
    WriteFile(root / "etoile.txt", "# tout\r\nTableur\r\n*\r\n");
    const std::string folders = share.string() + " " + report.string();
    const fs::path untouched = root / "jamais";
    const struct {
        std::string arguments;
        int code;
        std::string outStart, errStart;
    } cases[] = {
        {folders, 0, "10 postes, 12 programmes distincts, 16 lignes ; ",
         "Fichier \xC3\xA9" "cart\xC3\xA9 \xC2\xAB y.csv \xC2\xBB : dossier, pas un fichier"},
        {"--strict " + folders, 0, "10 postes, 12 programmes distincts, 16 lignes ; ", ""},
        {required + forbidden + " " + folders, 0, summary + " ; 3 \xC3\xA9" "carts\n", ""},
        {required + forbidden + " --strict " + folders, 4, summary + " ; 3 \xC3\xA9" "carts\n", ""},
        {required + " --strict " + folders, 4, summary + " ; 1 \xC3\xA9" "cart\n", ""},
        {"--strict --attendus " + (rules / "attendus.txt").string() + " --interdits " + (root / "absent.txt").string() +
             " " + folders, 1, "",
         "Impossible de lire le fichier de r\xC3\xA8gles \xC2\xAB " + (root / "absent.txt").string() + " \xC2\xBB"},
        {"--interdits " + (root / "etoile.txt").string() + " " + folders, 2, "",
         "Fichier de r\xC3\xA8gles \xC2\xAB " + (root / "etoile.txt").string() + " \xC2\xBB, ligne 3 : "},
        {"--attendus " + folders, 2, "", "dossier du rapport manquant" + help},
        {required + " --attendus x.txt " + folders, 2, "", "--attendus est donn\xC3\xA9 deux fois" + help},
        {"--jours 100000 " + folders, 2, "", "--jours attend un nombre de jours de 1 \xC3\xA0 99 999 : \xC2\xAB 100000 \xC2\xBB" + help},
        {"--jours 36500 " + folders, 0, "10 postes, 12 programmes distincts, 16 lignes ; 0 ancien, 1 vide, ", ""},
        {"", 2, "", "dossier des inventaires et dossier du rapport manquants" + help},
        {share.string(), 2, "", "dossier du rapport manquant" + help},
        {"--aide " + folders, 0, usage, ""},
        {"-h", 0, usage, ""},
        {"--version", 0, "synthese " + ProjectVersion() + "\n", ""},
        {"--tout " + folders, 2, "", "option inconnue : \xC2\xAB --tout \xC2\xBB" + help},
        {(root / "absent").string() + " " + untouched.string(), 1, "",
         "Impossible de lire le dossier des inventaires « " + (root / "absent").string() + " » : introuvable"},
        {share.string() + " " + (share / "x.csv").string(), 2, "", "Le dossier du rapport"},
        {"--taille-max 1 " + folders, 0, "10 postes, 12 programmes distincts, 16 lignes ; ", ""},
        {"--taille-max 0 " + folders, 2, "", "--taille-max attend un nombre de Mio de 1 \xC3\xA0 1024 : \xC2\xAB 0 \xC2\xBB" + help},
        {"--taille-max 1025 " + folders, 2, "", "--taille-max attend un nombre de Mio de 1 \xC3\xA0 1024 : \xC2\xAB 1025 \xC2\xBB" + help},
        {"--lectures 3 " + folders, 0, "10 postes, 12 programmes distincts, 16 lignes ; ", ""},
        {"--lectures 0 " + folders, 2, "", "--lectures attend un nombre de 1 \xC3\xA0 64 : \xC2\xAB 0 \xC2\xBB" + help},
        {"--lectures 65 " + folders, 2, "", "--lectures attend un nombre de 1 \xC3\xA0 64 : \xC2\xAB 65 \xC2\xBB" + help},
        {(share / "x.csv").string() + " " + untouched.string(), 1, "",
         "Impossible de lire le dossier des inventaires « " + (share / "x.csv").string() + " » : ce n'est pas un dossier\n"},
        {share.string() + " " + (root / "etoile.txt").string(), 1, "",
         "Impossible de créer le dossier du rapport « " + (root / "etoile.txt").string() + " » : ce n'est pas un dossier\n"},
        // A share that did not mount, after reports that counted computers: nothing is touched.
        {(root / "montage").string() + " " + report.string(), 1, "",
         "Le dossier des inventaires « " + (root / "montage").string() + " » ne contient aucun inventaire"},
    };
    fs::create_directories(root / "montage");
    for (const auto& [arguments, code, outStart, errStart] : cases) {
        const Outcome outcome = RunCommand(root, arguments);
        EXPECT_EQ(outcome.code, code) << arguments;
        EXPECT_EQ(outcome.out.substr(0, outStart.size()), outStart) << arguments;
        EXPECT_EQ(outcome.err.substr(0, errStart.size()), errStart) << arguments;
        if (code == 2 && errStart.size() > help.size() && errStart.substr(errStart.size() - help.size()) == help) {
            EXPECT_EQ(outcome.err, errStart) << arguments;  // one line
        }
    }
    EXPECT_FALSE(fs::exists(untouched));  // an inventory folder that cannot be read creates no report folder
}

// --strict-nouveaux fails a run only for a deviation the previous report did not have, once;
// --strict for any. The first run has no previous report: its deviations are all new.
TEST_F(SyntheseRun, TheAlarmOnNewDeviationsRingsOnceForEach)
{
    CopyFixtureShare();
    const fs::path rules = Fixture / "regles";
    const std::string required = " --jours 36500 --attendus " + (rules / "attendus.txt").string();  // 1 deviation
    const std::string forbidden = " --interdits " + (rules / "interdits.txt").string();              // 2 more
    const std::string folders = " " + share.string() + " " + report.string();
    const struct {
        std::string arguments;
        int code;
    } runs[] = {
        {"--strict-nouveaux" + required + folders, 4},              // the first run: nothing to go by
        {"--strict-nouveaux" + required + folders, 0},              // the same deviation, standing
        {"--strict" + required + folders, 4},                       // --strict: any deviation
        {"--strict-nouveaux" + required + forbidden + folders, 4},  // two appear
        {"--strict-nouveaux" + required + forbidden + folders, 0},
        {"--strict-nouveaux" + required + folders, 0},              // two cleared, none new
        {"--strict-nouveaux" + required + forbidden + folders, 4},  // back since the previous report
    };
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        const Outcome outcome = RunCommand(root, runs[i].arguments);
        EXPECT_EQ(outcome.code, runs[i].code) << "run " << i + 1 << ": " << runs[i].arguments << "\n" << outcome.err;
    }
}

// Cron mails and task logs: a clean run says its summary on standard output and nothing on standard error.
TEST_F(SyntheseRun, CleanRunWritesNothingToAnErrorStreamThatIsNoTerminal)
{
    fs::create_directories(share);
    for (const char* name : {"PC-1.csv", "PC-2.csv", "PC-3.csv"})
        fs::copy_file(Fixture / "share" / "PC-ACCUEIL.csv", share / name);
    const Outcome outcome = RunCommand(root, share.string() + " " + report.string());
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out.substr(0, 9), "3 postes,");
    EXPECT_EQ(outcome.err, "");
}

// The program under a memory bound and a time bound, so that a file it should
// never have read fills neither the machine nor the test's time.
Outcome RunBounded(const fs::path& folder, const std::string& arguments)
{
#if defined(__SANITIZE_ADDRESS__)
    const std::string bound = "";  // the sanitizer reserves far more address space than it uses
#else
    const std::string bound = "ulimit -v 2000000; ";
#endif
    const std::string command = bound + "exec timeout -s KILL 30 " + std::string(SYNTHESE_EXE) + " " + arguments +
                                " >" + (folder / "out").string() + " 2>" + (folder / "err").string();
    const int status = std::system(("sh -c '" + command + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "out"), ReadFile(folder / "err")};
}

// A link in the share is never followed, wherever it points: what lies outside
// the folder reaches no file of the report.
TEST_F(SyntheseRun, NeverReadsThroughALinkOfTheShare)
{
    fs::create_directories(share);
    WriteFile(share / "PC-A.csv", ";\r\nTableur;t\r\n");
    WriteFile(root / "secret.csv", ";\r\nSecret;s\r\n");
    fs::create_symlink(root / "secret.csv", share / "DEHORS.csv");
    fs::create_symlink("/dev/zero", share / "ZERO.csv");
    const Outcome outcome = RunBounded(root, share.string() + " " + report.string());
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    for (const char* name : {"inventaire.csv", "programmes.csv", "memoire.csv", "synthese.html"})
        EXPECT_EQ(ReadFile(report / name).find("Secret"), std::string::npos) << name;
    const std::string computers = ReadFile(report / "postes.csv");
    for (const char* computer : {"DEHORS", "ZERO"}) {
        const std::size_t line = computers.find(std::string("\n") + computer + ";");
        ASSERT_NE(line, std::string::npos) << computer;
        const std::string text = computers.substr(line + 1, computers.find('\n', line + 1) - line);
        EXPECT_NE(text.find(";illisible;lien symbolique;"), std::string::npos) << text;
    }
}

// The report folder's own files are regular files of it, or the run stops
// there with exit 1, naming the file and what it is: nothing read through a
// link, no pipe waited for, nothing written.
TEST_F(SyntheseRun, RefusesAReportFolderFileThatIsALinkOrNoRegularFile)
{
    fs::create_directories(share);
    WriteFile(share / "PC-A.csv", ";\r\nTableur;t\r\n");
    const std::string folders = share.string() + " " + report.string();
    ASSERT_EQ(RunCommand(root, folders).code, 0);  // an earlier report, with its memory and journal
    const auto regularFiles = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(report))
            if (fs::is_regular_file(fs::symlink_status(entry.path())))
                files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    };
    const fs::path outside = root / "dehors.verrou";
    const auto pipe = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); };
    const auto toZero = [](const fs::path& path) { fs::create_symlink("/dev/zero", path); };
    const auto toOutside = [&outside](const fs::path& path) { fs::create_symlink(outside, path); };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
        std::string what;
    } cases[] = {
        {"memoire.csv", pipe, "ce n'est pas un fichier ordinaire"},
        {"memoire.csv", toZero, "lien symbolique"},
        {"historique.csv", pipe, "ce n'est pas un fichier ordinaire"},
        {"historique.csv", toZero, "lien symbolique"},
        {"synthese.verrou", pipe, "ce n'est pas un fichier ordinaire"},
        {"synthese.verrou", toOutside, "lien symbolique"},
    };
    for (const auto& [name, plant, what] : cases) {
        const fs::path path = report / name;
        const std::string earlier = ReadFile(path);
        fs::remove(path);
        plant(path);
        const auto before = regularFiles();
        const Outcome outcome = RunBounded(root, folders);
        EXPECT_EQ(outcome.code, 1) << name << " " << what;
        EXPECT_EQ(outcome.err, "Fichier du dossier du rapport refusé : " + path.string() + " (" + what +
                                   ") : rapport non écrit\n")
            << name;
        EXPECT_EQ(regularFiles(), before) << name << " " << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << name;
        fs::remove(path);
        WriteFile(path, earlier);
    }
}

// A report file the system refuses to let grow, as a full disk or a quota
// would: a child process under a file size limit, whose writes then fail with
// EFBIG (its signal ignored, as a service's would be). No root needed.
TEST_F(SyntheseRun, AWriteTheSystemRefusesFailsTheRunAndLeavesTheEarlierReportWhole)
{
    fs::create_directories(share);
    WriteFile(share / "PC-A.csv", ";\r\nTableur;t\r\n");
    const std::string folders = share.string() + " " + report.string();
    ASSERT_EQ(RunCommand(root, folders).code, 0);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(report))
        before[entry.path().filename().string()] = ReadFile(entry.path());
    std::string many = ";\r\n";
    for (int i = 0; i < 20000; ++i)
        many += "Programme " + std::to_string(i) + ";p\r\n";  // some 900 KB in inventaire.csv
    WriteFile(share / "PC-B.csv", many);

    const std::string command = "ulimit -f 256; trap \"\" XFSZ; exec " + std::string(SYNTHESE_EXE) + " " + folders +
                                " >" + (root / "out").string() + " 2>" + (root / "err").string();
    const int status = std::system(("sh -c '" + command + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadFile(root / "err");
    EXPECT_EQ(err.rfind("Impossible d'écrire", 0), 0u) << err;
    EXPECT_NE(err.find("errno 27"), std::string::npos) << err;  // EFBIG, as the writer got it
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(report))
        after[entry.path().filename().string()] = ReadFile(entry.path());
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace synthese
