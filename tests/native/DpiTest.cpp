/*
 * Checks the arithmetic that carries a layout designed at 96 dpi to other screens: single lengths
 * first, then a grid built at or moved to another dpi, then a window fitted into a monitor's work
 * area. The grid's expected widths follow the same rounding as the single lengths, 267 becoming
 * 401 at 144 dpi for instance.
 */
#include "recensement/ui/Dpi.h"
#include "recensement/ui/GridGeometry.h"
#include "recensement/ui/WorkAreaFit.h"

#include <gtest/gtest.h>

namespace {

TEST(Dpi, ScalesADesignedLengthToTheNearestPixel)
{
    // Worked out as designed * dpi / 96: 41 at 144 is 61.5 and gives 62, -11 is -16.5 and gives
    // -17, 41 at 120 is 51.25 and gives 51.
    const struct {
        int designed, dpi, pixels;
    } cases[] = {
        {940, 96, 940}, {500, 96, 500}, {41, 96, 41}, {-11, 96, -11},  // the design itself, exactly
        {940, 144, 1410}, {500, 144, 750}, {24, 144, 36}, {8, 144, 12},
        {41, 144, 62}, {75, 144, 113}, {25, 144, 38}, {267, 144, 401}, {627, 144, 941},  // halves go up
        {-11, 144, -17},                                                                   // and away from zero
        {41, 120, 51}, {75, 120, 94}, {25, 120, 31}, {-11, 120, -14},
        {24, 192, 48}, {3, 72, 2}, {1, 72, 1}, {0, 144, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.designed, c.dpi), c.pixels) << c.designed << " at " << c.dpi;
}

TEST(Dpi, RescalesFromOneScreenToAnother)
{
    EXPECT_EQ(Rescale(401, 144, 96), 267);
    EXPECT_EQ(Rescale(300, 96, 144), 450);
    EXPECT_EQ(Rescale(450, 144, 120), 375);
    EXPECT_EQ(Rescale(375, 120, 96), 300);
    // 20,000,000 * 192 is past the largest 32-bit signed int, so the product needs a wider type
    // although the result fits.
    EXPECT_EQ(Rescale(20'000'000, 96, 192), 40'000'000);  // no overflow on the way
}

TEST(GridGeometryAtADpi, RowsColumnsAndTheLineGrabAreScaled)
{
    GridGeometry grid(51, {267, 627}, 144);
    grid.Fit(1398, 632, 26, 26);
    EXPECT_EQ(grid.Dpi(), 144);
    EXPECT_EQ(grid.RowHeight(), 36);
    EXPECT_EQ(grid.RowPitch(), 37);
    EXPECT_EQ(grid.ColWidth(0), 401);
    EXPECT_EQ(grid.ColWidth(1), 941);
    EXPECT_EQ(grid.ContentWidth(), 401 + 941 + 2);
    // The header takes one pitch of 37, leaving 595 / 37 = 16 whole rows.
    EXPECT_EQ(grid.VisibleRowCount(), (632 - 37) / 37);
    const GridGeometry::Rect second = grid.CellRect(1, 2);
    EXPECT_EQ(second.left, 402);
    EXPECT_EQ(second.top, 2 * 37);
    EXPECT_EQ(second.bottom, 2 * 37 + 36);
    EXPECT_EQ(grid.HitCell(402, 2 * 37), (GridGeometry::Cell{1, 2}));
    // A grid line belongs to the cell before it: x 401 is still column 0, y 73 still row 1.
    EXPECT_EQ(grid.HitCell(401, 2 * 37 - 1), (GridGeometry::Cell{0, 1}));
    EXPECT_EQ(grid.ColumnLineAt(401 + 5, 10), 0);   // 3 pixels at 96, 5 here
    EXPECT_EQ(grid.ColumnLineAt(401 + 6, 10), std::nullopt);
    EXPECT_EQ(grid.ColumnLineAt(401, 37), std::nullopt);  // below the header
    // A width of 1 is raised to the minimum, 12 at this dpi.
    grid.SetColWidth(0, 1);
    EXPECT_EQ(grid.ColWidth(0), 12);
}

TEST(GridGeometryAtADpi, AnotherScreenKeepsTheUsersColumnsAndTheRowsInView)
{
    GridGeometry grid(101, {267, 627});
    grid.Fit(928, 421, 17, 17);
    grid.SetColWidth(0, 300);
    ASSERT_TRUE(grid.ScrollTo(40, 0));

    grid.SetDpi(144);
    EXPECT_EQ(grid.ColWidth(0), 450);
    EXPECT_EQ(grid.ColWidth(1), 941);
    EXPECT_EQ(grid.RowHeight(), 36);
    EXPECT_EQ(grid.TopRow(), 40);

    grid.SetDpi(120);
    EXPECT_EQ(grid.ColWidth(0), 375);
    EXPECT_EQ(grid.RowHeight(), 30);
    grid.SetDpi(96);
    EXPECT_EQ(grid.ColWidth(0), 300);
    // 941 was rounded up from 940.5, yet the way back through 120 dpi must end on 627 without
    // drift.
    EXPECT_EQ(grid.ColWidth(1), 627);
    EXPECT_EQ(grid.RowHeight(), 24);
    EXPECT_EQ(grid.TopRow(), 40);
}

}  // namespace

TEST(WorkAreaFit, AWindowThatDoesNotFitMovesThenShrinksIntoTheWorkArea)
{
    const ScreenRect screen{0, 0, 1280, 800};
    const ScreenRect belowTaskBarOnTheLeft{-1280, 40, 1280, 984};  // a second monitor, its task bar on top
    // The far edge decides the move: 222 + 1175 passes 1280, so left becomes 1280 - 1175 = 105.
    // The second monitor's right edge is -1280 + 1280 = 0, so a window 940 wide goes to -940.
    const struct {
        const char* label;
        ScreenRect window, workArea, expected;
    } cases[] = {
        {"the design at 96 dpi fits: unchanged", {222, 172, 940, 500}, screen, {222, 172, 940, 500}},
        {"exactly the work area: unchanged", {0, 0, 1280, 800}, screen, {0, 0, 1280, 800}},
        {"120 dpi: moves left, keeps its size", {222, 172, 1175, 625}, screen, {105, 172, 1175, 625}},
        {"144 dpi: too wide, shrinks; moves up", {222, 172, 1410, 750}, screen, {0, 50, 1280, 750}},
        {"taller and wider than the area", {30, 30, 2000, 900}, screen, {0, 0, 1280, 800}},
        {"above and left of the area", {-50, -20, 300, 200}, screen, {0, 0, 300, 200}},
        {"another monitor's work area", {-200, 0, 940, 500}, belowTaskBarOnTheLeft, {-940, 40, 940, 500}},
        {"no work area known: unchanged", {222, 172, 1410, 750}, {0, 0, 0, 0}, {222, 172, 1410, 750}},
    };
    for (const auto& c : cases) {
        const ScreenRect fitted = FitToWorkArea(c.window, c.workArea);
        EXPECT_EQ(fitted, c.expected) << c.label << ": " << fitted.left << ", " << fitted.top << ", "
                                      << fitted.width << " x " << fitted.height;
    }
}
