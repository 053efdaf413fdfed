// Titles and versions: the split of a display name, the order of versions,
// and which computers are behind.
#include "synthese/model/Title.h"
#include "synthese/model/Titles.h"
#include "synthese/model/VersionOrder.h"
#include "synthese/report/TitleFiles.h"

#include <sstream>

#include <gtest/gtest.h>

namespace synthese {
namespace {

TEST(SplitTitle, TakesTheLastVersionWordFollowedOnlyByGroups)
{
    const struct {
        const char* name;
        const char* title;
        const char* version;
    } cases[] = {
        {"Archiveur 23.01 (x64)", "Archiveur (x64)", "23.01"},
        {"Lecteur PDF 2024.001", "Lecteur PDF", "2024.001"},
        {"Runtime C++ 2015-2022 (x64) - 14.38.33135", "Runtime C++ 2015-2022 (x64)", "14.38.33135"},
        {"Langage 3.12.1 (64-bit)", "Langage (64-bit)", "3.12.1"},
        {"Outil v2.3", "Outil", "v2.3"},
        {"Outil V2.3.1-beta", "Outil", "V2.3.1-beta"},
        {"Suite bureautique 2016", "Suite bureautique 2016", ""},
        {"7.1 Son d'ambiance", "7.1 Son d'ambiance", ""},
        {"Visionneuse PDF; edition 2026", "Visionneuse PDF; edition 2026", ""},
        // Several groups, a group within a group, an update's number.
        {"Pilote 5.2 (x64) (fr-FR)", "Pilote (x64) (fr-FR)", "5.2"},
        {"Mise a jour 1.2 (KB5034441) (a (b))", "Mise a jour (KB5034441) (a (b))", "1.2"},
        // Blanks tidied at the cut only; a '-' goes with the version, and only a lone one.
        {"Client  VPN   7.4  ", "Client  VPN", "7.4"},
        {"Client\tVPN\t7.4\t(x86)", "Client\tVPN (x86)", "7.4"},
        {"Agent -  3.9 (x64)", "Agent (x64)", "3.9"},
        {"Agent-3.9", "Agent-3.9", ""},
        {"Agent x- 3.9", "Agent x-", "3.9"},
        {"- 3.9", "-", "3.9"},
        // Not a version: the first word, no dot between digits, a word after it, a glued bracket.
        {"3.9", "3.9", ""},
        {"3.9 (x64)", "3.9 (x64)", ""},
        {"Outil 3.", "Outil 3.", ""},
        {"Outil .3", "Outil .3", ""},
        {"Outil 3.a", "Outil 3.a", ""},
        {"Outil v.3.1", "Outil v.3.1", ""},
        {"Outil 2.0 Pro", "Outil 2.0 Pro", ""},
        {"Outil 2.0(x64)", "Outil", "2.0(x64)"},
        {"Outil 2.0 x(64)", "Outil 2.0 x(64)", ""},
        {"Outil 2.0 (x64", "Outil 2.0 (x64", ""},
        {"Outil 2.0 x64)", "Outil 2.0 x64)", ""},
        // The last version word, not an earlier one.
        {"Outil 1.0 2.0", "Outil 1.0", "2.0"},
        {"", "", ""},
        {"   ", "   ", ""},
        {"Caf\xC3\xA9 3.1 (\xC3\xA9" "dition)", "Caf\xC3\xA9 (\xC3\xA9" "dition)", "3.1"},
    };
    for (const auto& c : cases) {
        const TitleAndVersion split = SplitTitle(c.name);
        EXPECT_EQ(split.title, c.title) << '"' << c.name << '"';
        EXPECT_EQ(split.version, c.version) << '"' << c.name << '"';
    }
}

TEST(VersionOrder, ComparesNumbersAsNumbersAndTextAsText)
{
    // Each one older than the next.
    const char* ascending[] = {
        "1.0-beta", "1", "1.0.1", "1.2", "1.10", "2", "2.0a", "2.0b", "2.1",
        "9.9", "14.4", "14.38", "14.38.33135", "2024.1", "99999999999999999999999.1", "100000000000000000000000.0",
    };
    for (std::size_t i = 0; i < std::size(ascending); ++i)
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(CompareVersions(ascending[i], ascending[j]), expected) << ascending[i] << " / " << ascending[j];
            EXPECT_EQ(VersionLess(ascending[i], ascending[j]), i < j) << ascending[i] << " / " << ascending[j];
        }

