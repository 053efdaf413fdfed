// What an administrator relies on when runs overlap or fail: one run at a time
// per report folder, a report put in place whole or not at all, a killed run's
// leftovers tidied, the report folder kept apart from the inventories.
#include "common/errors/Exception.h"
#include "WholeFiles.h"
#include "synthese/messages/Failures.h"
#include "synthese/Run.h"
#include "synthese/store/Publication.h"
#include "synthese/store/ReportFile.h"
#include "synthese/system/ReportLock.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

// Every file in a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// The folder itself stands for the report folder.
class TempFolder : public test::TemporaryFolder {
protected:
    void SetUp() override
    {
        TemporaryFolder::SetUp();
        fs::remove(share);
    }
};

// The file system's own moves, with one of them failing on purpose, or the
// process killed right at it.
class FaultyMoves : public folder::FileMoves {
public:
    enum class Fault { None, Fail, Busy, Kill };
    FaultyMoves(int failingMove, Fault fault) : failingMove_(failingMove), fault_(fault) {}

    // Busy: every move of that file fails, as when a reader holds it.
    std::string busyFile;

    folder::SystemCode Move(const std::string& from, const std::string& to) override
    {
        ++moves;
        if (!busyFile.empty() && (from == busyFile || to == busyFile))
            return EBUSY;
        if (moves == failingMove_) {
            if (fault_ == Fault::Kill)
                _exit(9);
            return fault_ == Fault::Busy ? EBUSY : EACCES;
        }
        return folder::SystemMoves().Move(from, to);
    }
    folder::SystemCode Remove(const std::string& path) override { return folder::SystemMoves().Remove(path); }
    bool Exists(const std::string& path) override { return folder::SystemMoves().Exists(path); }
    bool IsBusy(folder::SystemCode code) override { return folder::SystemMoves().IsBusy(code); }
    void Pause(std::uint32_t milliseconds) override { paused += milliseconds; }

    int moves = 0;
    unsigned paused = 0;

private:
    int failingMove_;
    Fault fault_;
};

using Files = std::map<std::string, std::string>;
// Two report files with an earlier version and one new, as when a run brings a new kind of file.
const Files Earlier = {{"inventaire.csv", "ancien inventaire"}, {"postes.csv", "anciens postes"},
                       {"notes.txt", "autre chose"}};
// The third new file is one that no earlier report holds (the real reports always hold titres.csv).
const Files New = {{"inventaire.csv", "nouvel inventaire"}, {"postes.csv", "nouveaux postes"},
                   {"nouveau.csv", "nouveaux titres"}, {"notes.txt", "autre chose"}};

// The file with no earlier version is published at newAt among the three (last by default).
void WriteNewReport(const fs::path& folder, folder::FileMoves& moves, std::size_t newAt = 2)
{
    ReportFile inventory(folder.string(), "inventaire.csv");
    ReportFile computers(folder.string(), "postes.csv");
    ReportFile titles(folder.string(), "nouveau.csv");
    inventory.Stream() << New.at("inventaire.csv");
    computers.Stream() << New.at("postes.csv");
    titles.Stream() << New.at("nouveau.csv");
    std::vector<ReportFile*> order = {&inventory, &computers};
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(newAt), &titles);
    PublishTogether({order[0], order[1], order[2]}, moves);
}

TEST_F(TempFolder, AFailureAtAnyMoveLeavesTheEarlierReportWhole)
{
    // Two earlier files set aside, then three new ones moved in: a failure at each of the five.
    // The file with no earlier version comes last, then first: a failure after it is in
    // place must take it out again, or the folder holds a half-new report.
    for (const std::size_t newAt : {2u, 0u}) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [name, bytes] : Earlier)
            WriteFile(root / name, bytes);
        for (int failing = 1;; ++failing) {
            FaultyMoves moves(failing, FaultyMoves::Fault::Fail);
            try {
                WriteNewReport(root, moves, newAt);
            } catch (const Exception& failure) {
                EXPECT_EQ(Contents(root), Earlier) << "failing move " << failing << ", new file at " << newAt;
                EXPECT_NE(failure.Message().find("accès refusé"), std::string::npos) << failure.Message();
                continue;
            }
            EXPECT_EQ(failing, 6) << "the moves are fewer or more than two set aside and three moved in";
            EXPECT_EQ(Contents(root), New);
            break;
        }
    }
}

