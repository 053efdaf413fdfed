// Files passed over reach the administrator everywhere the run speaks: the
// page's own section, the summary line and standard error, and nowhere as a computer.
#include "synthese/report/PassedOverSection.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

TEST(PassedOverSection, ListsEachFileWithItsReasonAsTextOrNothingWhenNone)
{
    const auto section = [](const Synthesis& synthesis) {
        std::ostringstream out;
        Page page(out);
        WritePassedOverSection(page, synthesis);
        page.Flush();
        return out.str();
    };
    Synthesis synthesis;
    EXPECT_EQ(section(synthesis), "");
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
    char name[] = "/tmp/synthese-passed-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path root = name, share = root / "share";
    fs::create_directories(share);
    for (const char* file : {"PC-A.csv", "~$PC-A.csv", "PC-A - Copie.csv", ".csv", "PC-A.csv.4f2a.tmp"})
        std::ofstream(share / file, std::ios::binary) << ";\r\nA;a\r\n";
    const std::string command = std::string(SYNTHESE_EXE) + " " + share.string() + " " + (root / "rapport").string() +
                                " >" + (root / "out").string() + " 2>" + (root / "err").string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(root / "out").rfind("1 poste, 1 programme distinct, 1 ligne ; ", 0), 0u) << ReadFile(root / "out");
    EXPECT_NE(ReadFile(root / "out").find(" ; 3 fichiers écartés ; "), std::string::npos);
    const std::string err = ReadFile(root / "err");
    for (const char* file : {"« ~$PC-A.csv »", "« PC-A - Copie.csv »", "« .csv »"})
        EXPECT_NE(err.find(std::string("Fichier écarté ") + file), std::string::npos) << err;
    EXPECT_EQ(err.find(".tmp"), std::string::npos) << err;
    const std::string page = ReadFile(root / "rapport" / "synthese.html");
    EXPECT_NE(page.find("<td>PC-A - Copie.csv</td>"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "rapport" / "postes.csv").find("Copie"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
}  // namespace synthese
