// How Synthese reads an inventory: its checks, the split of a line, the names it takes.
#include "synthese/messages/Messages.h"
#include "synthese/share/InventoryFolder.h"
#include "synthese/share/InventoryReader.h"
#include "synthese/share/LineSplit.h"
#include "synthese/model/NameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace synthese {
namespace {

// Hands out its text a few bytes at a time, so that lines straddle reads.
class TextSource : public ByteSource {
public:
    TextSource(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t count = std::min({size, step_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    std::string text_;
    std::size_t step_;
    std::size_t at_ = 0;
};

// The program lines the reader hands on ("3:A;a"), its lines without ';' ("3!A"),
// or the reason it gives up.
std::vector<std::string> Read(const std::string& text, std::size_t step = 1 << 20)
{
    // One reader for every case, as a reading thread keeps its buffers from file to file.
    static InventoryReader reader;
    TextSource source(text, step);
    std::vector<std::string> lines;
    try {
        reader.Read(
            source, [&](std::uint64_t number, std::string_view line) {
                lines.push_back(std::to_string(number) + ":" + std::string(line));
            },
            [&](std::uint64_t number, std::string_view line) {
                lines.push_back(std::to_string(number) + "!" + std::string(line));
            });
    } catch (const UnreadableInventory& failure) {
        return {"illisible: " + failure.Message()};
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(InventoryReader, ChecksEachFileAndHandsOnItsProgramLines)
{
    const struct {
        std::string text;
        Lines expected;
    } cases[] = {
        {";\r\nA;a\r\nB;b\r\n", {"2:A;a", "3:B;b"}},
        {";\nA;a\nB;b\n", {"2:A;a", "3:B;b"}},                     // bare LF
        {";\r\nA;a\r\nB;b", {"2:A;a", "3:B;b"}},                   // a last line with no end
        {";\r\nA;a\r\nB;b\r", {"2:A;a", "3:B;b"}},                 // nor its LF
        {";\r\n;\r\n", {}},                                        // the empty-table row is no program
        {";\r\n", {}},
        {";\r\n;x\r\nx;\r\n", {"2:;x", "3:x;"}},                   // one cell empty: still a program
        {";\r\nA\rB;a\r\n", {"2:A\rB;a"}},                         // a lone CR belongs to the text
        {"", {"illisible: fichier vide"}},
        {"\r\n;\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        {"Poste;Programme\r\nA;a\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        {";;\r\nA;a\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        {" ;\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        // A name or a command that holds a line break: its rest is told apart, the file is read.
        {";\r\nA;a\r\nsans separateur\r\n", {"2:A;a", "3!sans separateur"}},
        {";\r\nNom sur\r\ndeux lignes;u.exe\r\nB;b\r\n", {"2!Nom sur", "3:deux lignes;u.exe", "4:B;b"}},
        {";\r\nA;a\r\n\r\n", {"2:A;a", "3!"}},  // an empty line
        {";\r\nA;a\r\nB;b\r\nC", {"2:A;a", "3:B;b", "4!C"}},
        {";\r\nA\r\n", {"2!A"}},
        {"A\r\n;\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        {std::string(";\r\nA\r\nB\0\r\n", 11), {"illisible: octet nul à la ligne 3"}},
        {";\rA;a\rB\r", {"illisible: lignes terminées par CR seul, sans LF"}},
        {std::string(";\r\nA;a\r\nB\0;b\r\n", 14), {"illisible: octet nul à la ligne 3"}},
        {std::string("\x7F" "ELF\0\0\1;", 8), {"illisible: octet nul à la ligne 1"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Read(text), expected) << text;
        EXPECT_EQ(Read(text, 3), expected) << text << " (read 3 bytes at a time)";
    }
}

TEST(InventoryReader, TakesALineLongerThanAnyReadWhole)
{
    const std::string name(10 << 20, 'n');
    const Lines lines = Read(";\r\nA;a\r\n" + name + ";u\r\nB;b\r\n", 100000);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "3:" + name + ";u");
    EXPECT_EQ(lines[2], "4:B;b");
}

TEST(SplitLine, SplitsAtTheOnlySeparatorOrBeforeWhatReadsAsACommand)
{
    const struct {
        std::string line;
        std::string name;
        bool ambiguous;
    } cases[] = {
        {"Editeur;\"C:\\e\\u.exe\" /S", "Editeur", false},
        {";", "", false},
        {"Nom;", "Nom", false},
        {"A;b;c", "A;b", true},                                    // nothing reads as a command: the last
        {"A;b;\"C:\\x.exe\"", "A;b", true},
        {"A; b;\"C:\\x.exe\";c", "A; b", true},                    // the first that reads as one
        {"A;  \"x\";y", "A", true},                                // past blanks
        {"A;\t%SystemRoot%\\x.exe;y", "A", true},
        {"A;b;c:\\x.exe", "A;b", true},
        {"A;b;c:x.exe;d", "A;b;c:x.exe", true},
        {"A;1:\\x;d", "A;1:\\x", true},                            // a digit is no drive letter
        {"A;b;\\\\serveur\\x.exe", "A;b", true},
        {"A;\\x;b", "A;\\x", true},
        {"A;b;MsiExec.exe /X{1}", "A;b", true},
        {"A;b;MSIEXEC /x{1}", "A;b", true},
        {"A;b;msiexec", "A;b", true},
        {"A;b;msiexecs /x;c", "A;b;msiexecs /x", true},           // a longer word is none of them
        {"A;rundll32 x;b", "A", true},
        {"A;RegSvr32.exe /u x;b", "A", true},
        {"A;cmd /c x;b", "A", true},
        {"A;cmdline;b", "A;cmdline", true},
        {"A;PowerShell\t-f x;b", "A", true},
        {"A;wscript.exe x;b", "A", true},
        {"A;cscript x;b", "A", true},
        {"A;b;", "A;b", true},                                     // an empty command is no command
    };
    for (const auto& [line, name, ambiguous] : cases) {
        const Split split = SplitLine(line);
        EXPECT_EQ(line.substr(0, split.at), name) << line;
        EXPECT_EQ(split.ambiguous, ambiguous) << line;
    }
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
    for (const auto& entry : SelectInventories(entries).inventories)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.CSV", "b.csv", "f.csv"}));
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
    const FolderSelection selection = SelectInventories(entries);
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