TEST_F(TempFolder, AFileInUseIsTriedAgainForAboutTwoSeconds)
{
    for (const auto& [name, bytes] : Earlier)
        WriteFile(root / name, bytes);
    FaultyMoves forever(0, FaultyMoves::Fault::None);  // postes.csv held open: setting it aside fails
    forever.busyFile = (root / "postes.csv").string();
    try {
        WriteNewReport(root, forever);
        FAIL() << "a file held all along must fail the run";
    } catch (const Exception& failure) {
        EXPECT_NE(failure.Message().find("fichier utilisé par un autre programme"), std::string::npos)
            << failure.Message();
    }
    EXPECT_EQ(Contents(root), Earlier);
    EXPECT_GE(forever.paused, 1500u);
    EXPECT_LE(forever.paused, 2500u);

    struct BusyTwice : FaultyMoves {  // a reader that lets go after a moment
        BusyTwice() : FaultyMoves(0, Fault::None) {}
        folder::SystemCode Move(const std::string& from, const std::string& to) override
        {
            return ++tries <= 2 ? EBUSY : FaultyMoves::Move(from, to);
        }
        int tries = 0;
    } briefly;
    WriteNewReport(root, briefly);
    EXPECT_EQ(Contents(root), New);
    EXPECT_GT(briefly.paused, 0u);
}

