// Files passed over reach the administrator everywhere the run speaks: the
// page's own section, the summary line and standard error, and nowhere as a computer.
#include "synthese/model/HiddenCharacters.h"
#include "synthese/report/PassedOverSection.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

// Follows files that are not taken as inventories from the share to each place that reports them.
// The first test renders the page section alone from a Synthesis filled by hand. The other two
// fill a share in a temporary folder, run the real program through the shell with its two outputs
// sent to files, and read those files back. The last one also checks the escaping function
// directly before looking for its effect in a whole run.
TEST(PassedOverSection, ListsEachFileWithItsReasonAsTextOrNothingWhenNone)
{
    const auto section = [](const Synthesis& synthesis) {
        std::ostringstream out;
        Page page(out);
        WritePassedOverSection(page, synthesis);
        // Flushed before the stream is read, so that text the page still holds is not missed.
        page.Flush();
        return out.str();
    };
    Synthesis synthesis;
    // With no file passed over, not even the section's heading may appear.
    EXPECT_EQ(section(synthesis), "");
    // A file name can hold markup, so it must be escaped: <b> has to reach the page as &lt;b&gt;.
    synthesis.passedOver = {{"~$<b>PC-A.csv", "fichier de verrou"}, {"PC-ÉTÉ - Copie.csv", "copie"}};
    const std::string html = section(synthesis);
    EXPECT_NE(html.find("<section id=\"ecartes\">"), std::string::npos);
    EXPECT_NE(html.find("<td>~$&lt;b&gt;PC-A.csv</td><td>fichier de verrou</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>PC-ÉTÉ - Copie.csv</td><td>copie</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

using test::ReadFile;

TEST(PassedOver, TheRealProgramNamesThemOnStandardErrorInTheSummaryAndOnThePage)
{
    // A writable array, because mkdtemp puts the real name over the X's in place.
    char name[] = "/tmp/synthese-passed-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path root = name, share = root / "share";
    fs::create_directories(share);
    // The contents are the same in all five, so only the name decides: one inventory, three files
    // passed over and a .tmp file that is skipped without a word.
    for (const char* file : {"PC-A.csv", "~$PC-A.csv", "PC-A - Copie.csv", ".csv", "PC-A.csv.4f2a.tmp"})
        std::ofstream(share / file, std::ios::binary) << ";\r\nA;a\r\n";
    // Both outputs go beside the share, not into it, where they would be among the files to read.
    const std::string command = std::string(SYNTHESE_EXE) + " " + share.string() + " " + (root / "rapport").string() +
                                " >" + (root / "out").string() + " 2>" + (root / "err").string();
    // The result is a wait status, so the exit code is valid only after WIFEXITED. Files passed
    // over do not make the run fail.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // rfind from position 0 tests that the output begins with this text.
    EXPECT_EQ(ReadFile(root / "out").rfind("1 poste, 1 programme distinct, 1 ligne ; ", 0), 0u) << ReadFile(root / "out");
    EXPECT_NE(ReadFile(root / "out").find(" ; 3 fichiers écartés ; "), std::string::npos);
    const std::string err = ReadFile(root / "err");
    for (const char* file : {"« ~$PC-A.csv »", "« PC-A - Copie.csv »", "« .csv »"})
        EXPECT_NE(err.find(std::string("Fichier écarté ") + file), std::string::npos) << err;
    // The .tmp file is neither named here nor among the three counted above.
    EXPECT_EQ(err.find(".tmp"), std::string::npos) << err;
    const std::string page = ReadFile(root / "rapport" / "synthese.html");
    EXPECT_NE(page.find("<td>PC-A - Copie.csv</td>"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "rapport" / "postes.csv").find("Copie"), std::string::npos);
    fs::remove_all(root);
}

TEST(PassedOver, NamesReachTheConsoleAndTheLogWithTheirControlsEscaped)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"PC-\x1B[2J", "PC-\\x1B[2J"},
        {"PC-A\r\nsynthese: faux", "PC-A\\x0D\\x0Asynthese: faux"},
        {"PC-\x7F\t", "PC-\\x7F\\x09"},
        {"PC-\xC2\x9B" "2J \xC2\x85", "PC-\\u009B2J \\u0085"},
        {"PC-\u202E" "ATPMOC \u2066\u200B\uFEFF", "PC-\\u202EATPMOC \\u2066\\u200B\\uFEFF"},
        {"PC-\x85", "PC-\\u0085"},  // a stray byte that an 8-bit terminal takes for a line end
        {"C:\\Rapports\\PC-ÉTÉ – 2 €", "C:\\Rapports\\PC-ÉTÉ – 2 €"},  // nothing else changes
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownPlainly(c.text), c.shown) << c.text;

    char name[] = "/tmp/synthese-hidden-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path root = name, share = root / "share";
    fs::create_directories(share);
    // The second name holds an escape and a line feed, which Linux allows in a file name; printed
    // raw, it could forge a line of its own.
    for (const char* file : {"PC-A.csv", "PC-\x1B[2J\nsynthese: faux.csv", "PC-\u202E" "ATPMOC.csv"})
        std::ofstream(share / file, std::ios::binary) << ";\r\nA;a\r\n";
    const std::string command = std::string(SYNTHESE_EXE) + " " + share.string() + " " + (root / "rapport").string() +
                                " >" + (root / "out").string() + " 2>" + (root / "err").string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string err = ReadFile(root / "err");
    EXPECT_EQ(err.find('\x1B'), std::string::npos) << err;
    EXPECT_EQ(err.find("\u202E"), std::string::npos) << err;
    // A line feed printed raw from the name would make this three.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // one line per file passed over
    EXPECT_NE(err.find("« PC-\\x1B[2J\\x0Asynthese: faux.csv »"), std::string::npos) << err;
    EXPECT_NE(err.find("« PC-\\u202EATPMOC.csv »"), std::string::npos) << err;
    // Neither odd name is counted as a computer.
    EXPECT_NE(ReadFile(root / "out").find("1 poste, "), std::string::npos) << ReadFile(root / "out");
    fs::remove_all(root);
}

}  // namespace
}  // namespace synthese
