// Every name and text, in any script, from the share to the report: how a
// file's encoding is decided, why a file that is no 8-bit text is refused,
// the order of names, and a whole run over names in several scripts.
#include "ReaderHarness.h"
#include "TemporaryFolder.h"
#include "WholeFiles.h"
#include "common/text/Fold.h"
#include "common/text/Utf8.h"
#include "synthese/Run.h"
#include "synthese/model/NameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <map>
#include <sstream>
#include <vector>

namespace synthese {
namespace {

namespace fs = std::filesystem;

TEST(Utf8, AcceptsOnlyWellFormedSequences)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"ASCII;x", true},
        {"Éditeur Ωμέγα Москва Łódź €", true},
        {"\xF0\x9F\x93\x84", true},        // four bytes
        {"\xEF\xBF\xBF", true},            // U+FFFF
        {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF, the last
        {"\xC9", false},                   // a cp1252 É
        {"caf\xE9", false},
        {"\xC3", false},                   // cut short
        {"\xE2\x82", false},
        {"\x80", false},                   // a stray continuation
        {"\xC0\x80", false},               // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", false},       // past U+10FFFF
        {"\xC3\xA9\xFF", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(text::IsUtf8(text), valid) << text;
}

using test::Lines;
using test::ReadInventory;

TEST(InventoryReader, DecidesEachFilesEncodingFromTheWholeFile)
{
    const struct {
        std::string text;
        Lines expected;
    } cases[] = {
        {";\r\nCaf\xE9;u\r\n", {"2:Café;u"}},                              // cp1252
        {";\r\nCaf\xE9\r\nX;u\r\n", {"2!Café", "3:X;u"}},                 // a line without ';' decides too
        {";\r\n\x80 \x9C\x85;u\r\n", {"2:€ œ…;u"}},
        {";\r\nCafé;u\r\nΩmega;v\r\n", {"2:Café;u", "3:Ωmega;v"}},         // UTF-8
        {";\r\nA;u\r\n", {"2:A;u"}},                                         // ASCII is both
        // Well-formed UTF-8 until the last line: the whole file is cp1252.
        {";\r\nCafé;u\r\nB;v\r\nD\xE9mo;w", {"2:CafÃ©;u", "3:B;v", "4:Démo;w"}},
        {";\r\nA;\xC3\r\n", {"2:A;Ã"}},                                      // a sequence cut short
        // An editor's UTF-8 byte-order mark: the file says it is UTF-8.
        {"\xEF\xBB\xBF;\r\nCafé;u\r\n", {"2:Café;u"}},
        {"\xEF\xBB\xBF;\r\nA;u\r\n", {"2:A;u"}},
        {"\xEF\xBB\xBF;\r\nA;u\r\nCaf\xE9;v\r\n",
         {"illisible: marque UTF-8 en tête mais la ligne 3 n'est pas en UTF-8"}},
        {"\xEF\xBB\xBFPoste;Programme\r\n", {"illisible: la première ligne n'est pas « ; »"}},
        {"\xEF\xBB\xBF", {"illisible: la première ligne n'est pas « ; »"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ReadInventory(text), expected) << text;
        EXPECT_EQ(ReadInventory(text, 3), expected) << text << " (read 3 bytes at a time)";
    }
}

// What an editor or a shell makes of an inventory it saves again.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string out;
    for (const char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

TEST(InventoryReader, NamesTheCauseOfAFileThatIsNoEightBitText)
{
    const std::string body = ";\r\nEditeur;u.exe\r\n";
    const std::string utf16 = "illisible: texte en UTF-16 (";
    const std::string tail = ") : un inventaire est en texte sur 8 bits";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"\xFF\xFE" + Utf16(body, false), utf16 + "marque FF FE en tête" + tail},
        {"\xFE\xFF" + Utf16(body, true), utf16 + "marque FE FF en tête" + tail},
        {Utf16(body, false), utf16 + "sans marque en tête" + tail},
        {Utf16(body, true), utf16 + "sans marque en tête" + tail},
        {";\rEditeur;u.exe\rB;b\r", "illisible: lignes terminées par CR seul, sans LF"},
        {";\r\r\n", "illisible: la première ligne n'est pas « ; »"},
        {std::string(";\r\nA;a\r\nB;\0b\r\n", 14), "illisible: octet nul à la ligne 3"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_EQ(ReadInventory(text), Lines{reason}) << text;
        EXPECT_EQ(ReadInventory(text, 3), Lines{reason}) << text << " (read 3 bytes at a time)";
    }
}

TEST(NameLess, OrdersAsAFrenchReaderDoesAccentsAndCaseFoldedFirst)
{
    // Expected order written out by hand: letters without accent or case,
    // then the exact text where that leaves a tie.
    const std::vector<std::string> expected = {
        "3D Studio", "Adobe", "Ärger", "Cæsar", "Caf", "Café", "CAFE 2", "cafe 2", "Ébène", "écran",
        "Eole", "Łódź", "Lodz 2", "Oeuvre", "Œuvres", "PC-Réception", "PC-RECEPTION-2", "Straße", "Strasse 2",
        "Zeta", "Zêta 2", "Αλφα", "άλφα 2", "Ωmega", "ωmega 2", "Ёлка", "Елка 2", "Йод", "Москва", "москва 2",
    };
    std::vector<std::string> names = expected;
    std::reverse(names.begin(), names.end());
    std::stable_sort(names.begin(), names.end(), NameLess);
    EXPECT_EQ(names, expected);
    // Alike once folded: the exact text decides, so the order stays total.
    EXPECT_TRUE(NameLess("ECOLE", "École"));
    EXPECT_FALSE(NameLess("École", "ECOLE"));
    EXPECT_TRUE(NameLess("Ecole", "ecole"));
    EXPECT_FALSE(NameLess("école", "école"));
}

// Windows compares computer names without regard to case, but an accent makes another letter.
TEST(CaseFolded, LowersEveryScriptsCapitalsAndKeepsAccents)
{
    const struct {
        const char* name;
        const char* folded;
    } cases[] = {
        {"PC-COMPTA", "pc-compta"}, {"PC-ÉTÉ", "pc-été"}, {"PC-E", "pc-e"}, {"ŁÓDŹ-Ÿ", "łódź-ÿ"},
        {"ΩMEGA-Σ", "ωmega-σ"}, {"МОСКВА-Ё", "москва-ё"}, {"×÷ß", "×÷ß"}, {"caf\xC3", "caf\xC3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::CaseFolded(c.name), c.folded) << c.name;
    EXPECT_NE(text::CaseFolded("PC-É"), text::CaseFolded("PC-E"));
}

using test::ReadFile;
using test::WriteFile;

using NamesInEveryScript = test::TemporaryFolder;

TEST_F(NamesInEveryScript, ReachTheReportWholeAndOneProgramCountsOnce)
{
    // Names a Linux file server stores in UTF-8, and one stored as cp1252 bytes.
    WriteFile(share / "PC-RÉCEPTION.csv", ";\r\nÉditeur Ωμέγα;u.exe\r\nMoteur;m.exe\r\n");  // a PC in UTF-8
    WriteFile(share / "PC-Ωmega.csv", ";\r\n\xC9" "diteur \xA7;u.exe\r\n");             // in cp1252
    WriteFile(share / "PC-Łódź.csv", ";\r\nÉditeur Ωμέγα;u.exe\r\n");
    WriteFile(share / "PC-Москва.csv", ";\r\nÉditeur §;u.exe\r\n");
    WriteFile(share / "PC-\xC9TUDE.csv", ";\r\n\xC9" "diteur \xA7;u.exe\r\n");
    WriteFile(share / "PC-ZED.csv", "\xFF\xFE" + Utf16(";\r\nA;a\r\n", false));
    const Synthesis synthesis = RunSynthesis({share.string(), report.string(), std::time(nullptr)});

    std::map<std::string, std::size_t> programs;
    for (const Program& program : synthesis.programs)
        programs[program.name] = program.computers.size();
    EXPECT_EQ(programs, (std::map<std::string, std::size_t>{{"Éditeur Ωμέγα", 2}, {"Éditeur §", 3}, {"Moteur", 1}}));

    const std::string computers = ReadFile(report / "postes.csv");
    EXPECT_EQ(computers.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::istringstream in(computers.substr(3));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << computers;
    EXPECT_EQ(lines[0], "Poste;Date de l'inventaire;Programmes;État;Détail;Jours sans inventaire\r");
    const std::vector<std::string> names = {"PC-ÉTUDE", "PC-Łódź", "PC-RÉCEPTION", "PC-ZED", "PC-Ωmega", "PC-Москва"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[i + 1].substr(0, names[i].size() + 1), names[i] + ";") << i;
    EXPECT_NE(lines[4].find(";0;illisible;texte en UTF-16 (marque FF FE en tête)"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[3].substr(lines[3].size() - 12), ";à jour;;0\r") << lines[3];

    const std::string inventory = ReadFile(report / "inventaire.csv");
    EXPECT_EQ(inventory.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(inventory.find("\r\nPC-Ωmega;Éditeur §;u.exe;"), std::string::npos);
    EXPECT_TRUE(text::IsUtf8(inventory));
    EXPECT_EQ(ReadFile(report / "programmes.csv"),
              "\xEF\xBB\xBFProgramme;Postes\r\nÉditeur §;3\r\nÉditeur Ωμέγα;2\r\nMoteur;1\r\n");
    const std::string page = ReadFile(report / "synthese.html");
    EXPECT_TRUE(text::IsUtf8(page));
    EXPECT_NE(page.find("\n[\"PC-Москва\","), std::string::npos);  // the computer's name in the page's data
}

// Percentages in the chart: rounded, and over the computers whose inventory was read.
TEST_F(NamesInEveryScript, ChartSharesAreRoundedAndCountOnlyReadInventories)
{
    WriteFile(share / "A.csv", ";\r\nRare;r\r\nCommun;c\r\n");
    for (const char* name : {"B.csv", "C.csv", "D.csv", "E.csv", "F.csv"})
        WriteFile(share / name, ";\r\nCommun;c\r\n");
    WriteFile(share / "G.csv", "illisible");
    WriteFile(share / "H.csv", "illisible");
    RunSynthesis({share.string(), report.string(), 1781524800});
    const std::string page = ReadFile(report / "synthese.html");
    EXPECT_NE(page.find(">6 (100\u00A0%)</text>"), std::string::npos);
    EXPECT_NE(page.find(">1 (17\u00A0%)</text>"), std::string::npos);  // 1 of 6: 16.7
}

// Synthese's own texts are UTF-8 like the rest: a French text written as
// cp1252 byte escapes ("\xE9") would reach the report as a broken character.
TEST(SyntheseSources, WriteTheirTextsInUtf8)
{
    // Bytes, not text: the cp1252 table, and the byte-order marks the reader knows.
    const std::vector<std::string> bytesOnPurpose = {"common/text/Cp1252.cpp", "synthese/share/InventoryReader.cpp"};
    const fs::path project = fs::path(SYNTHESE_SOURCE_DIR).parent_path();
    std::vector<std::string> offending;
    for (const char* room : {"synthese", "common"})
        for (const auto& entry : fs::recursive_directory_iterator(project / room)) {
            const std::string relative = fs::relative(entry.path(), project).generic_string();
            const std::string extension = entry.path().extension().string();
            if ((extension != ".cpp" && extension != ".h") ||
                std::find(bytesOnPurpose.begin(), bytesOnPurpose.end(), relative) != bytesOnPurpose.end())
                continue;
            const std::string text = ReadFile(entry.path());
            if (!text::IsUtf8(text))
                offending.push_back(relative + " (not UTF-8)");
            for (std::size_t at = text.find("\\x"); at != std::string::npos; at = text.find("\\x", at + 1))
                if (at + 2 < text.size() && std::string_view("89ABCDEFabcdef").find(text[at + 2]) != std::string::npos)
                    offending.push_back(relative + ": " + text.substr(at, 4));
        }
    EXPECT_EQ(offending, std::vector<std::string>{});
}

}  // namespace
}  // namespace synthese