// A run killed at any of its moves: the next run holding the folder finds the
// earlier report or the new one, whole, and nothing of the killed run.
TEST_F(TempFolder, ARunKilledWhileMovingLeavesAWholeReportAfterTheNextRun)
{
    fs::create_directories(share);
    fs::create_directories(report);
    WriteFile(share / "PC-A.csv", ";\r\nA;a\r\n");
    Request request{share.string(), report.string(), 1781524800};
    request.options.readers = 2;
    request.lockWaitMilliseconds = 1000;
    RunSynthesis(request);
    const Files first = Contents(report);
    WriteFile(share / "PC-B.csv", ";\r\nB;b\r\n");
    RunSynthesis(request);
    const Files second = Contents(report);
    ASSERT_NE(first, second);

    // Two earlier files set aside, then three new ones moved in: killed at each of the five.
    for (int killed = 1; killed <= 5; ++killed) {
        fs::remove_all(report);
        fs::create_directories(report);
        for (const auto& [name, bytes] : first)
            WriteFile(report / name, bytes);
        const pid_t child = fork();
        if (child == 0) {
            FaultyMoves moves(killed, FaultyMoves::Fault::Kill);
            WriteNewReport(report, moves);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "killed at move " << killed;
        EXPECT_NE(Contents(report), first) << "killed at move " << killed << " left nothing to tidy";

        // Cut short while moving, the earlier report comes back; killed at the last move, the
        // two new files already in place stay, as after a whole run that wrote them.
        Files whole = first;
        if (killed == 5)
            for (const char* name : {"inventaire.csv", "postes.csv"})
                whole[name] = New.at(name);
        TidyLeftovers(report.string(), folder::List(report.string()), folder::SystemMoves());
        EXPECT_EQ(Contents(report), whole) << "killed at move " << killed;

        // The next run tidies first, then writes its own report (the same as second).
        RunSynthesis(request);
        Files after = Contents(report);
        EXPECT_EQ(after, second) << "killed at move " << killed;
    }
}

TEST_F(TempFolder, TidyingPutsBackTheEarlierReportOfARunCutShortAndRemovesItsTemporaryFiles)
{
    WriteFile(root / ("inventaire.csv" + std::string(".synthese-0123456789abcdef.precedent")), "ancien inventaire");
    WriteFile(root / "postes.csv", "nouveaux postes");
    WriteFile(root / ("postes.csv" + std::string(".synthese-0123456789abcdef.precedent")), "anciens postes");
    WriteFile(root / ("nouveau.csv" + std::string(".synthese-0123456789abcdef.tmp")), "nouveaux tit");
    WriteFile(root / "notes.txt", "autre chose");
    WriteFile(root / "PC-A.csv.tmp", "not ours");
    TidyLeftovers(root.string(), folder::List(root.string()), folder::SystemMoves());
    EXPECT_EQ(Contents(root), (Files{{"inventaire.csv", "ancien inventaire"}, {"postes.csv", "anciens postes"},
                                     {"notes.txt", "autre chose"}, {"PC-A.csv.tmp", "not ours"}}));

    // Every final file there: the run had put all in place, only the earlier ones are left over.
    WriteFile(root / ("postes.csv" + std::string(".synthese-0123456789abcdef.precedent")), "anciens postes");
    WriteFile(root / "postes.csv", "nouveaux postes");
    TidyLeftovers(root.string(), folder::List(root.string()), folder::SystemMoves());
    EXPECT_EQ(ReadFile(root / "postes.csv"), "nouveaux postes");
    EXPECT_EQ(Contents(root).size(), 4u);
}

// A child process that holds the report folder until it is killed.
pid_t HoldLock(const fs::path& folder)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const folder::ReportLock lock(folder.string(), 0);
        if (write(ready[1], "x", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool held = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return held ? child : -1;
}

TEST_F(TempFolder, ASecondRunWaitsThenGivesUpTouchingNothingAndAKilledHolderBlocksNoOne)
{
    fs::create_directories(share);
    WriteFile(share / "PC-A.csv", ";\r\nA;a\r\n");
    Request request{share.string(), report.string(), 1781524800};
    request.lockWaitMilliseconds = 600;
    RunSynthesis(request);
    WriteFile(share / "PC-B.csv", ";\r\nB;b\r\n");
    const Files before = Contents(report);

    const pid_t holder = HoldLock(report);
    ASSERT_GT(holder, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(RunSynthesis(request), ReportFolderBusy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_EQ(Contents(report), before);

    // The real program: exit code 3 and a message that says what to do.
    const std::string command = std::string(SYNTHESE_EXE) + " " + share.string() + " " + report.string() + " 2>" +
                                (root / "err").string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_EQ(ReadFile(root / "err").rfind("Une autre synthèse écrit déjà dans", 0), 0u)
        << ReadFile(root / "err");
    EXPECT_EQ(Contents(report), before);

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    const Synthesis synthesis = RunSynthesis(request);
    EXPECT_EQ(synthesis.computers.size(), 2u);
    EXPECT_NE(Contents(report), before);
}

TEST_F(TempFolder, TheReportFolderMustBeApartFromTheInventoryFolder)
{
    fs::create_directories(share / "sous-dossier");
    fs::create_symlink(share, root / "lien");
    // The reason each overlap is refused for, by its words.
    const std::string same = "seraient lus comme des postes", reportInside = "pourrait modifier le rapport",
                      inventoriesInside = "se mêleraient au rapport";
    const struct {
        fs::path folder;
        std::string reason;  // empty: accepted
    } cases[] = {
        {share, same},
        {share.string() + "/", same},
        {share / ".", same},
        {share / "sous-dossier", reportInside},
        {share / "nouveau" / "rapport", reportInside},
        {root / "lien", same},
        {root / "lien" / "rapport", reportInside},
        {root, inventoriesInside},
        {root / "share-rapport", ""},  // begins like it, but is beside it
        {root / "rapport", ""},
    };
    for (const auto& [folder, reason] : cases) {
        Request request{share.string(), folder.string(), 1781524800};
        request.options.readers = 1;
        request.lockWaitMilliseconds = 0;
        if (reason.empty()) {
            EXPECT_NO_THROW(RunSynthesis(request)) << folder;
            continue;
        }
        try {
            RunSynthesis(request);
            ADD_FAILURE() << folder << ": accepted";
        } catch (const FoldersOverlap& overlap) {
            EXPECT_NE(overlap.Message().find(reason), std::string::npos) << folder << ": " << overlap.Message();
            EXPECT_NE(overlap.Message().find("« " + folder.string() + " »"), std::string::npos) << overlap.Message();
        }
    }
    EXPECT_FALSE(fs::exists(share / "nouveau"));
    EXPECT_FALSE(fs::exists(share / "synthese.verrou"));
}

}  // namespace
}  // namespace synthese
