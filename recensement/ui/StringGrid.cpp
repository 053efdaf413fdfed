/*
 * Draws the inventory table in a child window and turns keys, mouse and scroll messages into
 * moves, selections and edits. HandleMessage passes input to the On... methods; these change
 * current_, anchor_ or the scroll position, then invalidate the window so that WM_PAINT draws the
 * new state. GridGeometry holds the sizes and scroll position, and UpdateScrollBars copies them to
 * the window's scroll bars. One edit box serves all cells: BeginEdit lays it over the current cell
 * and EndEdit writes its text to the table. It does not follow scrolling, so the scroll handlers
 * end the edit first.
 */
#include "recensement/ui/StringGrid.h"

#include "recensement/ui/WindowDpi.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

namespace {

// Designed at 96 pixels per inch.
constexpr int TextMargin = 2;
constexpr int HorizontalLine = 16;

constexpr WPARAM MaxEditorText = 0x7FFFFFFE;  // the most a single-line edit box takes

bool KeyDown(int key)
{
    // GetKeyState sets the high bit of a signed 16-bit value while the key is down, which makes it
    // negative.
    return GetKeyState(key) < 0;
}

int TrackPosition(HWND hwnd, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The scroll messages carry the thumb position in 16 bits only; SIF_TRACKPOS gives it in full,
    // which a long table needs.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, bar, &info);
    return info.nTrackPos;
}

std::string WindowText(HWND hwnd)
{
    // The extra character is room for the terminating zero. GetWindowTextA returns the count
    // without it, so the resize drops it again.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetScrollBar(HWND hwnd, int bar, int min, int max, int page, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = min;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    info.nPos = position;
    SetScrollInfo(hwnd, bar, &info, TRUE);
}

}  // namespace

TStringGrid::TStringGrid(HWND parent, InventoryTable& table, std::array<int, InventoryTable::ColCount> colWidths,
                         HFONT font, int dpi)
    : table_(table), geometry_(table.RowCount(), colWidths, dpi), font_(font)
{
    // Messages sent during creation already reach HandleMessage while editor_ is still null.
    // WM_SIZE is harmless then because EndEdit returns at once when editing_ is false. The editor
    // comes second as it needs this window as its parent.
    Create({.className = "TStringGrid",
            .exStyle = WS_EX_CLIENTEDGE,
            .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
            .parent = parent});
    editor_ = std::make_unique<TCellEditor>(*this, font_);
    UpdateScrollBars();
}

void TStringGrid::SetBounds(int x, int y, int width, int height)
{
    MoveWindow(Handle(), x, y, width, height, TRUE);
}

void TStringGrid::SetDpi(int dpi)
{
    // The geometry goes first: the scroll bars, the editor's place and the scaled margin are all
    // worked out from its new density.
    geometry_.SetDpi(dpi);
    UpdateScrollBars();
    if (editing_)
        PlaceEditor();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TStringGrid::SetVisible(bool visible)
{
    // Hiding the grid keeps what was typed, as it commits the open edit.
    if (!visible)
        EndEdit(true);
    ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

void TStringGrid::TableChanged()
{
    geometry_.SetRowCount(table_.RowCount());
    // If rows were removed, both ends of the selection move up to the last row, so neither points
    // past the table.
    current_.row = std::min(current_.row, LastRow());
    anchor_.row = std::min(anchor_.row, LastRow());
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, FALSE);
}

// ---- geometry

RECT TStringGrid::CellRect(int col, int row) const
{
    const GridGeometry::Rect r = geometry_.CellRect(col, row);
    return {r.left, r.top, r.right, r.bottom};
}

bool TStringGrid::IsSelected(int col, int row) const
{
    // The selection is the rectangle between anchor_ and current_, whichever of them lies further
    // up or left.
    return col >= std::min(anchor_.col, current_.col) && col <= std::max(anchor_.col, current_.col) &&
           row >= std::min(anchor_.row, current_.row) && row <= std::max(anchor_.row, current_.row);
}

// ---- scrolling and moving

void TStringGrid::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;

    // Both bars are decided afresh from the whole area, as if neither were shown.
    RECT client;
    GetClientRect(Handle(), &client);
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    const int barWidth = SystemMetricForDpi(SM_CXVSCROLL, geometry_.Dpi());
    const int barHeight = SystemMetricForDpi(SM_CYHSCROLL, geometry_.Dpi());
    // GetClientRect leaves out bars that are showing, so their thickness is added back. With a
    // client width of 300 and a shown vertical bar of 17, Fit starts from 317.
    geometry_.Fit(client.right + (style & WS_VSCROLL ? barWidth : 0),
                  client.bottom + (style & WS_HSCROLL ? barHeight : 0), barWidth, barHeight);

    // A bar shows when its page is smaller than its range, which is what Fit decided.
    SetScrollBar(Handle(), SB_VERT, 1, geometry_.LastRow(), geometry_.VisibleRowCount(), geometry_.TopRow());
    // The maximum is inclusive, hence the - 1. Content of 500 gives the range 0 to 499; a page of
    // 500 covers it and the bar hides.
    SetScrollBar(Handle(), SB_HORZ, 0, geometry_.ContentWidth() - 1, geometry_.ClientWidth(), geometry_.LeftOffset());

    updatingScrollBars_ = false;
}

