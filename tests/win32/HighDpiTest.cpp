// The real program on a screen of the density the test runs at (96, 120 or 144
// pixels per inch, set in the prefix by high_dpi.sh): its window, its
// controls, its rows and columns and its text, seen and used from outside.
#include "ProgramDriver.h"
#include "UninstallFixture.h"
#include "WineFixtures.h"

#include "recensement/ui/Dpi.h"
#include "recensement/ui/Form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

int DpiUnderTest()
{
    const char* dpi = std::getenv("RECENSEMENT_DPI");
    return dpi ? std::atoi(dpi) : DesignDpi;
}

int Scaled(int designed)
{
    return ScaleForDpi(designed, DpiUnderTest());
}

// A window's place in the client area of another.
RECT RectIn(HWND parent, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int TextWidth(const std::string& text, int dpi)
{
    const HFONT font = CreateFormFont(dpi);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cx;
}

class HighDpi : public UninstallFixture {};

TEST_F(HighDpi, TheScreenHasTheDensityUnderTest)
{
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), DpiUnderTest());
    ReleaseDC(nullptr, screen);
}

// Where the window stands on the tests' 1280 x 800 screen, which has no task bar:
// designed at (222, 172), 940 x 500, and grown with the density.
struct Placement {
    int dpi;
    RECT bounds;
};
const Placement Placements[] = {
    {96, {222, 172, 222 + 940, 172 + 500}},  // as designed
    {120, {105, 172, 1280, 172 + 625}},      // 1175 x 625 would end at x = 1397: moved left
    {144, {0, 50, 1280, 800}},               // 1410 x 750: narrowed to the screen, moved up
};

TEST_F(HighDpi, TheWindowGrowsWithTheDensityAndStaysWhollyOnTheScreen)
{
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_TRUE(work.left == 0 && work.top == 0 && work.right == 1280 && work.bottom == 800)
        << "the placements below are those of a 1280 x 800 work area";
    const auto placement = std::find_if(std::begin(Placements), std::end(Placements),
                                        [](const Placement& p) { return p.dpi == DpiUnderTest(); });
    ASSERT_NE(placement, std::end(Placements)) << "no placement known at " << DpiUnderTest();

    Program program(" afficher");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    RECT bounds;
    GetWindowRect(form, &bounds);
    EXPECT_EQ(bounds.left, placement->bounds.left);
    EXPECT_EQ(bounds.top, placement->bounds.top);
    EXPECT_EQ(bounds.right, placement->bounds.right);
    EXPECT_EQ(bounds.bottom, placement->bounds.bottom);

    RECT client;
    GetClientRect(form, &client);
    const HWND panel = Child(form, "TPanel");
    const RECT panelRect = RectIn(form, panel);
    EXPECT_EQ(panelRect.top, 0);
    EXPECT_EQ(panelRect.bottom, Scaled(41));
    EXPECT_EQ(panelRect.right, client.right);
    const RECT gridRect = RectIn(form, Child(form, "TStringGrid"));
    EXPECT_EQ(gridRect.top, Scaled(41));
    EXPECT_EQ(gridRect.bottom, client.bottom);

    const RECT button = RectIn(panel, SaveButton(form));
    EXPECT_EQ(button.left, Scaled(416));
    EXPECT_EQ(button.top, Scaled(8));
    EXPECT_EQ(button.right - button.left, Scaled(75));
    EXPECT_EQ(button.bottom - button.top, Scaled(25));

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

TEST_F(HighDpi, CellsAreWhereTheyAreDrawnAndTheirTextIsOfTheScreensSize)
{
    Program program(" afficher");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    const HWND grid = Child(form, "TStringGrid");

    // Near the right of column 0 and in the lower half of row 3: at 144 pixels per
    // inch, a grid of the 96-pixel design would take this point for column 1, row 4.
    const int pitch = Scaled(24) + 1;
    const int x = Scaled(267) - Scaled(10), y = 3 * pitch + pitch / 2 + Scaled(4);
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    const std::string typed = "WWWWWWWWWW";
    Type(grid, typed);
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = Child(grid, "Edit")) && TextOf(editor) == typed; }));

    // The editor covers the cell within its margin, and writes in the font of this density.
    const RECT cell = RectIn(grid, editor);
    EXPECT_EQ(cell.top, 3 * pitch + Scaled(2));
    EXPECT_EQ(cell.bottom - cell.top, Scaled(24) - Scaled(2));
    const auto left = [&](int index) {
        return static_cast<short>(LOWORD(SendMessageA(editor, EM_POSFROMCHAR, index, 0)));
    };
    const int width = left(static_cast<int>(typed.size()) - 1) - left(0);
    EXPECT_NEAR(width, TextWidth(typed.substr(1), DpiUnderTest()), 1);
    if (DpiUnderTest() > DesignDpi) {
        EXPECT_GT(width, TextWidth(typed.substr(1), DesignDpi) * 5 / 4);
    }

    PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor); }));
    SendMessageA(SaveButton(form), BM_CLICK, 0, 0);
    const std::string saved = ReadAll(ExportFile());
    EXPECT_NE(saved.find("\r\n" + typed + ";c.exe\r\n"), std::string::npos) << saved;  // row 3 was "Kept;c.exe"

    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

}  // namespace

int main(int argc, char** argv)
{
    // Real pixels, as the program under test has them, not those of a 96-pixel screen.
    SetProcessDPIAware();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
