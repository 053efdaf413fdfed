// Several inventories read at once give the very report one reader gives; the
// state rules at their edges; system errors told in words.
#include "synthese/messages/Messages.h"
#include "TemporaryFolder.h"
#include "WholeFiles.h"
#include "synthese/Run.h"
#include "synthese/share/OrderedReaders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

// Each reader's own pauses, from a seed of its own, on the thread that made it.
struct Jitter {
    // Shared by all the states, so the growth of this count between two readings is the number of
    // states made in between.
    static inline std::atomic<unsigned> seeds{0};
    // Adding first gives the earliest state seed 1 and a different seed to the next ones, so the
    // readers don't pause in step.
    std::mt19937 random{++seeds};
    // Taken when the state is built, so a test can tell whether a later read uses the state on
    // another thread.
    std::thread::id owner = std::this_thread::get_id();
};

// Two calls: the first checks order, window and state per reader under random pauses, the second
// checks what a failing read does to the caller.
TEST(ReadInOrder, HandsResultsInOrderWithABoundedWindowWhateverTheOrderReadsEnd)
{
    constexpr std::size_t Count = 300, Window = 12;
    // Atomic because several readers add to it at once. mostAhead and order are written only where
    // results are handed over.
    std::atomic<std::size_t> started{0};
    std::size_t mostAhead = 0;
    std::vector<std::size_t> order;
    // The count outlives a test, so the check further down uses the difference and not the count
    // itself.
    const unsigned seedsBefore = Jitter::seeds;
    ReadInOrder<std::string, Jitter>(
        Count, 8, Window,
        [&](Jitter& jitter, std::size_t i) {
            // Counted before the pause, so an item is ahead from the moment its read begins, not
            // when it ends.
            ++started;
            EXPECT_EQ(jitter.owner, std::this_thread::get_id());
            // 0 to 1999 microseconds, enough for a later item to finish before an earlier one.
            std::this_thread::sleep_for(std::chrono::microseconds(jitter.random() % 2000));
            return "item " + std::to_string(i);
        },
        [&](std::size_t i, std::string& result) {
            EXPECT_EQ(result, "item " + std::to_string(i));
            order.push_back(i);
            // When item i is handed over, items 0 to i have begun, so this is at least 1. With 12
            // begun when item 0 arrives, it gives 12, the whole window.
            mostAhead = std::max(mostAhead, started.load() - i);
        });
    ASSERT_EQ(order.size(), Count);
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_LE(mostAhead, Window);
    // A value of 1 throughout would mean that no read began before the previous result was handed
    // over.
    EXPECT_GT(mostAhead, 1u);  // it did read ahead
    EXPECT_LE(Jitter::seeds - seedsBefore, 8u);  // one state per reader, kept from item to item

    std::size_t consumed = 0;
    // The inner parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((ReadInOrder<int, Jitter>(
                     1000, 4, 8,
                     [](Jitter&, std::size_t i) {
                         if (i == 57)
                             throw std::runtime_error("lecture");
                         return static_cast<int>(i);
                     },
                     [&](std::size_t, int&) { ++consumed; })),
                 std::runtime_error);
    // Items 0 to 56 are 57 results. Item 57 yields none, and a later one handed over would break
    // the order. Fewer is accepted, as the failure may reach the caller before every earlier
    // result does.
    EXPECT_LE(consumed, 57u);
}

using test::ReadFile;
using test::WriteFile;

