// The short list of a computer's programs that the page's script reads back.
#include "synthese/report/ComputersSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace synthese {
namespace {

TEST(ProgramListAttribute, WritesEachGapInOneCharacterOrBetweenDots)
{
    const struct {
        std::vector<std::uint32_t> programs;
        const char* list;
    } cases[] = {
        {{}, ""},
        {{0}, "0"},
        {{0, 1, 2}, "000"},
        {{5}, "5"},
        {{10, 46}, "az"},
        {{36, 59}, "Am"},
        {{59}, "X"},
        {{60}, ".1o."},           // 60 in base 36
        {{0, 100, 101}, "0.2r.0"},  // a gap of 99
        {{4294967295u}, ".1z141z3."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramListAttribute(c.programs), c.list) << c.list;
}

// Each computer's list as the page's data gives it, in the computers' order.
std::vector<std::string> ListsInData(const std::string& page)
{
    std::vector<std::string> lists;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[\"PC-", 0) != 0)
            continue;
        const std::size_t end = line.rfind('"');
        const std::size_t start = line.rfind('"', end - 1);
        lists.push_back(line.substr(start + 1, end - start - 1));
    }
    return lists;
}

// The page turns the programs' lists of computers around into each computer's
// list: across several thousand computers, so that any piece it works in ends.
TEST(ComputersData, GivesEachComputerItsProgramsAcrossThousandsOfComputers)
{
    constexpr std::uint32_t count = 9001;
    Synthesis synthesis;
    for (std::uint32_t c = 0; c < count; ++c)
        synthesis.computers.push_back({"PC-" + std::to_string(c), 0, State::UpToDate, "", 3});
    const std::vector<std::uint32_t> rare = {0, 4095, 4096, 4097, 8191, 8192, 9000};
    synthesis.programs = {{"partout", {}}, {"un sur trois", {}}, {"rare", rare}, {"nulle part", {}}};
    for (std::uint32_t c = 0; c < count; ++c) {
        synthesis.programs[0].computers.push_back(c);
        if (c % 3 == 0)
            synthesis.programs[1].computers.push_back(c);
    }

    std::ostringstream out;
    Page page(out);
    page.OpenData();
    WriteComputersData(page, synthesis);
    page.CloseData();
    page.Flush();

    const std::vector<std::string> lists = ListsInData(out.str());
    ASSERT_EQ(lists.size(), count);
    for (std::uint32_t c = 0; c < count; ++c) {
        std::vector<std::uint32_t> expected = {0};
        if (c % 3 == 0)
            expected.push_back(1);
        if (std::find(rare.begin(), rare.end(), c) != rare.end())
            expected.push_back(2);
        ASSERT_EQ(lists[c], ProgramListAttribute(expected)) << "PC-" << c;
    }
}

}  // namespace
}  // namespace synthese
