// Listing a folder as the share's is listed: every entry, with its kind, its
// date and its name as Synthese shows it, however many there are.
#include "synthese/system/Folder.h"
#include "synthese/system/FolderIdentity.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>

namespace synthese {
namespace {

using FolderList = test::TemporaryFolder;

// Enough entries to be looked at on several threads, some of each kind.
TEST_F(FolderList, DescribesEveryEntryOfALargeFolder)
{
    constexpr int files = 5000;
    const auto dated = [](const std::string& path, long seconds) {
        const timeval times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
    };
    for (int i = 0; i < files; ++i) {
        const std::string path = (share / ("PC-" + std::to_string(10000 + i) + ".csv")).string();
        std::ofstream(path) << ";\r\n";
        dated(path, 1700000000L + i);
    }
    for (const int i : {0, 2047, 2048, 4999}) {
        const std::string path = (share / ("dossier-" + std::to_string(i))).string();
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        dated(path, 1600000000L + i);
    }
    const std::string cp1252 = (share / "caf\xE9.csv").string();  // a name from a Windows-1252 client
    std::ofstream(cp1252) << ";\r\n";
    dated(cp1252, 1650000000L);

    std::vector<folder::Entry> entries = folder::List(share.string());
    std::sort(entries.begin(), entries.end(),
              [](const folder::Entry& a, const folder::Entry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), files + 4u + 1u);
    for (int i = 0; i < files; ++i) {
        const folder::Entry& entry = entries[i];
        ASSERT_EQ(entry.name, "PC-" + std::to_string(10000 + i) + ".csv");
        ASSERT_EQ(entry.kind, folder::Kind::File) << entry.name;
        ASSERT_EQ(entry.modified, 1700000000L + i) << entry.name;
        ASSERT_EQ(entry.stored, "") << entry.name;
    }
    EXPECT_EQ(entries[files].name, "caf\xC3\xA9.csv");
    EXPECT_EQ(entries[files].stored, "caf\xE9.csv");
    EXPECT_EQ(entries[files].modified, 1650000000L);
    const std::string directories[] = {"dossier-0", "dossier-2047", "dossier-2048", "dossier-4999"};
    const long dates[] = {1600000000L, 1600002047L, 1600002048L, 1600004999L};
    for (int k = 0; k < 4; ++k) {
        const folder::Entry& entry = entries[files + 1 + k];
        EXPECT_EQ(entry.name, directories[k]);
        EXPECT_EQ(entry.kind, folder::Kind::Directory) << entry.name;
        EXPECT_EQ(entry.modified, dates[k]) << entry.name;
    }
}

// A folder is known by its device and inode, whichever path names it; a path
// not there yet is known by the folders it would be in.
TEST_F(FolderList, KnowsAFolderByWhatItIsWhateverPathNamesIt)
{
    std::filesystem::create_directories(share / "a" / "b");
    std::filesystem::create_symlink(share / "a", root / "lien");
    const auto identity = [](const std::filesystem::path& path) {
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        return folder::Identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    };
    // From the folder out to "/", however many folders that is.
    std::vector<folder::Identity> lineage;
    for (auto path = share / "a" / "b"; ; path = path.parent_path()) {
        lineage.push_back(identity(path));
        if (path == path.root_path())
            break;
    }
    const struct {
        std::filesystem::path path;
        bool exists;
        std::size_t from;  // the lineage from this folder on
    } cases[] = {
        {share / "a" / "b", true, 0},
        {share.string() + "/a/b/", true, 0},
        {root / "lien" / "b", true, 0},
        {root / "lien" / "b" / "nouveau" / "rapport", false, 0},
        {root / "lien", true, 1},
        {share / "a" / "b" / ".." / "..", true, 2},
    };
    for (const auto& c : cases) {
        const folder::Lineage found = folder::LineageOf(c.path.string());
        EXPECT_EQ(found.folderExists, c.exists) << c.path;
        EXPECT_EQ(found.identities, std::vector<folder::Identity>(lineage.begin() + c.from, lineage.end())) << c.path;
    }
}

}  // namespace
}  // namespace synthese
