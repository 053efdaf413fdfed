// The window toolkit on screens of another density, in this process: the
// form's font at each density, and a form that moves to another screen.
#include "recensement/ui/Application.h"
#include "recensement/ui/Controls.h"
#include "recensement/ui/Dpi.h"
#include "recensement/ui/Form.h"
#include "recensement/ui/StringGrid.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEXTMETRICA MetricsOf(HFONT font)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics;
}

TEST(FormFont, GrowsWithTheDensityAndFitsTheRowsOfTheGrid)
{
    const HFONT designed = CreateFormFont(DesignDpi);
    const int designedHeight = MetricsOf(designed).tmHeight;
    DeleteObject(designed);
    EXPECT_GE(designedHeight, 12);  // the 13 pixels the window was designed for, give or take the face
    EXPECT_LE(designedHeight, 14);
    for (int dpi : {96, 120, 144, 192}) {
        const HFONT font = CreateFormFont(dpi);
        const int height = MetricsOf(font).tmHeight;
        DeleteObject(font);
        EXPECT_NEAR(height, Rescale(designedHeight, DesignDpi, dpi), 1) << dpi;
        // The text below its margin, and the cell's own line, within the row.
        EXPECT_LE(ScaleForDpi(2, dpi) + height, ScaleForDpi(GridGeometry::DesignRowHeight, dpi)) << dpi;
    }
}

// A form with a grid and a button, as the main window has.
class TestForm : public TForm {
public:
    explicit TestForm(TApplication& application)
        : TForm(application, {"TDpiTestForm", "dpi", 100, 100, 400, 300}),
          grid(Handle(), table, {267, 627}, Font(), Dpi()),
          button(Handle(), "Sauvegarde", 416, 8, 75, 25, Font())
    {
    }

    InventoryTable table;
    TStringGrid grid;
    TButton button;
    int changedTo = 0;

protected:
    void DpiChanged(int dpi) override
    {
        changedTo = dpi;
        grid.SetDpi(dpi);
    }
};

HFONT FontOf(HWND hwnd)
{
    return reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
}

TEST(FormOnAnotherScreen, TakesTheNewFontTheNewSizesAndThePlaceTheSystemSuggests)
{
    TApplication application;
    TestForm form(application);
    ASSERT_EQ(form.Dpi(), DesignDpi);  // this test process is drawn at 96 pixels per inch
    const HFONT before = form.Font();
    ASSERT_EQ(form.grid.RowHeight(), 24);
    ASSERT_EQ(FontOf(form.button.Handle()), before);

    RECT suggested{300, 200, 300 + 600, 200 + 450};
    SendMessageA(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(form.Dpi(), 144);
    EXPECT_EQ(form.changedTo, 144);
    const HFONT after = form.Font();
    EXPECT_NE(after, before);
    EXPECT_EQ(GetObjectType(before), 0u) << "the old font is deleted";
    EXPECT_EQ(FontOf(form.button.Handle()), after);
    EXPECT_EQ(FontOf(FindWindowExA(form.grid.Handle(), nullptr, "EDIT", nullptr)), after);
    EXPECT_EQ(MetricsOf(after).tmHeight, [] {
        const HFONT font = CreateFormFont(144);
        const int height = MetricsOf(font).tmHeight;
        DeleteObject(font);
        return height;
    }());
    EXPECT_EQ(form.grid.RowHeight(), 36);
    EXPECT_EQ(form.grid.ColWidth(0), 401);

    RECT bounds;
    GetWindowRect(form.Handle(), &bounds);
    EXPECT_EQ(bounds.left, suggested.left);
    EXPECT_EQ(bounds.top, suggested.top);
    EXPECT_EQ(bounds.right, suggested.right);
    EXPECT_EQ(bounds.bottom, suggested.bottom);
}

}  // namespace
