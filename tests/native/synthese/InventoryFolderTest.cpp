// Which files of the share's folder are inventories, and the order of their computers.
#include "synthese/messages/Messages.h"
#include "synthese/model/NameOrder.h"
#include "synthese/share/InventoryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace synthese {
namespace {

bool NoMemory(const std::string&)
{
    return false;
}

TEST(NameLess, ComparesAsciiLettersWithoutCaseThenBytes)
{
    std::vector<std::string> names = {"pc-b", "PC-A", "Pc-a", "PC-10", "PC-9", "", "pc_c", "PC-B"};
    std::sort(names.begin(), names.end(), NameLess);
    const std::vector<std::string> expected = {"", "PC-10", "PC-9", "PC-A", "Pc-a", "PC-B", "pc-b", "pc_c"};
    EXPECT_EQ(names, expected);
}

TEST(InventoryNames, AreCsvFilesInAnyCaseButNotExportsInFlight)
{
    const std::pair<std::string, bool> cases[] = {
        {"PC-01.csv", true},   {"PC-01.CSV", true}, {"pc.Csv", true},      {".csv", true},
        {"PC-01.csv.tmp", false}, {"PC-01.txt", false}, {"csv", false}, {"PC-01csv", false},
        {"PC-01.csv ", false},
    };
    for (const auto& [name, inventory] : cases)
        EXPECT_EQ(IsInventoryName(name), inventory) << name;
    EXPECT_EQ(ComputerName("PC-01.CSV"), "PC-01");
    EXPECT_EQ(ComputerName(".csv"), "");
}

const std::string NoReason;

TEST(SelectInventories, PassesOverDirectoriesAndOrdersByComputer)
{
    using folder::Kind;
    const std::vector<folder::Entry> entries = {
        {"b.csv", Kind::File, 1}, {"y.csv", Kind::Directory, 2}, {"A.CSV", Kind::File, 3},
        {"c.csv.tmp", Kind::File, 4}, {"f.csv", Kind::Special, 5}, {"notes.txt", Kind::File, 6},
    };
    std::vector<std::string> names;
    for (const auto& entry : SelectInventories(entries, 0, NoMemory).inventories)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.CSV", "b.csv", "f.csv"}));
}

// Two files that name one computer (a share that keeps case): the one the
// memory follows stays read, whatever the other's date; else the newest, a
// date in the future counting as the run's time. A folder in a computer's
// file's place is named.
TEST(SelectInventories, OfTwoFilesOfOneComputerTakesTheFollowedOneOrTheNewestAsTheRunDatesIt)
{
    using folder::Kind;
    constexpr std::int64_t Now = 1781524800, Hour = 3600, Year2100 = 4102444800;
    const auto followedIs = [](std::string name) {
        return [name](const std::string& computer) { return computer == name; };
    };
    const struct {
        std::vector<folder::Entry> entries;
        Followed followed;
        std::string kept, passedOver, reason;
    } cases[] = {
        {{{"PC-COMPTA.csv", Kind::File, Now - Hour}, {"pc-compta.csv", Kind::File, Year2100}}, followedIs("PC-COMPTA"),
         "PC-COMPTA.csv", "pc-compta.csv", messages::SameComputerFollowed("PC-COMPTA.csv")},
        {{{"pc-compta.csv", Kind::File, Now}, {"PC-COMPTA.csv", Kind::File, Now - 300 * Hour}}, followedIs("PC-COMPTA"),
         "PC-COMPTA.csv", "pc-compta.csv", messages::SameComputerFollowed("PC-COMPTA.csv")},
        // No memory: a date in 2100 is the run's time, older than an inventory of a clock two hours ahead.
        {{{"pc-compta.csv", Kind::File, Year2100}, {"PC-COMPTA.csv", Kind::File, Now + 2 * Hour}}, NoMemory,
         "PC-COMPTA.csv", "pc-compta.csv", messages::SameComputerAs("PC-COMPTA.csv")},
        {{{"pc-compta.csv", Kind::File, Now - Hour}, {"PC-COMPTA.csv", Kind::File, Now - 2 * Hour}}, NoMemory,
         "pc-compta.csv", "PC-COMPTA.csv", messages::SameComputerAs("pc-compta.csv")},
        {{{"PC-COMPTA.csv", Kind::File, Now - Hour}, {"pc-compta.csv", Kind::Directory, Now}}, NoMemory,
         "PC-COMPTA.csv", "pc-compta.csv", messages::FolderNamedLikeAnInventory},
    };
    for (const auto& c : cases) {
        const FolderSelection selection = SelectInventories(c.entries, Now, c.followed);
        ASSERT_EQ(selection.inventories.size(), 1u) << c.kept;
        EXPECT_EQ(selection.inventories[0].name, c.kept);
        ASSERT_EQ(selection.passedOver.size(), 1u) << c.kept;
        EXPECT_EQ(selection.passedOver[0].fileName, c.passedOver);
        EXPECT_EQ(selection.passedOver[0].reason, c.reason);
    }
    // Only a folder named as a computer's file is: others pass silently.
    const FolderSelection folders = SelectInventories(
        {{"PC-B.csv", Kind::Directory, Now}, {"archives", Kind::Directory, Now}, {"~$PC-B.csv", Kind::Directory, Now}}, Now,
        NoMemory);
    EXPECT_TRUE(folders.inventories.empty());
    ASSERT_EQ(folders.passedOver.size(), 1u);
    EXPECT_EQ(folders.passedOver[0].fileName, "PC-B.csv");
}

// Files named like an inventory that no computer can have written: listed apart with
// their reason; exports in flight of any kind ("*.tmp") and other files are passed
// over without a word.
TEST(SelectInventories, ListsApartWhatCannotBeAComputersFile)
{
    const struct {
        const char* name;
        const std::string* reason;  // nothing: an inventory; NoReason: silently passed over
    } cases[] = {
        {"PC-01.csv", nullptr},
        {"PC_02.csv", nullptr},
        {"PC-ÉTÉ.csv", nullptr},  // accented: a computer name may hold it
        {"PC-A - Copie de travail.csv", &messages::NotAComputerName},
        {".csv", &messages::NoComputerName},
        {".CSV", &messages::NoComputerName},
        {"~$PC-A.csv", &messages::OfficeLockFile},
        {"PC-A - Copie.csv", &messages::ExplorerCopy},
        {"PC-A - copie (2).CSV", &messages::ExplorerCopy},
        {"PC-A - Copie (12).csv", &messages::ExplorerCopy},
        {"PC A.csv", &messages::NotAComputerName},
        {" PC-A.csv", &messages::NotAComputerName},
        {"PC:A.csv", &messages::NotAComputerName},
        {"PC\\A.csv", &messages::NotAComputerName},
        {"PC*A.csv", &messages::NotAComputerName},
        {"PC?A.csv", &messages::NotAComputerName},
        {"PC\"A.csv", &messages::NotAComputerName},
        {"PC<A>.csv", &messages::NotAComputerName},
        {"PC|A.csv", &messages::NotAComputerName},
        {"PC\tA.csv", &messages::HiddenCharacterInName},
        {"PC\x01.csv", &messages::HiddenCharacterInName},
        {"PC\x7F.csv", &messages::HiddenCharacterInName},
        {"PC-\x1B[2J.csv", &messages::HiddenCharacterInName},       // clears a terminal
        {"PC-A\nsynthese: faux.csv", &messages::HiddenCharacterInName},  // forges a log line
        {"PC-\xC2\x85.csv", &messages::HiddenCharacterInName},      // C1: a line end
        {"PC-\xC2\x9B" "2J.csv", &messages::HiddenCharacterInName},  // C1: a terminal's escape
        {"PC-\u202E" "ATPMOC.csv", &messages::HiddenCharacterInName},  // shows as PC-COMPTA
        {"PC-\u200E" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u200F" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u202A" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u2066" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u2069" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u200B" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u200D" "A.csv", &messages::HiddenCharacterInName},
        {"PC-\u2060" "A.csv", &messages::HiddenCharacterInName},
        {"\uFEFF" "PC-A.csv", &messages::HiddenCharacterInName},
        {"PC-\u2028" "A.csv", &messages::HiddenCharacterInName},  // a line separator
        {"PC-\u00AD" "A.csv", &messages::HiddenCharacterInName},  // a soft hyphen
        {"PC-\u3164" "A.csv", &messages::HiddenCharacterInName},  // a filler
        {"PC-\u2064" "A.csv", &messages::HiddenCharacterInName},  // an invisible operator
        {"PC-A\U000E0041.csv", &messages::HiddenCharacterInName},  // a tag
        {"PC-\u2010" "B.csv", nullptr},  // a hyphen, seen as one
        {"PC-\u00A0" "B.csv", nullptr},  // a no-break space: seen, Windows takes it
        {"PC-\u2070" "C.csv", nullptr},  // beside the invisible ones, but seen
        {"PC-A.csv.tmp", &NoReason},
        {"PC-A.csv.1a2b3c.tmp", &NoReason},
        {"PC-A.TMP", &NoReason},
        {"~$PC-A.tmp", &NoReason},
    };
    std::vector<folder::Entry> entries;
    std::vector<std::string> kept;
    std::vector<std::pair<std::string, std::string>> passedOver;
    for (const auto& [name, reason] : cases) {
        entries.push_back({name, folder::Kind::File, 0});
        if (!reason)
            kept.push_back(name);
        else if (reason != &NoReason)
            passedOver.emplace_back(name, *reason);
    }
    const FolderSelection selection = SelectInventories(entries, 0, NoMemory);
    std::vector<std::string> keptNames;
    for (const auto& entry : selection.inventories)
        keptNames.push_back(entry.name);
    std::vector<std::pair<std::string, std::string>> passedOverNames;
    for (const auto& file : selection.passedOver)
        passedOverNames.emplace_back(file.fileName, file.reason);
    std::sort(keptNames.begin(), keptNames.end());
    std::sort(kept.begin(), kept.end());
    std::sort(passedOverNames.begin(), passedOverNames.end());
    std::sort(passedOver.begin(), passedOver.end());
    EXPECT_EQ(keptNames, kept);
    EXPECT_EQ(passedOverNames, passedOver);
}

}  // namespace
}  // namespace synthese
