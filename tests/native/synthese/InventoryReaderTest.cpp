// How Synthese reads one inventory: its checks, and the split of a line.
#include "ReaderHarness.h"
#include "synthese/share/LineSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace synthese {
namespace {

using test::Lines;
using test::ReadInventory;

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
        EXPECT_EQ(ReadInventory(text), expected) << text;
        EXPECT_EQ(ReadInventory(text, 3), expected) << text << " (read 3 bytes at a time)";
    }
}

TEST(InventoryReader, TakesALineLongerThanAnyReadWhole)
{
    const std::string name(10 << 20, 'n');
    const Lines lines = ReadInventory(";\r\nA;a\r\n" + name + ";u\r\nB;b\r\n", 100000);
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

}  // namespace
}  // namespace synthese
