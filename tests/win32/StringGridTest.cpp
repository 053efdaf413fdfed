/*
 * Drives a real TStringGrid window from inside the test process and checks the selection, the
 * scrolling, the column widths, the painting and the text that ends up in the table. The fixture
 * builds a parent, a filled table, the grid and a button for each test, and gives the grid the
 * focus. Mouse and scroll messages go to the grid itself, while keys and characters go to
 * whichever window has the focus, so they reach the cell editor once it is open. Messages are
 * sent, not posted, so their handlers have run before the next check and no message loop is
 * needed. The table is shared with the grid, so a committed edit shows up in it directly.
 */
#include "recensement/ui/StringGrid.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using CellRef = TStringGrid::CellRef;

// Wine also reports where the real pointer is (when the capture starts, say):
// it goes where the test says the mouse is.
LPARAM At(HWND hwnd, int x, int y)
{
    POINT screen{x, y};
    // SetCursorPos wants screen coordinates, while the mouse messages sent here carry client
    // coordinates, hence the two forms of the same point.
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    // Each coordinate is cut to 16 bits: -500 travels as 0xFE0C and is negative again only if the
    // receiver reads it as signed.
    return MAKELPARAM(x, y);
}

// A grid in a dialog-like parent, next to a button that takes the focus from it.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent_ = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "grid test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  940, 500, nullptr, nullptr, nullptr, nullptr);
        // A stock object, so TearDown has no font to delete.
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // The table is filled before the grid is built on it, so no TableChanged call is needed
        // here.
        Fill(50);
        grid_ = std::make_unique<TStringGrid>(parent_, table_, std::array<int, 2>{267, 627}, font_);
        grid_->SetBounds(0, 41, 932, 425);  // as in the main window
        button_ = CreateWindowExA(0, "BUTTON", "Sauvegarde", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 416, 8, 75, 25,
                                  parent_, nullptr, nullptr, nullptr);
        // Press and Type follow the focus, so without this a test's first key would miss the grid.
        SetFocus(grid_->Handle());
    }

    void TearDown() override
    {
        // The grid goes first, while its parent window still exists; destroying the parent then
        // takes the button with it.
        grid_.reset();
        DestroyWindow(parent_);
    }

    void Fill(int rows)
    {
        for (int row = 1; row <= rows; ++row) {
            table_.SetCell(0, row, "name " + std::to_string(row));
            table_.SetCell(1, row, "command " + std::to_string(row));
        }
        // The count includes the header, row 0: 50 entries make 51 rows. It also has to be set
        // when a later call asks for fewer entries, as 7 after 50, since writing cells removes
        // none.
        table_.SetRowCount(rows + 1);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(grid_->Handle(), message, wParam, lParam);
    }

    // A key press as the message loop would hand it over, with the modifiers held.
    void Press(WPARAM key, std::initializer_list<int> held = {})
    {
        // GetKeyState reads this thread-wide table, in which 0x80 marks a key as down. Zeros
        // elsewhere make sure that no other key counts as held.
        BYTE keys[256] = {};
        for (int modifier : held)
            keys[modifier] = 0x80;
        SetKeyboardState(keys);
        const HWND target = GetFocus();
        // Sent without TranslateMessage, so a key press produces no WM_CHAR of its own; text comes
        // only from Type.
        SendMessageA(target, WM_KEYDOWN, key, 0);
        BYTE none[256] = {};
        // Released again, or a held Shift or Ctrl would alter the keys and clicks that follow.
        SetKeyboardState(none);
    }

    void Type(const std::string& text)
    {
        // The focus is looked up for each character, as the first one may open the editor and move
        // the focus there. The cast keeps a byte above 0x7F from being sign-extended where char is
        // signed.
        for (char c : text)
            SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
    }

    POINT CellCentre(int col, int row) const
    {
        const RECT r = grid_->CellRect(col, row);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void Click(int col, int row, WPARAM keys = 0)
    {
        const POINT p = CellCentre(col, row);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(grid_->Handle(), p.x, p.y));
        Send(WM_LBUTTONUP, keys, At(grid_->Handle(), p.x, p.y));
    }

    // Declared before grid_, which works on it, so that it is destroyed after it.
    InventoryTable table_;
    HWND parent_ = nullptr;
    HWND button_ = nullptr;
    HFONT font_ = nullptr;
    std::unique_ptr<TStringGrid> grid_;
};