void SetModified(const fs::path& path, std::int64_t seconds)
{
    // Access and modification times both, in whole seconds, so ages compared to the second come
    // out exact.
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    // A fatal assertion leaves only this helper: the calling test is marked failed but runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Given to each run as the present moment, so the ages of the files don't depend on the machine's
// clock.
constexpr std::int64_t Now = 1781524800;
constexpr std::int64_t Day = 86400;

using ShareRun = test::TemporaryFolder;

TEST_F(ShareRun, ManyReadersGiveTheReportOneReaderGivesByteForByte)
{
    // A fixed seed: the same share is built at every execution, and a difference can be
    // reproduced.
    std::mt19937 random(7);
    for (int computer = 0; computer < 150; ++computer) {
        std::string text = ";\r\n";
        const int lines = static_cast<int>(random() % 40);
        for (int line = 0; line < lines; ++line) {
            // Numbers 0, 17, 34 and 51 get a line with two ';', which leaves open where the name
            // ends. With 60 numbers for 150 files, many programs are shared between computers.
            const auto program = random() % 60;
            text += program % 17 == 0 ? "Pilote " + std::to_string(program) + "; v2;C:\\u.exe\r\n"
                                      : "Programme " + std::to_string(program) + ";u" + std::to_string(line) + "\r\n";
        }
        if (computer % 23 == 5)
            text += "sans separateur\r\n";  // unreadable after some lines
        if (computer % 31 == 7)
            text.clear();
        // 7 and 150 have no common factor, so the 150 names are distinct, while the files are
        // created out of name order: computer 22 gives 154 % 150 = 4, hence PC-1004.
        const fs::path path = share / ("PC-" + std::to_string(1000 + computer * 7 % 150) + ".csv");
        WriteFile(path, text);
        // Ages run from 0 to 49 days, on both sides of the 30-day limit.
        SetModified(path, Now - (computer % 50) * Day);
    }
    WriteFile(share / "~$PC-1000.csv", "verrou");
    std::vector<std::string> reports;
    // One reader comes first because its report is the reference for the others. 64 is the most
    // that --lectures accepts.
    for (const unsigned readers : {1u, 8u, 3u, 64u}) {
        // A folder for each run: a second run in the same folder would find an earlier report to
        // compare with, and could write something else.
        const fs::path folder = root / ("rapport-" + std::to_string(readers));
        Request request{share.string(), folder.string(), Now};
        request.options.readers = readers;
        RunSynthesis(request);
        std::string all;
        // The form feed marks where a file ends, so bytes that moved from one file to the next
        // still make a difference.
        for (const char* name : {"inventaire.csv", "programmes.csv", "postes.csv", "synthese.html"})
            all += ReadFile(folder / name) + '\f';
        reports.push_back(all);
    }
    // Without this, reports that were all empty would be equal and pass.
    EXPECT_GT(reports[0].size(), 10000u);
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_TRUE(reports[i] == reports[0]) << "readers run " << i << " differs";
}

// Unreadable before old, old before empty; "older than N days" is strictly older.
TEST_F(ShareRun, StateRulesAtTheirEdges)
{
    // Exactly 30 days is still up to date, one second more is old. A file of no bytes is
    // unreadable, whereas one holding only ';' lines is empty.
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t age;
        State state;
    } cases[] = {
        {"VIEUX-VIDE", ";\r\n;\r\n", 40 * Day, State::Old},
        {"VIEUX-ILLISIBLE", "pas un inventaire\r\n", 40 * Day, State::Unreadable},
        {"VIEUX-SANS-OCTET", "", 40 * Day, State::Unreadable},
        {"PILE-30-JOURS", ";\r\nA;a\r\n", 30 * Day, State::UpToDate},
        {"PILE-30-JOURS-VIDE", ";\r\n;\r\n", 30 * Day, State::Empty},
        {"30-JOURS-ET-1-S", ";\r\nA;a\r\n", 30 * Day + 1, State::Old},
        {"RECENT", ";\r\nA;a\r\n", 0, State::UpToDate},
    };
    for (const auto& file : cases) {
        WriteFile(share / (std::string(file.name) + ".csv"), file.bytes);
        SetModified(share / (std::string(file.name) + ".csv"), Now - file.age);
    }
    const Synthesis synthesis = RunSynthesis({share.string(), (root / "rapport").string(), Now});
    // With the lookups below by distinct names, an equal count rules out any extra computer.
    ASSERT_EQ(synthesis.computers.size(), std::size(cases));
    for (const auto& file : cases) {
        const auto found = std::find_if(synthesis.computers.begin(), synthesis.computers.end(),
                                        [&](const Computer& computer) { return computer.name == file.name; });
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(found, synthesis.computers.end()) << file.name;
        EXPECT_EQ(found->state, file.state) << file.name;
    }
}

TEST(SystemReasons, SayTheCauseInWordsThenTheNumber)
{
    // The errno numbers are built from the constants, as they may differ between systems. Codes 39
    // and 112 share their words, so the number is what tells them apart; 12345 and 9999 show the
    // general wording.
    const struct {
        std::string reason, expected;
    } cases[] = {
        {messages::SystemReason(ENOSPC), "disque plein (errno " + std::to_string(ENOSPC) + ")"},
        {messages::SystemReason(EROFS), "lecture seule (errno " + std::to_string(EROFS) + ")"},
        {messages::SystemReason(EBUSY), "fichier utilisé par un autre programme (errno " + std::to_string(EBUSY) + ")"},
        {messages::SystemReason(EACCES), "accès refusé (errno " + std::to_string(EACCES) + ")"},
        {messages::SystemReason(ENAMETOOLONG), "chemin trop long (errno " + std::to_string(ENAMETOOLONG) + ")"},
        {messages::SystemReason(ENOENT), "introuvable (errno " + std::to_string(ENOENT) + ")"},
        {messages::SystemReason(12345), "erreur système (errno 12345)"},
        {messages::WindowsReason(32), "fichier utilisé par un autre programme (erreur Windows 32)"},
        {messages::WindowsReason(5), "accès refusé (erreur Windows 5)"},
        {messages::WindowsReason(112), "disque plein (erreur Windows 112)"},
        {messages::WindowsReason(39), "disque plein (erreur Windows 39)"},
        {messages::WindowsReason(19), "lecture seule (erreur Windows 19)"},
        {messages::WindowsReason(206), "chemin trop long (erreur Windows 206)"},
        {messages::WindowsReason(53), "chemin réseau introuvable (erreur Windows 53)"},
        {messages::WindowsReason(9999), "erreur système (erreur Windows 9999)"},
    };
    for (const auto& [reason, expected] : cases)
        EXPECT_EQ(reason, expected);
}

}  // namespace
}  // namespace synthese
