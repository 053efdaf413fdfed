/*
 * Keeps one line of a terminal up to date while inventories are read. Read drops calls that come
 * too soon after the last drawing, works out the time left from the mean pace since construction,
 * and passes the text of ProgressLine to Show. Show and Clear share shownWidth, the width of what
 * is on the terminal, so that a shorter text or a blank leaves no old characters behind.
 */
#include "synthese/Progress.h"

#include "synthese/report/FrenchNumbers.h"

#include <algorithm>

namespace synthese {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Often enough to look alive, seldom enough that a slow terminal never holds the run back.
constexpr milliseconds Interval{200};
// Before, too few inventories are read for the pace to mean anything.
constexpr milliseconds FirstEstimate{1000};

std::size_t Characters(std::string_view utf8)
{
    // Counts the bytes that do not continue a UTF-8 character: "é" takes two bytes but one column,
    // and byte counts would pad too far.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string TimeLeft(seconds left)
{
    if (left < seconds{60})
        return "moins d'une minute";
    // Rounds up: 61 seconds give (61 + 59) / 60 = 2 minutes.
    const auto minutes = (left.count() + 59) / 60;
    if (minutes < 60)
        return std::to_string(minutes) + " min";
    const auto rest = minutes % 60;
    // The zero keeps two digits after the hour: 3601 seconds make 61 minutes, shown as "1 h 01".
    return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string ProgressLine(std::size_t read, std::size_t total, std::optional<seconds> left)
{
    std::string line = "Inventaires lus : " + Grouped(read, " ") + " / " + Grouped(total, " ");
    if (read == total)
        return line + " ; écriture du rapport";
    // Under a minute TimeLeft already answers "moins d'une minute", which "environ" would not fit.
    if (left)
        line += std::string(" ; encore ") + (*left < seconds{60} ? "" : "environ ") + TimeLeft(*left);
    return line;
}

Progress::Progress(Output output_, Clock clock_)
    : output(std::move(output_)), clock(std::move(clock_)), started(clock())
{
}

Progress::~Progress()
{
    Clear();
}

void Progress::Read(std::size_t read, std::size_t total)
{
    const milliseconds now = clock();
    // The last call is let through however soon it comes, or the line could stay short of the
    // total.
    if (lastShown && now - *lastShown < Interval && read != total)
        return;
    std::optional<seconds> left;
    const milliseconds elapsed = now - started;
    // Multiplied before dividing, to keep precision: 200 of 1000 read in 10 000 ms leave 10 000 *
    // 800 / 200 = 40 000 ms, so 40 seconds.
    if (read > 0 && elapsed >= FirstEstimate)
        left = std::chrono::duration_cast<seconds>(elapsed * static_cast<long long>(total - read) /
                                                    static_cast<long long>(read));
    lastShown = now;
    Show(ProgressLine(read, total, left));
}

void Progress::Show(const std::string& line)
{
    const std::size_t width = Characters(line);
    // A carriage return and no escape sequence: every terminal and Windows console understands it.
    output("\r" + line + std::string(shownWidth > width ? shownWidth - width : 0, ' '));
    shownWidth = width;
}

void Progress::Clear()
{
    // Nothing is written when no line is shown, so a second Clear, or the destructor after one,
    // has no effect.
    if (shownWidth == 0)
        return;
    output("\r" + std::string(shownWidth, ' ') + "\r");
    shownWidth = 0;
}

}  // namespace synthese
