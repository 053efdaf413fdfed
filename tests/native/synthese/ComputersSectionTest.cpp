// The short list of a computer's programs that the page's script reads back.
#include "synthese/report/ComputersSection.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace synthese