    const struct {
        const char* a;
        const char* b;
        int compare;  // CompareVersions(a, b)
        bool less;    // VersionLess(a, b)
    } cases[] = {
        {"2024.001", "2024.1", 0, true},  // the same numbers: one release, listed by text
        {"2024.1", "2024.001", 0, false},
        {"v2.3", "2.3", 0, false},        // 'v' is spelling
        {"v2.3", "V2.4", -1, true},
        {"02.3", "2.3", 0, true},
        {"3.10", "3.9", 1, false},
        {"14.38", "14.4", 1, false},
        {"1.0", "1.0", 0, false},
        {"", "1.0", -1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.compare) << c.a << " / " << c.b;
        EXPECT_EQ(VersionLess(c.a, c.b), c.less) << c.a << " / " << c.b;
    }
}

TEST(VersionOrder, ReadsVersionsAsPeopleWriteThem)
{
    // Each group is one release spelt several ways; every group is older than the next.
    const std::vector<std::vector<const char*>> ascending = {
        {"2.0.0.dev3", "2.dev3", "2.0-dev.3"},
        {"2.0a1", "2.0-alpha1", "2.0.0_a1", "2.0-ea1"},
        {"2.0alpha2"},
        {"2.0-beta"},  // a marker word needs no number
        {"2.0b5", "2.0~beta5", "2.0-beta.5"},
        {"2.0b10"},
        {"2.0c1", "2.0RC1", "2.0-pre1"},
        {"2.0-rc2", "2.0.0-preview2"},
        {"2", "2.0", "2.0.0", "v2.0.0.0"},  // missing parts are zeros
        {"2.0.0-1"},                    // other text: after the release, as before
        {"2.0a", "2.0.0a"},             // a lone letter without its number: a patch, not a pre-release
        {"2.0b"},
        {"2.0.1-rc1"},
        {"2.0.1"},
        {"121.0b5"},
        {"121.0"},
        {"121.0.1"},
    };
    for (std::size_t g = 0; g < ascending.size(); ++g)
        for (std::size_t h = 0; h < ascending.size(); ++h)
            for (const char* a : ascending[g])
                for (const char* b : ascending[h]) {
                    const int expected = g < h ? -1 : g > h ? 1 : 0;
                    EXPECT_EQ(CompareVersions(a, b), expected) << a << " / " << b;
                }

    const struct {
        const char* version;
        bool preRelease;
    } cases[] = {
        {"121.0b5", true}, {"5.1.0-rc1", true}, {"6.0-beta2", true}, {"3.2.0.dev3", true}, {"21-ea", true},
        {"1.0.0-rc.1", true}, {"4.0Beta3", true}, {"8.0-preview.7", true},
        {"121.0", false}, {"1.1.1a", false}, {"2.0-betamax", false}, {"2.0-hotfix1", false}, {"2.0-1", false},
        {"1.0-b", false}, {"7.0 beta", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPreRelease(c.version), c.preRelease) << c.version;
}

// computers: how many; programs: display name and the computers that list it.
Synthesis Made(std::uint32_t computers, std::vector<Program> programs)
{
    Synthesis synthesis;
    synthesis.computers.resize(computers);
    synthesis.programs = std::move(programs);
    GatherTitles(synthesis);
    return synthesis;
}

TEST(GatherTitles, CountsVersionsAndFindsTheComputersBehind)
{
    const Synthesis synthesis = Made(6, {
        {"Archiveur 22.01 (x64)", {0, 1, 2}},
        {"Editeur 3.2", {0, 1, 4}},
        {"Archiveur 23.01 (x64)", {2, 3}},
        {"Editeur 3.10", {2}},
        {"Editeur", {5}},               // no version: cannot be told behind
        {"Lecteur 2024.001", {0}},
        {"Lecteur 2024.1", {1}},        // the same release spelt otherwise: nobody behind
        {"Archiveur (x64) - 22.01", {4}},  // the same title and version, spelt otherwise
        {"Editeur 3.2 (x86)", {3}},     // another title
    });
    ASSERT_EQ(synthesis.titles.size(), 4u);

    const Title& archiver = synthesis.titles[0];
    EXPECT_EQ(archiver.name, "Archiveur (x64)");
    EXPECT_EQ(archiver.computers, 5u);
    ASSERT_EQ(archiver.versions.size(), 2u);
    EXPECT_EQ(archiver.versions[0].version, "23.01");
    EXPECT_EQ(archiver.versions[0].computers, 2u);
    EXPECT_EQ(archiver.versions[1].version, "22.01");
    EXPECT_EQ(archiver.versions[1].computers, 4u);
    EXPECT_EQ(archiver.versions[1].programs, (std::vector<std::uint32_t>{0, 7}));
    EXPECT_EQ(archiver.behind, (std::vector<Behind>{{0, 1}, {1, 1}, {4, 1}}));  // 2 has both: its highest counts

    const Title& editor = synthesis.titles[1];
    EXPECT_EQ(editor.name, "Editeur");
    EXPECT_EQ(editor.computers, 5u);
    ASSERT_EQ(editor.versions.size(), 3u);
    EXPECT_EQ(editor.versions[0].version, "3.10");
    EXPECT_EQ(editor.versions[1].version, "3.2");
    EXPECT_EQ(editor.versions[2].version, "");  // the one without a version comes last
    EXPECT_EQ(CountVersions(editor), 2u);
    EXPECT_EQ(editor.behind, (std::vector<Behind>{{0, 1}, {1, 1}, {4, 1}}));

    const Title& reader = synthesis.titles[2];
    EXPECT_EQ(reader.name, "Lecteur");
    ASSERT_EQ(reader.versions.size(), 2u);
    EXPECT_EQ(reader.versions[0].version, "2024.1");
    EXPECT_TRUE(reader.behind.empty());

    EXPECT_EQ(synthesis.titles[3].name, "Editeur (x86)");
    EXPECT_TRUE(synthesis.titles[3].behind.empty());
}

TEST(GatherTitles, MeasuresAgainstTheNewestRelease)
{
    const Synthesis synthesis = Made(8, {
        {"Navigateur 122.0b1", {0}},   // ahead of every release: behind on nothing, nobody behind it
        {"Navigateur 121.0", {1, 4}},
        {"Navigateur 121.0b5", {2}},   // a pre-release of the newest release: behind
        {"Navigateur 120.0", {3, 4}},  // 4 has 121.0 too
        {"Compilateur 3.0-rc1", {5}},  // pre-releases only: the newest of them
        {"Compilateur 3.0-beta2", {6}},
        {"Runtime v2.0.0.0", {5}},     // one release, three spellings
        {"Runtime 2.0", {6}},
        {"Runtime 2.0.0", {7}},
    });
    ASSERT_EQ(synthesis.titles.size(), 3u);
    const Title& browser = synthesis.titles[0];
    EXPECT_EQ(browser.name, "Navigateur");
    ASSERT_EQ(browser.versions.size(), 4u);
    EXPECT_EQ(browser.versions[0].version, "122.0b1");
    EXPECT_EQ(browser.versions[browser.newest].version, "121.0");
    EXPECT_EQ(browser.behind, (std::vector<Behind>{{2, 2}, {3, 3}}));

    const Title& runtime = synthesis.titles[1];
    EXPECT_EQ(runtime.name, "Runtime");
    EXPECT_EQ(runtime.versions.size(), 3u);
    EXPECT_TRUE(runtime.behind.empty());

    const Title& compiler = synthesis.titles[2];
    EXPECT_EQ(compiler.name, "Compilateur");
    EXPECT_EQ(compiler.versions[compiler.newest].version, "3.0-rc1");
    EXPECT_EQ(compiler.behind, (std::vector<Behind>{{6, 1}}));
}

TEST(GatherTitles, OrdersTitlesByComputersThenByName)
{
    const Synthesis synthesis = Made(3, {
        {"zeta 1.0", {0}}, {"Beta 1.0", {0}}, {"alpha 1.0", {1}}, {"Alpha 1.1", {2}}, {"alpha", {0, 2}},
    });
    std::vector<std::string> names;
    for (const Title& title : synthesis.titles)
        names.push_back(title.name + ":" + std::to_string(title.computers));
    EXPECT_EQ(names, (std::vector<std::string>{"alpha:3", "Alpha:1", "Beta:1", "zeta:1"}));
    EXPECT_TRUE(synthesis.titles[0].behind.empty());
}

}  // namespace
}  // namespace synthese

