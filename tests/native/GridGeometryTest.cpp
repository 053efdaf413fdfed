#include "recensement/ui/GridGeometry.h"
#include "recensement/ui/WheelNotches.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Cell = GridGeometry::Cell;
constexpr int Bar = 17;          // scroll bar thickness in these tests
constexpr int Content = 896;     // 267 + 627 and one line after each column

GridGeometry Grid(int entries, int width, int height)
{
    GridGeometry grid(entries + 1, {267, 627});
    grid.Fit(width, height, Bar, Bar);
    return grid;
}

TEST(GridGeometry, DecidesBothScrollBarsTogetherFromTheRoomEachLeaves)
{
    const struct {
        int entries, width, height;
        bool vertical, horizontal;
        int clientWidth, clientHeight, visibleRows;
    } cases[] = {
        {6, 928, 421, false, false, 928, 421, 15},  // the window at its design size
        {50, 928, 421, true, false, 911, 421, 15},
        {15, 928, 421, false, false, 928, 421, 15},
        {16, 928, 421, true, false, 911, 421, 15},
        {50, 913, 421, true, false, Content, 421, 15},
        {50, 912, 421, true, true, 895, 404, 15},   // the vertical bar leaves too little width
        {6, 912, 421, false, false, 912, 421, 15},
        {7, 800, 200, true, true, 783, 183, 6},     // the horizontal bar leaves too little height
        {6, 800, 200, false, true, 800, 183, 6},
        {6, Content, 200, false, false, Content, 200, 7},
        {1, 0, 0, false, true, 0, 0, 1},
        {2, 0, 0, true, true, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " rows in " << c.width << "x" << c.height);
        GridGeometry grid(c.entries + 1, {267, 627});
        const GridGeometry::ScrollBars bars = grid.Fit(c.width, c.height, Bar, Bar);
        EXPECT_EQ(bars.vertical, c.vertical);
        EXPECT_EQ(bars.horizontal, c.horizontal);
        EXPECT_EQ(grid.ClientWidth(), c.clientWidth);
        EXPECT_EQ(grid.ClientHeight(), c.clientHeight);
        EXPECT_EQ(grid.VisibleRowCount(), c.visibleRows);
        // A bar with these pages is shown exactly when it was decided to be.
        EXPECT_EQ(bars.vertical, grid.LastRow() > grid.VisibleRowCount());
        EXPECT_EQ(bars.horizontal, grid.ContentWidth() > grid.ClientWidth());
    }
}

TEST(GridGeometry, KeepsTheScrollPositionWithinTheContent)
{
    GridGeometry grid = Grid(50, 400, 421);
    EXPECT_TRUE(grid.ScrollTo(100, 10000));
    EXPECT_EQ(grid.TopRow(), 36);  // the last 15 rows in view
    EXPECT_EQ(grid.LeftOffset(), Content - 383);
    EXPECT_FALSE(grid.ScrollTo(100, 10000));

    grid.Fit(928, 821, Bar, Bar);  // taller and wide enough: no horizontal bar any more
    EXPECT_EQ(grid.TopRow(), 20);
    EXPECT_EQ(grid.LeftOffset(), 0);

    grid.SetRowCount(11);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_TRUE(grid.ScrollTo(-3, -3) == false && grid.TopRow() == 1 && grid.LeftOffset() == 0);

    grid.SetColWidth(0, 1);
    EXPECT_EQ(grid.ColWidth(0), GridGeometry::DesignMinColWidth);
}

TEST(GridGeometry, ScrollsACellIntoView)
{
    GridGeometry grid = Grid(50, 400, 421);  // 15 rows and 383 pixels in view
    const struct {
        Cell cell;
        int top, left;
    } steps[] = {
        {{0, 20}, 6, 0},
        {{0, 10}, 6, 0},
        {{0, 3}, 3, 0},
        {{1, 3}, 3, 268},  // wider than the view: its left edge shows
        {{0, 50}, 36, 0},
    };
    for (const auto& step : steps) {
        grid.ScrollIntoView(step.cell);
        EXPECT_EQ(grid.TopRow(), step.top) << step.cell.row;
        EXPECT_EQ(grid.LeftOffset(), step.left) << step.cell.col;
    }
}