TEST_F(StringGridTest, KeyboardMovesKeepTheCurrentCellVisible)
{
    // At this size 15 rows: 425 less 4 pixels of edges leaves 421, less the 25 of the header 396,
    // which holds 15 whole rows of 25.
    const int visible = grid_->VisibleRowCount();
    ASSERT_GT(visible, 3);
    const struct {
        WPARAM key;
        std::initializer_list<int> held;
        CellRef expected;
    } steps[] = {
        {VK_UP, {}, {0, 1}},                       // never onto the header row
        {VK_DOWN, {}, {0, 2}},
        {VK_RIGHT, {}, {1, 2}},
        {VK_RIGHT, {}, {1, 2}},
        {VK_HOME, {}, {0, 2}},
        {VK_END, {}, {1, 2}},
        {VK_NEXT, {}, {1, 2 + visible}},
        {VK_PRIOR, {}, {1, 2}},
        {VK_END, {VK_CONTROL}, {1, 50}},
        {VK_DOWN, {}, {1, 50}},
        {VK_HOME, {VK_CONTROL}, {0, 1}},
    };
    // Each step starts from the cell the one before left, so the steps cannot be reordered or
    // dropped singly.
    for (const auto& step : steps) {
        Press(step.key, step.held);
        EXPECT_EQ(grid_->Current(), step.expected) << "key " << step.key;
        EXPECT_EQ(grid_->Anchor(), step.expected);
        const int row = grid_->Current().row;
        EXPECT_TRUE(row >= grid_->TopRow() && row < grid_->TopRow() + visible) << "key " << step.key;
    }
    Press(VK_END, {VK_CONTROL});
    // The last row sits at the bottom of the view: with 15 visible rows, the top one is 50 - 15 +
    // 1 = 36.
    EXPECT_EQ(grid_->TopRow(), 50 - visible + 1);
}

TEST_F(StringGridTest, ANarrowGridScrollsSidewaysToTheCurrentColumn)
{
    grid_->SetBounds(0, 41, 400, 300);
    Press(VK_RIGHT);
    // Column 1, 627 pixels wide, cannot fit in a 400-pixel grid, so its left edge is what must
    // come into view.
    EXPECT_EQ(grid_->CellRect(1, 1).left, 0);
    EXPECT_GT(grid_->LeftOffset(), 0);
    Press(VK_HOME);
    EXPECT_EQ(grid_->LeftOffset(), 0);
}

TEST_F(StringGridTest, SelectsRangesWithShiftAndWithTheMouse)
{
    Press(VK_DOWN, {VK_SHIFT});
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(grid_->Anchor(), (CellRef{0, 1}));
    EXPECT_EQ(grid_->Current(), (CellRef{1, 2}));

    Click(0, 4);
    EXPECT_EQ(grid_->Anchor(), (CellRef{0, 4}));
    EXPECT_EQ(grid_->Current(), (CellRef{0, 4}));
    // Here Shift travels in the message's wParam, not in the keyboard state that Press sets.
    Click(1, 6, MK_SHIFT);
    EXPECT_EQ(grid_->Anchor(), (CellRef{0, 4}));
    EXPECT_EQ(grid_->Current(), (CellRef{1, 6}));

    const POINT from = CellCentre(1, 3), to = CellCentre(0, 5);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(grid_->Handle(), from.x, from.y));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(grid_->Handle(), to.x, to.y));
    Send(WM_LBUTTONUP, 0, At(grid_->Handle(), to.x, to.y));
    // Dragged from right to left, the range keeps its start as the anchor: the two ends are not
    // sorted into corners.
    EXPECT_EQ(grid_->Anchor(), (CellRef{1, 3}));
    EXPECT_EQ(grid_->Current(), (CellRef{0, 5}));
}

TEST_F(StringGridTest, TypingReplacesTheTextAndEnterCommits)
{
    Click(1, 3);
    Type("new text");
    EXPECT_TRUE(grid_->IsEditing());
    EXPECT_EQ(table_.Cell(1, 3), "command 3");  // nothing written before the commit
    Press(VK_RETURN);
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(table_.Cell(1, 3), "new text");
    EXPECT_EQ(GetFocus(), grid_->Handle());
}

TEST_F(StringGridTest, EscapeCancelsAndF2OrADoubleClickKeepsTheText)
{
    Click(0, 2);
    Type("lost");
    Press(VK_ESCAPE);
    EXPECT_EQ(table_.Cell(0, 2), "name 2");

    // Escape left (0, 2) current, so F2 reopens it; the appended text shows that the caret starts
    // at the end.
    Press(VK_F2);
    Type(" (x86)");
    Press(VK_RETURN);
    EXPECT_EQ(table_.Cell(0, 2), "name 2 (x86)");

    const POINT p = CellCentre(1, 5);
    // No button-down message comes first, so the double click must select cell (1, 5) by itself
    // before editing it.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(grid_->Handle(), p.x, p.y));
    Type(" /S");
    Press(VK_RETURN);
    EXPECT_EQ(table_.Cell(1, 5), "command 5 /S");
}

