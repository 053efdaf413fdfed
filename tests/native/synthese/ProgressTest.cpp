// The progress line: what it says, how it is rewritten in place, and that it is gone at the end.
#include "synthese/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace synthese {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(Progress, SaysHowManyAndHowLong)
{
    const struct {
        std::size_t read, total;
        std::optional<seconds> left;
        const char* line;
    } cases[] = {
        {0, 4000, std::nullopt, "Inventaires lus : 0 / 4 000"},
        {1200, 4000, seconds{0}, "Inventaires lus : 1 200 / 4 000 ; encore moins d'une minute"},
        {1200, 4000, seconds{59}, "Inventaires lus : 1 200 / 4 000 ; encore moins d'une minute"},
        {1200, 4000, seconds{60}, "Inventaires lus : 1 200 / 4 000 ; encore environ 1 min"},
        {1200, 4000, seconds{61}, "Inventaires lus : 1 200 / 4 000 ; encore environ 2 min"},
        {1200, 4000, seconds{3540}, "Inventaires lus : 1 200 / 4 000 ; encore environ 59 min"},
        {1200, 4000, seconds{3541}, "Inventaires lus : 1 200 / 4 000 ; encore environ 1 h 00"},
        {1200, 4000, seconds{7500}, "Inventaires lus : 1 200 / 4 000 ; encore environ 2 h 05"},
        {4000, 4000, seconds{10}, "Inventaires lus : 4 000 / 4 000 ; écriture du rapport"},
        {0, 0, std::nullopt, "Inventaires lus : 0 / 0 ; écriture du rapport"},
    };
    for (const auto& [read, total, left, line] : cases)
        EXPECT_EQ(ProgressLine(read, total, left), line) << read << " " << total;
}

// A terminal that keeps one line, as a carriage return and overwriting leave it.
struct FakeTerminal {
    std::vector<std::string> cells;  // one UTF-8 character each
    std::size_t at = 0;              // the cursor
    std::string written;             // every byte
    int writes = 0;

    void Write(std::string_view text)
    {
        written += text;
        ++writes;
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == '\r') {
                at = 0;
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            if (at == cells.size())
                cells.emplace_back();
            cells[at++] = std::string(text.substr(i, end - i));
            i = end;
        }
    }
    std::string Shown() const
    {
        std::string line;
        for (const auto& cell : cells)
            line += cell;
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
};

TEST(Progress, RewritesOneLineInPlaceAndClearsIt)
{
    FakeTerminal terminal;
    milliseconds now{5000};
    {
        Progress progress([&terminal](std::string_view text) { terminal.Write(text); }, [&now] { return now; });
        EXPECT_EQ(terminal.writes, 0);  // nothing before the run says what it reads
        progress.Read(0, 10);
        EXPECT_EQ(terminal.Shown(), "Inventaires lus : 0 / 10");
        now += milliseconds{100};
        progress.Read(1, 10);  // too soon after the last: left as it is
        EXPECT_EQ(terminal.Shown(), "Inventaires lus : 0 / 10");
        now += milliseconds{900};  // one second in, one of ten read: nine seconds left
        progress.Read(1, 10);
        EXPECT_EQ(terminal.Shown(), "Inventaires lus : 1 / 10 ; encore moins d'une minute");
        now += milliseconds{119000};  // two minutes in, two read: eight minutes left
        progress.Read(2, 10);
        EXPECT_EQ(terminal.Shown(), "Inventaires lus : 2 / 10 ; encore environ 8 min");
        now += milliseconds{1};
        progress.Read(10, 10);  // the last one is always shown, the shorter line over the longer
        EXPECT_EQ(terminal.Shown(), "Inventaires lus : 10 / 10 ; écriture du rapport");
        EXPECT_EQ(terminal.written.find('\n'), std::string::npos);
    }
    EXPECT_EQ(terminal.Shown(), "");
    EXPECT_EQ(terminal.at, 0u);
}

TEST(Progress, WritesNothingWhenNothingWasShown)
{
    int writes = 0;
    {
        Progress progress([&writes](std::string_view) { ++writes; }, [] { return milliseconds{0}; });
        progress.Clear();
    }
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace synthese