void TStringGrid::ScrollTo(int topRow, int leftOffset)
{
    if (geometry_.ScrollTo(topRow, leftOffset))
        ViewScrolled();
}

void TStringGrid::MakeCurrentVisible()
{
    if (geometry_.ScrollIntoView(current_))
        ViewScrolled();
}

void TStringGrid::ViewScrolled()
{
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TStringGrid::MoveTo(int col, int row, bool extend)
{
    // The clamp lets callers pass a plain step, such as one row above the first or a page past the
    // end.
    current_ = {std::clamp(col, 0, InventoryTable::ColCount - 1), std::clamp(row, 1, LastRow())};
    // Without extend the anchor follows, which shrinks the selection to one cell; with it the
    // anchor stays and the selection grows from there.
    if (!extend)
        anchor_ = current_;
    MakeCurrentVisible();
    // Needed even when the view did not scroll, since the highlight and the focus frame have
    // moved.
    InvalidateRect(Handle(), nullptr, FALSE);
}

// ---- painting

void TStringGrid::Paint(HDC dc, const RECT& dirty)
{
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    FillRect(dc, &dirty, GetSysColorBrush(COLOR_WINDOW));  // beyond the last column and row
    // Counts the rows drawn in this pass, the header included when it is drawn.
    lastPaintedRows_ = 0;

    auto paintRow = [&](int row) {
        for (int col = 0; col < InventoryTable::ColCount; ++col) {
            const RECT r = CellRect(col, row);
            // The cell's right-hand line lies outside its rectangle, so it is added; otherwise a
            // repaint of that line alone would miss it.
            if (r.right + GridGeometry::LineWidth > dirty.left && r.left < dirty.right)
                PaintCell(dc, col, row, r);
        }
        ++lastPaintedRows_;
    };
    // The header is drawn apart, as RowsBetween returns entry rows only.
    if (dirty.top < geometry_.RowPitch())
        paintRow(0);
    const GridGeometry::RowSpan rows = geometry_.RowsBetween(dirty.top, dirty.bottom);
    for (int row = rows.first; row <= rows.last; ++row)
        paintRow(row);

    SelectObject(dc, oldFont);
}

void TStringGrid::PaintCell(HDC dc, int col, int row, const RECT& bounds)
{
    const bool fixed = row < InventoryTable::FixedRows;
    const bool focused = GetFocus() == Handle();
    const bool isCurrent = current_ == CellRef{col, row};
    // With the focus, the current cell keeps plain colours and gets a focus frame instead; without
    // it, the cell is highlighted like the rest of the selection.
    const bool highlighted = !fixed && IsSelected(col, row) && !(isCurrent && focused);

    const int background = fixed ? COLOR_BTNFACE : highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    SetBkColor(dc, GetSysColor(background));
    SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::string& text = table_.Cell(col, row);
    const int margin = Scaled(TextMargin);
    // ETO_OPAQUE fills the whole cell with the background colour, even for empty text, and
    // ETO_CLIPPED stops long text from running into the next cell.
    ExtTextOutA(dc, bounds.left + margin, bounds.top + margin, ETO_OPAQUE | ETO_CLIPPED, &bounds,
                text.data(), static_cast<UINT>(text.size()), nullptr);

    RECT edge = bounds;
    if (fixed)
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    else if (isCurrent && focused)
        DrawFocusRect(dc, &edge);

    const HBRUSH lineBrush = GetSysColorBrush(fixed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    constexpr int line = GridGeometry::LineWidth;
    // This line runs one pixel further down to fill the corner where the two lines meet; the
    // bottom line stops short of it.
    const RECT rightLine{bounds.right, bounds.top, bounds.right + line, bounds.bottom + line};
    const RECT bottomLine{bounds.left, bounds.bottom, bounds.right, bounds.bottom + line};
    FillRect(dc, &rightLine, lineBrush);
    FillRect(dc, &bottomLine, lineBrush);
}

// ---- editing

void TStringGrid::BeginEdit(bool keepText)
{
    if (editing_ || current_.row < InventoryTable::FixedRows)
        return;
    // Scrolls first, because PlaceEditor takes the cell's position from the current scroll offset.
    MakeCurrentVisible();
    editing_ = true;
    // The edit keeps its own cell, so placing and committing do not depend on current_, which can
    // change in the meantime.
    edited_ = current_;
    const HWND editor = editor_->Handle();
    SetWindowTextA(editor, keepText ? table_.Cell(current_.col, current_.row).c_str() : "");
    PlaceEditor();
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
    const int end = GetWindowTextLengthA(editor);
    // Equal start and end select nothing and put the caret after the last character.
    SendMessageA(editor, EM_SETSEL, end, end);
}

void TStringGrid::PlaceEditor()
{
    const RECT cell = CellRect(edited_.col, edited_.row);
    const int margin = Scaled(TextMargin);
    // The margin is taken off the left and top only. A cell from 0 to 100 with a margin of 2 gets
    // a box from 2, 98 wide, ending at the cell's right edge.
    MoveWindow(editor_->Handle(), cell.left + margin, cell.top + margin, cell.right - cell.left - margin,
               cell.bottom - cell.top - margin, TRUE);
}

void TStringGrid::EndEdit(bool commit)
{
    if (!editing_)
        return;
    // Cleared first: moving the focus below comes back here through WM_KILLFOCUS.
    editing_ = false;
    const HWND editor = editor_->Handle();
    if (commit)
        table_.SetCell(edited_.col, edited_.row, WindowText(editor));
    // Takes the focus back only if the editor holds it, so an edit that ended because the user
    // went to another control leaves the focus there.
    if (GetFocus() == editor)
        SetFocus(Handle());
    ShowWindow(editor, SW_HIDE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

TCellEditor::TCellEditor(TStringGrid& grid, HFONT font) : grid_(grid)
{
    // Created without WS_VISIBLE: the box stays hidden until BeginEdit shows it.
    CreateControl({.className = "EDIT", .style = WS_CHILD | ES_AUTOHSCROLL, .parent = grid.Handle()});
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A cell holds text of any length; by default the box would take no more
    // than about 30,000 characters and drop what is typed beyond them.
    SendMessageA(Handle(), EM_SETLIMITTEXT, MaxEditorText, 0);
}

LRESULT TCellEditor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // lParam is null when the dialog code is asked for without a particular key message.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        const LRESULT code = Window::HandleMessage(message, wParam, lParam);
        // Tab leaves the cell for the next control; every other key is the editor's.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            return code;
        return code | DLGC_WANTALLKEYS;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            grid_.EndEdit(true);
            return 0;
        case VK_ESCAPE:
            grid_.EndEdit(false);
            return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            // These keys commit the text and are then passed on, so that OnKeyDown moves the
            // current cell just as it does outside an edit.
            grid_.EndEdit(true);
            SendMessageA(grid_.Handle(), message, wParam, lParam);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == VK_ESCAPE)
            return 0;  // handled at WM_KEYDOWN; no beep
        break;
    case WM_KILLFOCUS:
        // The edit control handles the loss of focus first, to put away its caret, before EndEdit
        // hides it.
        Window::HandleMessage(message, wParam, lParam);
        grid_.EndEdit(true);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

// ---- input

void TStringGrid::OnKeyDown(WPARAM key)
{
    const bool extend = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const int lastCol = InventoryTable::ColCount - 1;
    switch (key) {
    case VK_UP: MoveTo(current_.col, current_.row - 1, extend); break;
    case VK_DOWN: MoveTo(current_.col, current_.row + 1, extend); break;
    case VK_LEFT: MoveTo(current_.col - 1, current_.row, extend); break;
    case VK_RIGHT: MoveTo(current_.col + 1, current_.row, extend); break;
    // MoveTo limits the target. With 4 rows in view, Page Down goes from row 3 to row 7, or to the
    // last row if that comes sooner.
    case VK_PRIOR: MoveTo(current_.col, current_.row - VisibleRowCount(), extend); break;
    case VK_NEXT: MoveTo(current_.col, current_.row + VisibleRowCount(), extend); break;
    case VK_HOME: MoveTo(0, control ? 1 : current_.row, extend); break;
    case VK_END: MoveTo(lastCol, control ? LastRow() : current_.row, extend); break;
    case VK_F2:
    case VK_RETURN: BeginEdit(true); break;
    }
}

void TStringGrid::OnMouseDown(int x, int y, bool extend)
{
    // Commits before anything moves, while the edited cell is still the one the text belongs to.
    EndEdit(true);
    SetFocus(Handle());
    // Tested before the cells, because the grab zone of a column line overlaps the header cells on
    // both sides of it.
    if (const auto line = geometry_.ColumnLineAt(x, y)) {
        sizingCol_ = *line;
        sizingStartX_ = x;
        sizingStartWidth_ = geometry_.ColWidth(*line);
        SetCapture(Handle());
        return;
    }
    const auto cell = geometry_.HitCell(x, y);
    if (!cell || cell->row < InventoryTable::FixedRows)
        return;
    MoveTo(cell->col, cell->row, extend);
    selecting_ = true;
    // With the capture, moves keep arriving outside the window, which is what lets a drag scroll
    // past the edges.
    SetCapture(Handle());
}

void TStringGrid::OnMouseMove(int x, int y)
{
    if (sizingCol_ >= 0) {
        // Measured from where the drag began, not from the last move. A width of 80 grabbed at x
        // 100 and dragged to 130 becomes 80 + 130 - 100 = 110. After stopping at the minimum, the
        // line meets the pointer again on the way back.
        geometry_.SetColWidth(sizingCol_, sizingStartWidth_ + x - sizingStartX_);
        UpdateScrollBars();
        InvalidateRect(Handle(), nullptr, FALSE);
    } else if (selecting_) {
        // Past the edges, the selection follows the nearest cell and the view scrolls to it.
        const int rowPitch = geometry_.RowPitch();
        // Raising y to the first entry row keeps the header out of the selection. Where no cell is
        // hit, right of the last column or below the last row, the current one stands in.
        const auto hit = geometry_.HitCell(std::clamp(x, 0, geometry_.ClientWidth() - 1), std::max(y, rowPitch));
        CellRef cell = hit.value_or(current_);
        // Outside the rows, each mouse move takes the selection one row further; MoveTo stops it
        // at the ends and scrolls.
        if (y >= geometry_.ClientHeight())
            cell.row = current_.row + 1;
        else if (y < rowPitch)
            cell.row = current_.row - 1;
        // Skips the repaint while the pointer stays within one cell.
        if (!(cell == current_))
            MoveTo(cell.col, cell.row, true);
    }
}

void TStringGrid::OnMouseWheel(int delta)
{
    // As the system's lists do: the view moves, the current cell stays where it is.
    UINT linesSetting = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &linesSetting, 0);
    // At 3 rows per notch, a delta of 120 gives 3 rows and a delta of 40 gives 1. Smaller parts
    // wait in wheel_, and the edit stays open until a whole row is due.
    const int rows = wheel_.Add(delta, RowsPerNotch(linesSetting, VisibleRowCount()));
    if (rows == 0)
        return;
    EndEdit(true);
    // Turning the wheel away from the user gives positive rows, and those move the view towards
    // the top.
    ScrollTo(TopRow() - rows, LeftOffset());
}

void TStringGrid::OnVScroll(WORD request)
{
    const int trackPos = TrackPosition(Handle(), SB_VERT);
    int top = TopRow();
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= VisibleRowCount(); break;
    case SB_PAGEDOWN: top += VisibleRowCount(); break;
    case SB_TOP: top = 1; break;
    // Further than the view can go; ScrollTo brings it back to the last full page.
    case SB_BOTTOM: top = LastRow(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = trackPos; break;
    // Other requests, such as the end of a scroll, leave an open edit alone.
    default: return;
    }
    EndEdit(true);
    ScrollTo(top, LeftOffset());
}

void TStringGrid::OnHScroll(WORD request)
{
    const int trackPos = TrackPosition(Handle(), SB_HORZ);
    int left = LeftOffset();
    const int page = geometry_.ClientWidth();
    switch (request) {
    case SB_LINELEFT: left -= Scaled(HorizontalLine); break;
    case SB_LINERIGHT: left += Scaled(HorizontalLine); break;
    case SB_PAGELEFT: left -= page; break;
    case SB_PAGERIGHT: left += page; break;
    case SB_LEFT: left = 0; break;
    // Past the limit on purpose: with content 500 and a client width of 300, ScrollTo cuts it to
    // 200.
    case SB_RIGHT: left = geometry_.ContentWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: left = trackPos; break;
    default: return;
    }
    EndEdit(true);
    ScrollTo(TopRow(), left);
}

LRESULT TStringGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc, ps.rcPaint);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // every pixel is painted at WM_PAINT
    case WM_SIZE:
        EndEdit(true);
        UpdateScrollBars();
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE: {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Tab is left to the dialog's own handling, so it moves on to the next control; other keys
        // come to the grid.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        // Leaves out control codes, such as those of Enter, Escape and Backspace, and 127, which
        // Ctrl+Backspace sends.
        if (wParam >= ' ' && wParam != 127) {
            // A typed character starts editing and replaces the cell's text.
            BeginEdit(false);
            // BeginEdit may refuse, as it does on a header row. Otherwise the editor gets the same
            // character, so the first one typed is not lost.
            if (editing_)
                SendMessageA(editor_->Handle(), WM_CHAR, wParam, lParam);
        }
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: {
        const auto cell = geometry_.HitCell(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (cell && cell->row >= InventoryTable::FixedRows) {
            MoveTo(cell->col, cell->row, false);
            BeginEdit(true);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        // Releasing the capture sends WM_CAPTURECHANGED, and that is where the drag state is
        // cleared.
        if (GetCapture() == Handle())
            ReleaseCapture();
        return 0;
    // Ends both kinds of drag, also when another window takes the capture before the button is let
    // go.
    case WM_CAPTURECHANGED:
        selecting_ = false;
        sizingCol_ = -1;
        return 0;
    case WM_SETCURSOR: {
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(Handle(), &at);
        // Over the scroll bars and border the hit code is not HTCLIENT, and the default cursor
        // handling applies.
        if (LOWORD(lParam) == HTCLIENT && (sizingCol_ >= 0 || geometry_.ColumnLineAt(at.x, at.y))) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    }
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The current cell is drawn differently with and without the focus.
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        // Only the handle is kept for painting, so the font must stay valid for as long as the
        // grid uses it.
        font_ = reinterpret_cast<HFONT>(wParam);
        SendMessageA(editor_->Handle(), WM_SETFONT, wParam, lParam);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