TEST_F(StringGridTest, LeavingTheCellAnyWayCommitsTheEdit)
{
    Click(0, 1);
    Type("by click");
    Click(1, 4);
    EXPECT_EQ(table_.Cell(0, 1), "by click");
    // The text belongs to the cell being edited, not to the one the click makes current.
    EXPECT_EQ(table_.Cell(1, 4), "command 4");

    Type("by focus");
    SetFocus(button_);
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(table_.Cell(1, 4), "by focus");

    SetFocus(grid_->Handle());
    Type("by scroll");
    // Row 4 stays in view after one line, yet the scroll must still commit the edit.
    Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(table_.Cell(1, 4), "by scroll");

    Type("by tab");
    // Tab goes through IsDialogMessageA because the dialog navigation happens there; sent straight
    // to the window, as Press does, it would not move to the next tab stop.
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageA(parent_, &tab));
    EXPECT_EQ(GetFocus(), button_);
    EXPECT_EQ(table_.Cell(1, 4), "by tab");
}

TEST_F(StringGridTest, TheHeaderRowIsNeverSelectedNorEdited)
{
    Click(0, 0);
    EXPECT_EQ(grid_->Current(), (CellRef{0, 1}));
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(grid_->Handle(), 10, 10));
    EXPECT_FALSE(grid_->IsEditing());
    // The current cell is still (0, 1), so this edit lands in the first entry and not in the
    // header just clicked.
    Press(VK_F2);
    Type("x");
    Press(VK_RETURN);
    EXPECT_EQ(table_.Cell(0, 0), "");
    EXPECT_EQ(table_.Cell(0, 1), "name 1x");
}

TEST_F(StringGridTest, DraggingAColumnLineInTheHeaderResizesTheColumn)
{
    const int line = grid_->CellRect(0, 0).right;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(grid_->Handle(), line, 10));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(grid_->Handle(), line + 50, 10));
    Send(WM_LBUTTONUP, 0, At(grid_->Handle(), line + 50, 10));
    EXPECT_EQ(grid_->ColWidth(0), 317);
    // The column line takes one pixel of its own: 317 wide, then the line, then column 1 at 318.
    EXPECT_EQ(grid_->CellRect(1, 1).left, 318);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(grid_->Handle(), 317, 10));
    // Unclamped, this would make the width 317 - 817 = -500.
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(grid_->Handle(), -500, 10));
    Send(WM_LBUTTONUP, 0, At(grid_->Handle(), -500, 10));
    EXPECT_EQ(grid_->ColWidth(0), TStringGrid::DesignMinColWidth);
    EXPECT_EQ(grid_->Current(), (CellRef{0, 1}));  // a resize is not a selection
}

TEST_F(StringGridTest, PaintsOnlyTheVisibleRowsOfAHugeTable)
{
    Fill(100000);
    // Fill changes the table without the grid's knowledge, so the grid has to be told before it is
    // measured or painted.
    grid_->TableChanged();
    // RDW_UPDATENOW paints before the call returns, so the count read below is that of this paint.
    RedrawWindow(grid_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const int visible = grid_->VisibleRowCount();
    EXPECT_GE(grid_->LastPaintedRowCount(), visible);
    // The two extra rows leave room for the header and for a row cut off at the bottom edge.
    EXPECT_LE(grid_->LastPaintedRowCount(), visible + 2);

    Press(VK_END, {VK_CONTROL});
    RedrawWindow(grid_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(grid_->TopRow(), 100000 - visible + 1);
    EXPECT_LE(grid_->LastPaintedRowCount(), visible + 2);

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    ASSERT_TRUE(GetScrollInfo(grid_->Handle(), SB_VERT, &info));
    // The range runs to the last row, not to the last top row. With a page of 15, Windows stops
    // the thumb at 100000 - 15 + 1 = 99986, which is the top row here.
    EXPECT_EQ(info.nMax, 100000);
    EXPECT_EQ(info.nPos, grid_->TopRow());
}

// The user's lines-per-notch setting for this process, put back afterwards.
class WheelSetting {
public:
    explicit WheelSetting(UINT lines)
    {
        SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &saved_, 0);
        // The last argument, 0, neither saves the setting to the user's profile nor broadcasts a
        // change, so the grid has to read it afresh to follow it.
        EXPECT_TRUE(SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0));
    }
    ~WheelSetting() { SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, saved_, nullptr, 0); }

private:
    UINT saved_ = 3;
};