TEST(GridGeometry, PlacesAndFindsCells)
{
    GridGeometry grid = Grid(50, 928, 421);
    grid.ScrollTo(5, 0);
    const GridGeometry::Rect header = grid.CellRect(1, 0), entry = grid.CellRect(0, 5), below = grid.CellRect(1, 7);
    EXPECT_EQ((std::vector<int>{header.left, header.top, header.right, header.bottom}),
              (std::vector<int>{268, 0, 895, 24}));
    EXPECT_EQ((std::vector<int>{entry.left, entry.top, entry.right, entry.bottom}),
              (std::vector<int>{0, 25, 267, 49}));
    EXPECT_EQ(below.top, 75);

    const struct {
        int x, y;
        std::optional<Cell> cell;
    } hits[] = {
        {10, 10, Cell{0, 0}},  {10, 30, Cell{0, 5}},  {267, 30, Cell{0, 5}},  // a line belongs to the cell before it
        {268, 30, Cell{1, 5}}, {895, 49, Cell{1, 5}}, {895, 50, Cell{1, 6}},
        {896, 30, std::nullopt}, {10, -1, std::nullopt}, {-1, 30, std::nullopt},
        {10, 25 * 46 + 1, Cell{0, 50}}, {10, 25 * 47 + 1, std::nullopt},      // past the last row
    };
    for (const auto& hit : hits)
        EXPECT_EQ(grid.HitCell(hit.x, hit.y), hit.cell) << hit.x << "," << hit.y;

    const struct {
        int x, y;
        std::optional<int> col;
    } lines[] = {
        {264, 10, 0}, {267, 10, 0}, {270, 10, 0}, {263, 10, std::nullopt}, {271, 10, std::nullopt},
        {895, 0, 1},  {895, 24, 1}, {267, 25, std::nullopt},               // only in the header
    };
    for (const auto& line : lines)
        EXPECT_EQ(grid.ColumnLineAt(line.x, line.y), line.col) << line.x << "," << line.y;

    grid.Fit(400, 421, Bar, Bar);
    grid.ScrollTo(1, 100);
    EXPECT_EQ(grid.HitCell(160, 30), (Cell{0, 1}));
    EXPECT_EQ(grid.HitCell(170, 30), (Cell{1, 1}));
    EXPECT_EQ(grid.ColumnLineAt(167, 10), 0);
}

TEST(GridGeometry, FindsTheRowsToPaintBetweenTwoHeights)
{
    GridGeometry grid = Grid(50, 928, 421);
    grid.ScrollTo(5, 0);
    const struct {
        int top, bottom, first, last;
    } cases[] = {
        {0, 421, 5, 20},     // the last row shows in part
        {0, 2000, 5, 20},    // nothing below the client area
        {0, 25, 5, 4},       // the header alone
        {0, 26, 5, 5},
        {30, 60, 5, 6},
        {49, 50, 5, 5},
        {50, 51, 6, 6},
        {60, 60, 5, 4},      // an empty band
    };
    for (const auto& c : cases) {
        const GridGeometry::RowSpan rows = grid.RowsBetween(c.top, c.bottom);
        EXPECT_EQ(rows.first, c.first) << c.top << "-" << c.bottom;
        EXPECT_EQ(rows.last, c.last) << c.top << "-" << c.bottom;
    }
    grid.ScrollTo(50, 0);
    EXPECT_EQ(grid.RowsBetween(0, 421).last, 50);  // no row past the table's end
}

TEST(WheelNotches, KeepsWhatIsLeftOfANotchForTheNextMessage)
{
    const struct {
        int rowsPerNotch;
        std::vector<int> deltas, rows;
    } cases[] = {
        {1, {120}, {1}},
        {1, {-240}, {-2}},
        {1, {40, 40, 40}, {0, 0, 1}},
        {1, {100, 100, 100}, {0, 1, 1}},
        {1, {119, 1}, {0, 1}},
        {1, {-60, -60, -60, -60}, {0, -1, 0, -1}},
        {1, {100, -120}, {0, -1}},  // turned back: what was owed is dropped
        {1, {100, -20, -100}, {0, 0, -1}},
        {3, {120, -360}, {3, -9}},
        {3, {40, 40, 40}, {1, 1, 1}},  // a third of a notch is a row
        {3, {30, 30, 30, 30}, {0, 1, 1, 1}},
        {3, {-50, -50, -20}, {-1, -1, -1}},
        {7, {60, 60, 60}, {3, 4, 3}},  // half rows kept, not rounded away
        {7, {17, 17, 17, 17, 17, 17, 17, 1}, {0, 1, 1, 1, 1, 1, 1, 1}},
        {0, {120, 240, -120}, {0, 0, 0}},  // the user turned the wheel off
        {25, {120, 120}, {25, 25}},
    };
    for (const auto& c : cases) {
        WheelNotches wheel;
        std::vector<int> rows;
        for (int delta : c.deltas)
            rows.push_back(wheel.Add(delta, c.rowsPerNotch));
        EXPECT_EQ(rows, c.rows) << c.rowsPerNotch << " per notch, " << testing::PrintToString(c.deltas);
    }
}

TEST(WheelNotches, ScrollsAPageWhenTheSettingPassesTheRowsInView)
{
    EXPECT_EQ(RowsPerNotch(3, 15), 3);
    EXPECT_EQ(RowsPerNotch(0, 15), 0);
    EXPECT_EQ(RowsPerNotch(15, 15), 15);
    EXPECT_EQ(RowsPerNotch(16, 15), 15);
    EXPECT_EQ(RowsPerNotch(0xFFFFFFFFu, 15), 15);  // "one screen at a time"
    EXPECT_EQ(RowsPerNotch(0x80000000u, 1), 1);
}

}  // namespace