namespace synthese {
namespace {

// retards.csv: by title name (not by how widespread), then by computer name, guarded like the other CSVs.
TEST(BehindFile, ListsEachComputerBehindByTitleThenComputer)
{
    Synthesis synthesis;
    for (const char* name : {"=PC-C", "PC-A", "pc-b", "PC-D"})  // in name order, as the run lists them
        synthesis.computers.push_back({name, 0, State::UpToDate, {}, 1, {}});
    // Zèbre is on more computers than Antivirus (4 against 3): first in titres.csv, last here.
    synthesis.programs = {{"Zèbre 2.0", {1, 3}}, {"Zèbre 1.0", {0, 2}}, {"Antivirus 5.1", {1, 2}}, {"Antivirus 5.0", {0}},
                          {"Zèbre 0.9", {1}}};
    GatherTitles(synthesis);
    ASSERT_EQ(synthesis.titles.front().name, "Zèbre");
    std::ostringstream out;
    csv::WriteBehind(out, synthesis);
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFPoste;Titre;Version;Version la plus récente\r\n"
                         "'=PC-C;Antivirus;5.0;5.1\r\n"
                         "'=PC-C;Zèbre;1.0;2.0\r\n"
                         "pc-b;Zèbre;1.0;2.0\r\n");
}

}  // namespace
}  // namespace synthese