TEST_F(StringGridTest, TheWheelScrollsTheViewByTheUsersRowsPerNotchAndLeavesTheCurrentCell)
{
    Click(1, 2);
    const int visible = grid_->VisibleRowCount();
    ASSERT_GT(visible, 3);
    const struct {
        UINT setting;
        int delta;
        int top;
    } steps[] = {
        {3, -WHEEL_DELTA, 4},
        {3, -2 * WHEEL_DELTA, 10},
        {3, WHEEL_DELTA, 7},
        {3, -40, 8}, {3, -40, 9}, {3, -20, 9}, {3, -20, 10},  // a notch sent in parts, a row a third
        {1, -WHEEL_DELTA, 11},
        {0, -WHEEL_DELTA, 11},                                    // the wheel turned off
        {WHEEL_PAGESCROLL, -WHEEL_DELTA, 11 + visible},            // one screen at a time
        {WHEEL_PAGESCROLL, WHEEL_DELTA, 11},
        {3, 100 * WHEEL_DELTA, 1},                                // no further than the ends
        {3, -100 * WHEEL_DELTA, 50 - visible + 1},
    };
    // The top row carries over from step to step, and so does an unfinished part of a notch: at 3
    // rows a notch, -20 is half a row and moves nothing until the next -20 completes it.
    for (const auto& step : steps) {
        WheelSetting setting(step.setting);
        // The delta is a signed 16-bit value in the high word; 100 notches, 12000, still fit.
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(step.delta)), 0);
        EXPECT_EQ(grid_->TopRow(), step.top) << "after " << step.delta << " at " << step.setting;
        EXPECT_EQ(grid_->Current(), (CellRef{1, 2}));
        EXPECT_EQ(grid_->Anchor(), (CellRef{1, 2}));
    }
}

TEST_F(StringGridTest, TextTypedAtTheEndOfAHundredKilobyteCellIsKept)
{
    // An edit control by default refuses typing beyond about 32K characters, even if a longer text
    // was set, so this passes only if the grid raises that limit.
    const std::string text(100 << 10, 'x');
    table_.SetCell(0, 3, text);
    Click(0, 3);
    Press(VK_F2);
    Type(" fin");
    Press(VK_RETURN);
    EXPECT_EQ(table_.Cell(0, 3).size(), text.size() + 4);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 100 KB.
    EXPECT_TRUE(table_.Cell(0, 3) == text + " fin");
}

TEST_F(StringGridTest, BothScrollBarsFitTheContentAsSoonAsTheSizeChanges)
{
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_EQ(GetSystemMetrics(SM_CYHSCROLL), bar);
    const int edges = 4;           // the client edge, two pixels on each side
    // 267 + 1 + 627 + 1, a one-pixel line after each column.
    const int content = 896;       // both columns with their lines
    const int sevenRows = 8 * 25;  // the header and seven entries
    const struct {
        int entries, width, height;
        bool vertical, horizontal;
    } cases[] = {
        {50, content + edges + bar, 425, true, false},
        {50, content + edges + bar - 1, 425, true, true},  // the vertical bar leaves too little width
        {7, 932, sevenRows + edges, false, false},
        {7, content + edges - 1, sevenRows + edges, true, true},  // the horizontal one too little height
        {7, content + edges, sevenRows + edges, false, false},
        {50, 932, 425, true, false},
    };
    // One grid goes through all the cases, so bars must vanish as well as appear. In the fourth,
    // 899 pixels leave a client width of 895, one short; the horizontal bar this brings then takes
    // height from the seven rows, which brings the vertical one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " rows in " << c.width << "x" << c.height);
        Fill(c.entries);
        grid_->TableChanged();
        // Nothing is painted or pumped between this call and the checks, so the bars must be
        // settled when it returns.
        grid_->SetBounds(0, 41, c.width, c.height);

        const LONG_PTR style = GetWindowLongPtrA(grid_->Handle(), GWL_STYLE);
        EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical);
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal);
        RECT client;
        GetClientRect(grid_->Handle(), &client);
        SCROLLINFO vertical{sizeof vertical, SIF_ALL}, horizontal{sizeof horizontal, SIF_ALL};
        // Both bars are queried even when hidden, so the grid has to keep their pages up to date
        // then too.
        ASSERT_TRUE(GetScrollInfo(grid_->Handle(), SB_VERT, &vertical));
        ASSERT_TRUE(GetScrollInfo(grid_->Handle(), SB_HORZ, &horizontal));
        // The pages are what the client area holds (no more than the whole range).
        const int rowsInView = std::max(1, (static_cast<int>(client.bottom) - 25) / 25);
        EXPECT_EQ(grid_->VisibleRowCount(), rowsInView);
        EXPECT_EQ(static_cast<int>(vertical.nPage), std::min(rowsInView, c.entries));
        EXPECT_EQ(static_cast<int>(horizontal.nPage), std::min(static_cast<int>(client.right), content));
    }
}

}  // namespace
