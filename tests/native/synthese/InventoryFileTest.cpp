// Opening and reading one inventory of the share as an attacker with write
// access to it would leave it: what was listed a file may be a pipe or a link
// by the time it is opened, as large as the disk allows, or written meanwhile.
#include "synthese/share/InventoryReader.h"
#include "synthese/system/InputFile.h"
#include "TemporaryFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;
using test::WriteFile;

constexpr std::uint64_t Limit = 1 << 20;

class InventoryFileTest : public test::TemporaryFolder {
protected:
    // The entry as the listing saw it: a regular file, whatever stands there now.
    folder::Entry Listed(const std::string& name) { return {name, folder::Kind::File, 0, {}, {}}; }

    // Opens the entry as the run does, or gives why it was refused. An open
    // that waits is a failure, ended by a writer coming to the pipe.
    std::string OpenRefusal(const std::string& name)
    {
        const folder::OpenedFolder folder(share.string());
        auto opening = std::async(std::launch::async, [&]() -> std::string {
            try {
                InventoryFile file(folder, Listed(name), Limit);
                return "";
            } catch (const UnreadableInventory& refused) {
                return refused.Message();
            }
        });
        if (opening.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << name << ": the open waits";
            const int writer = open((share / name).c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        return opening.get();
    }
};

// Each put in place of a file listed as one: never opened as a file, never
// waited for, never followed.
TEST_F(InventoryFileTest, OpensARegularFileAndNothingElse)
{
    WriteFile(share / "PC-A.csv", ";\r\nTableur;x\r\n");
    WriteFile(root / "dehors.csv", ";\r\nSecret;x\r\n");
    ASSERT_EQ(mkfifo((share / "TUBE.csv").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", share / "ZERO.csv");
    fs::create_symlink(root / "dehors.csv", share / "DEHORS.csv");
    fs::create_symlink("PC-A.csv", share / "VOISIN.csv");
    fs::create_directory(share / "DOSSIER.csv");
    const struct {
        const char* name;
        std::string refusal;
    } cases[] = {
        {"PC-A.csv", ""},
        {"TUBE.csv", "ce n'est pas un fichier ordinaire"},
        {"ZERO.csv", "lien symbolique"},
        {"DEHORS.csv", "lien symbolique"},
        {"VOISIN.csv", "lien symbolique"},
        {"DOSSIER.csv", "ce n'est pas un fichier ordinaire"},
        {"PARTI.csv", "ouverture impossible : introuvable (errno 2)"},
    };
    for (const auto& [name, refusal] : cases)
        EXPECT_EQ(OpenRefusal(name), refusal) << name;
}

std::string ReadAll(ByteSource& source, std::size_t step)
{
    std::string bytes(step, '\0'), all;
    while (const std::size_t count = source.Read(bytes.data(), step))
        all.append(bytes, 0, count);
    return all;
}

// Larger than the limit: refused from its size alone, a sparse file of 2 GiB
// included, which is never read; at the limit, read whole.
TEST_F(InventoryFileTest, RefusesAFileLargerThanTheLimitWithoutReadingIt)
{
    const folder::OpenedFolder folder(share.string());
    const std::string atLimit = ";\r\n" + std::string(Limit - 3, 'a');
    WriteFile(share / "LIMITE.csv", atLimit);
    WriteFile(share / "PLUS.csv", atLimit + "b");
    WriteFile(share / "CREUX.csv", ";\r\n");
    ASSERT_EQ(truncate((share / "CREUX.csv").c_str(), 2LL << 30), 0);

    InventoryFile fits(folder, Listed("LIMITE.csv"), Limit);
    EXPECT_EQ(fits.ExpectedSize(), Limit);
    EXPECT_TRUE(ReadAll(fits, 1 << 16) == atLimit);
    const struct {
        const char* name;
        std::string refusal;
    } cases[] = {
        {"PLUS.csv", "fichier de 1,1 Mio, plus que la limite de 1 Mio (--taille-max)"},
        {"CREUX.csv", "fichier de 2048,0 Mio, plus que la limite de 1 Mio (--taille-max)"},
    };
    for (const auto& [name, refusal] : cases) {
        try {
            InventoryFile file(folder, Listed(name), Limit);
            ADD_FAILURE() << name << " opened";
        } catch (const UnreadableInventory& refused) {
            EXPECT_EQ(refused.Message(), refusal) << name;
        }
    }
}

// Written while it is read: cut, grown, or rewritten to the same size. The
// bytes read are then of no one version, and the end says so.
TEST_F(InventoryFileTest, TellsAFileThatMovedWhileItWasRead)
{
    const folder::OpenedFolder folder(share.string());
    const std::string text = ";\r\n" + std::string(100000, 'a') + ";b\r\n";
    const fs::path path = share / "PC-A.csv";
    const auto later = [&] {
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        const timespec times[2] = {status.st_mtim, {status.st_mtim.tv_sec + 1, status.st_mtim.tv_nsec}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"cut", [&] { ASSERT_EQ(truncate(path.c_str(), 1000), 0); }},
        {"grown", [&] { std::ofstream(path, std::ios::app) << "Tableur;x\r\n"; }},
        {"rewritten, same size", [&] { std::ofstream(path, std::ios::in | std::ios::out) << ";\r\nB"; later(); }},
        {"untouched", [] {}},
    };
    for (const auto& [what, change] : cases) {
        WriteFile(path, text);
        InventoryFile file(folder, Listed("PC-A.csv"), Limit);
        std::string start(4096, '\0');
        ASSERT_EQ(file.Read(start.data(), start.size()), start.size()) << what;
        change();
        try {
            const std::string rest = ReadAll(file, 4096);
            EXPECT_EQ(std::string(what), "untouched") << what << ": taken as one version";
            EXPECT_TRUE(start + rest == text) << what;
        } catch (const InventoryChanged& changed) {
            EXPECT_NE(std::string(what), "untouched");
            EXPECT_EQ(changed.Message(), "modifié pendant la lecture") << what;
        }
    }
}

TEST(ReadSteadily, ReadsOnceMoreAFileThatMovedThenGivesUp)
{
    const struct {
        int movingReads;
        int expectedAttempts;
        bool unreadable;
    } cases[] = {{0, 1, false}, {1, 2, false}, {2, 2, true}, {5, 2, true}};
    for (const auto& [movingReads, expectedAttempts, unreadable] : cases) {
        int attempts = 0;
        std::string reason;
        try {
            ReadSteadily([&] {
                if (++attempts <= movingReads)
                    throw InventoryChanged();
            });
        } catch (const UnreadableInventory& failure) {
            reason = failure.Message();
        }
        EXPECT_EQ(attempts, expectedAttempts) << movingReads;
        EXPECT_EQ(reason, unreadable ? "modifié pendant la lecture" : "") << movingReads;
    }
}

}  // namespace
}  // namespace synthese
