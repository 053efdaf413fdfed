/*
 * Shows an InventoryTable as a scrolling grid and edits it through one child EDIT control that is
 * shown over the cell being edited. HandleMessage turns window messages into calls that move the
 * current cell, drag a selection or column line, scroll, or start an edit. Moves go through
 * MoveTo, which scrolls the cell into view and repaints; the selection is the rectangle between
 * anchor_ and current_. Row 0 is the header and stays in place, topRow_ is the first row below it,
 * and leftOffset_ is a scroll distance in pixels. The editor is placed only when an edit begins,
 * so the scroll and size handlers end the edit before they move the view.
 */
#include "ui/StringGrid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

namespace {

constexpr int TextMargin = 2;
constexpr int LineGrabWidth = 3;  // how near a column line the mouse may be to drag it
constexpr int HorizontalLine = 16;

bool KeyDown(int key)
{
    // The high bit of the result means "down", which makes the short negative.
    return GetKeyState(key) < 0;
}

// Asks for the thumb position in full, because the scroll message itself carries only 16 bits of
// it.
int TrackPosition(HWND hwnd, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, bar, &info);
    return info.nTrackPos;
}

std::string WindowText(HWND hwnd)
{
    // One extra character leaves room for the terminating null; the resize then trims the string
    // to what was really copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// The grid keeps the font handle without ever deleting it, so the font must outlive the grid.
TStringGrid::TStringGrid(HWND parent, InventoryTable& table, std::array<int, InventoryTable::ColCount> colWidths,
                         HFONT font)
    : table_(table), colWidths_(colWidths), font_(font)
{
    Create({.className = "TStringGrid",
            .exStyle = WS_EX_CLIENTEDGE,
            .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
            .parent = parent});
    // Created without WS_VISIBLE and with no size: BeginEdit places and shows it.
    editor_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, Handle(), nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The grid's address travels as reference data, which is how the static EditorProcedure finds
    // its object.
    SetWindowSubclass(editor_, EditorProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    UpdateScrollBars();
}

TStringGrid::~TStringGrid()
{
    // The editor may already have been destroyed along with its parent window. If not, the
    // subclass must go, or later messages would reach a grid that no longer exists.
    if (IsWindow(editor_))
        RemoveWindowSubclass(editor_, EditorProcedure, 1);
}

void TStringGrid::SetBounds(int x, int y, int width, int height)
{
    MoveWindow(Handle(), x, y, width, height, TRUE);
}

void TStringGrid::SetVisible(bool visible)
{
    if (!visible)
        EndEdit(true);
    ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

void TStringGrid::TableChanged()
{
    // Both corners of the selection are pulled back when rows have gone: with the current row at
    // 40 and a new last row of 12, it becomes 12.
    current_.row = std::min(current_.row, LastRow());
    anchor_.row = std::min(anchor_.row, LastRow());
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, FALSE);
}

// ---- geometry

SIZE TStringGrid::ClientSize() const
{
    RECT client;
    GetClientRect(Handle(), &client);
    return {client.right, client.bottom};
}

int TStringGrid::VisibleRowCount() const
{
    // Takes off the header and counts whole rows only: with a pitch of 20 and a height of 210,
    // (210 - 20) / 20 gives 9. The minimum of 1 keeps page moves going in a tiny window.
    return std::max(1, (static_cast<int>(ClientSize().cy) - RowPitch) / RowPitch);
}

int TStringGrid::ColLeft(int col) const
{
    // In client coordinates, so columns scrolled off to the left get negative values. Passing
    // ColCount gives the end of the last column, which ContentWidth relies on.
    int x = -leftOffset_;
    for (int c = 0; c < col; ++c)
        x += colWidths_[c] + GridLineWidth;
    return x;
}

int TStringGrid::ContentWidth() const
{
    // Adding the offset back cancels the one inside ColLeft, so the width does not change with
    // scrolling.
    return ColLeft(InventoryTable::ColCount) + leftOffset_;
}

RECT TStringGrid::CellRect(int col, int row) const
{
    const int left = ColLeft(col);
    // With topRow_ at 5, row 5 starts one pitch down, just under the header, and row 7 three
    // pitches down. The rectangle leaves out the grid lines at its right and bottom.
    const int top = row == 0 ? 0 : RowPitch * (1 + row - topRow_);
    return {left, top, left + colWidths_[col], top + DefaultRowHeight};
}

// The reverse of CellRect; a grid line counts as part of the cell to its left. On a miss, cell is
// left untouched, and OnMouseMove depends on that.
bool TStringGrid::HitCell(int x, int y, CellRef& cell) const
{
    // With a pitch of 20 and topRow_ at 5, y = 45 gives 5 + 2 - 1 = row 6, whose top is at 40.
    const int row = y < RowPitch ? 0 : topRow_ + y / RowPitch - 1;
    if (y < 0 || row > LastRow())
        return false;
    for (int col = 0; col < InventoryTable::ColCount; ++col) {
        const RECT r = CellRect(col, row);
        if (x >= r.left && x < r.right + GridLineWidth) {
            cell = {col, row};
            return true;
        }
    }
    return false;
}

int TStringGrid::ColumnLineAt(int x, int y) const
{
    // Column lines can be grabbed in the header row only. Where the reach of two lines overlaps,
    // the left one wins.
    if (y < 0 || y >= RowPitch)
        return -1;
    for (int col = 0; col < InventoryTable::ColCount; ++col) {
        const int line = CellRect(col, 0).right;
        if (x >= line - LineGrabWidth && x <= line + LineGrabWidth)
            return col;
    }
    return -1;
}

bool TStringGrid::IsSelected(int col, int row) const
{
    // The anchor may lie on either side of the current cell, hence the minimum and maximum in both
    // directions.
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
    const SIZE client = ClientSize();

    SCROLLINFO vertical{};
    vertical.cbSize = sizeof vertical;
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Positions are row numbers. Windows stops the thumb at nMax - nPage + 1, the same limit that
    // ScrollTo computes as maxTop.
    vertical.nMin = 1;
    vertical.nMax = LastRow();
    vertical.nPage = static_cast<UINT>(VisibleRowCount());
    vertical.nPos = topRow_;
    SetScrollInfo(Handle(), SB_VERT, &vertical, TRUE);

    SCROLLINFO horizontal{};
    horizontal.cbSize = sizeof horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    horizontal.nMin = 0;
    // The range includes both ends, so a content 500 pixels wide runs from 0 to 499.
    horizontal.nMax = ContentWidth() - 1;
    horizontal.nPage = static_cast<UINT>(std::max<LONG>(client.cx, 0));
    horizontal.nPos = leftOffset_;
    SetScrollInfo(Handle(), SB_HORZ, &horizontal, TRUE);

    updatingScrollBars_ = false;
}

void TStringGrid::ScrollTo(int topRow, int leftOffset)
{
    // The last page stays full: with 100 rows and 9 visible, the top row goes no further than 92.
    // Callers may therefore pass positions out of range.
    const int maxTop = std::max(1, LastRow() - VisibleRowCount() + 1);
    const int maxLeft = std::max(0, ContentWidth() - static_cast<int>(ClientSize().cx));
    topRow = std::clamp(topRow, 1, maxTop);
    leftOffset = std::clamp(leftOffset, 0, maxLeft);
    // Nothing is repainted when the position stays the same, so a caller that changed something
    // else must invalidate the window itself.
    if (topRow == topRow_ && leftOffset == leftOffset_)
        return;
    topRow_ = topRow;
    leftOffset_ = leftOffset;
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TStringGrid::MakeCurrentVisible()
{
    int top = topRow_;
    if (current_.row < top)
        top = current_.row;
    else if (current_.row >= top + VisibleRowCount())
        top = current_.row - VisibleRowCount() + 1;

    int left = leftOffset_;
    // Both edges are measured from the start of the content, the same scale as leftOffset_, and
    // not from the window's edge.
    const int cellLeft = ColLeft(current_.col) + leftOffset_;
    const int cellRight = cellLeft + colWidths_[current_.col];
    const int width = ClientSize().cx;
    if (cellRight - left > width)
        left = cellRight - width;
    // Tested last so that a cell wider than the window shows its beginning: for a cell from 100 to
    // 400 in a width of 200, left becomes 200 and then 100.
    if (cellLeft < left)
        left = cellLeft;
    ScrollTo(top, left);
}

void TStringGrid::MoveTo(int col, int row, bool extend)
{
    // Clamping here lets callers ask for rows and columns beyond the table. It needs LastRow() to
    // be at least 1.
    current_ = {std::clamp(col, 0, InventoryTable::ColCount - 1), std::clamp(row, 1, LastRow())};
    // When extending, the anchor stays behind and the selection stretches from it; otherwise the
    // selection shrinks to the one cell.
    if (!extend)
        anchor_ = current_;
    MakeCurrentVisible();
    // Needed even without scrolling, because the highlight has moved.
    InvalidateRect(Handle(), nullptr, FALSE);
}

// ---- painting

void TStringGrid::Paint(HDC dc, const RECT& dirty)
{
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    const SIZE client = ClientSize();
    FillRect(dc, &dirty, GetSysColorBrush(COLOR_WINDOW));  // beyond the last column and row
    // The row that holds the top of the dirty area, by the same sum as in HitCell. The maximum
    // covers an area starting in the header, where the sum would give the row above topRow_.
    const int firstRow = std::max(topRow_, topRow_ + static_cast<int>(dirty.top) / RowPitch - 1);
    lastPaintedRows_ = 0;

    auto paintRow = [&](int row) {
        for (int col = 0; col < InventoryTable::ColCount; ++col) {
            const RECT r = CellRect(col, row);
            if (r.right + GridLineWidth > dirty.left && r.left < dirty.right)
                PaintCell(dc, col, row, r);
        }
        ++lastPaintedRows_;
    };
    if (dirty.top < RowPitch)
        paintRow(0);
    for (int row = firstRow; row <= LastRow(); ++row) {
        const RECT r = CellRect(0, row);
        // Rows run downwards, so the first one below the dirty area or the window ends the loop.
        if (r.top >= dirty.bottom || r.top >= client.cy)
            break;
        paintRow(row);
    }

    SelectObject(dc, oldFont);
}

void TStringGrid::PaintCell(HDC dc, int col, int row, const RECT& bounds)
{
    const bool fixed = row < InventoryTable::FixedRows;
    const bool focused = GetFocus() == Handle();
    const bool isCurrent = current_ == CellRef{col, row};
    // The current cell keeps plain colours while the grid has the focus, and gets a focus
    // rectangle instead. Without the focus it is highlighted like the rest of the selection.
    const bool highlighted = !fixed && IsSelected(col, row) && !(isCurrent && focused);

    const int background = fixed ? COLOR_BTNFACE : highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    SetBkColor(dc, GetSysColor(background));
    SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::string& text = table_.Cell(col, row);
    // ETO_OPAQUE fills the whole cell with the background colour and ETO_CLIPPED stops long text
    // from running into the next one.
    ExtTextOutA(dc, bounds.left + TextMargin, bounds.top + TextMargin, ETO_OPAQUE | ETO_CLIPPED, &bounds,
                text.data(), static_cast<UINT>(text.size()), nullptr);

    RECT edge = bounds;
    if (fixed)
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    else if (isCurrent && focused)
        DrawFocusRect(dc, &edge);

    const HBRUSH line = GetSysColorBrush(fixed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    // The lines lie just outside the cell's bounds. This one also covers the corner, so the bottom
    // line can end at bounds.right.
    const RECT rightLine{bounds.right, bounds.top, bounds.right + GridLineWidth, bounds.bottom + GridLineWidth};
    const RECT bottomLine{bounds.left, bounds.bottom, bounds.right, bounds.bottom + GridLineWidth};
    FillRect(dc, &rightLine, line);
    FillRect(dc, &bottomLine, line);
}

// ---- editing

void TStringGrid::BeginEdit(bool keepText)
{
    if (editing_ || current_.row < InventoryTable::FixedRows)
        return;
    // Must come before PlaceEditor, which uses the cell's position on screen at that moment.
    MakeCurrentVisible();
    editing_ = true;
    // The commit goes to this remembered cell, even if current_ has moved by then.
    edited_ = current_;
    SetWindowTextA(editor_, keepText ? table_.Cell(current_.col, current_.row).c_str() : "");
    PlaceEditor();
    ShowWindow(editor_, SW_SHOW);
    SetFocus(editor_);
    const int end = GetWindowTextLengthA(editor_);
    // An empty selection at the end puts the caret after the text, so typing adds to it and does
    // not replace it.
    SendMessageA(editor_, EM_SETSEL, end, end);
}

void TStringGrid::PlaceEditor()
{
    // The same inset as the painted text at the left and top; the editor still reaches the cell's
    // right and bottom edges.
    const RECT cell = CellRect(edited_.col, edited_.row);
    MoveWindow(editor_, cell.left + TextMargin, cell.top + TextMargin, cell.right - cell.left - TextMargin,
               cell.bottom - cell.top - TextMargin, TRUE);
}

void TStringGrid::EndEdit(bool commit)
{
    if (!editing_)
        return;
    // Cleared first: moving the focus below comes back here through WM_KILLFOCUS.
    editing_ = false;
    if (commit)
        table_.SetCell(edited_.col, edited_.row, WindowText(editor_));
    // Taken back only from the editor itself: if the user has gone to another control, the focus
    // stays there.
    if (GetFocus() == editor_)
        SetFocus(Handle());
    ShowWindow(editor_, SW_HIDE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT CALLBACK TStringGrid::EditorProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self)
{
    auto* grid = reinterpret_cast<TStringGrid*>(self);
    switch (message) {
    case WM_GETDLGCODE: {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Tab leaves the cell for the next control; every other key is the editor's.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        // Claims Return and Escape too, which dialog navigation would otherwise take before
        // WM_KEYDOWN could end the edit.
        return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            grid->EndEdit(true);
            return 0;
        case VK_ESCAPE:
            grid->EndEdit(false);
            return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            // Keys that leave the cell vertically commit first and are then replayed on the grid,
            // which moves the current cell. Left, Right, Home and End stay with the editor's text.
            grid->EndEdit(true);
            SendMessageA(grid->Handle(), message, wParam, lParam);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == VK_ESCAPE)
            return 0;  // handled at WM_KEYDOWN; no beep
        break;
    case WM_KILLFOCUS:
        // The control finishes its own handling of the lost focus before EndEdit hides it.
        DefSubclassProc(hwnd, message, wParam, lParam);
        grid->EndEdit(true);
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// ---- input

void TStringGrid::OnKeyDown(WPARAM key)
{
    const bool extend = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const int lastCol = InventoryTable::ColCount - 1;
    // No bounds are checked here because MoveTo clamps: Page Up from row 5 with 9 rows visible
    // asks for row -4 and lands on row 1.
    switch (key) {
    case VK_UP: MoveTo(current_.col, current_.row - 1, extend); break;
    case VK_DOWN: MoveTo(current_.col, current_.row + 1, extend); break;
    case VK_LEFT: MoveTo(current_.col - 1, current_.row, extend); break;
    case VK_RIGHT: MoveTo(current_.col + 1, current_.row, extend); break;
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
    EndEdit(true);
    SetFocus(Handle());
    // Tested before the cells, so a press near a line in the header starts a resize and not a
    // selection.
    const int line = ColumnLineAt(x, y);
    if (line >= 0) {
        sizingCol_ = line;
        sizingStartX_ = x;
        // Each later move computes the width from this starting point, so rounding to the minimum
        // width does not add up during the drag.
        sizingStartWidth_ = colWidths_[line];
        SetCapture(Handle());
        return;
    }
    CellRef cell{};
    if (!HitCell(x, y, cell) || cell.row < InventoryTable::FixedRows)
        return;
    MoveTo(cell.col, cell.row, extend);
    selecting_ = true;
    // With the capture, moves and the release still arrive when the mouse is outside the window.
    SetCapture(Handle());
}

void TStringGrid::OnMouseMove(int x, int y)
{
    if (sizingCol_ >= 0) {
        colWidths_[sizingCol_] = std::max(MinColWidth, sizingStartWidth_ + x - sizingStartX_);
        UpdateScrollBars();
        InvalidateRect(Handle(), nullptr, FALSE);
    } else if (selecting_) {
        // Past the edges, the selection follows the nearest cell and the view scrolls to it.
        const SIZE client = ClientSize();
        // Starts as the current cell because HitCell may miss, for example to the right of the
        // last column; the selection then stays put.
        CellRef cell = current_;
        HitCell(std::clamp(x, 0, static_cast<int>(client.cx) - 1), std::max(y, RowPitch), cell);
        // Beyond the top or bottom, each mouse move takes the selection one row further; MoveTo
        // stops it at the first and last rows.
        if (y >= client.cy)
            cell.row = current_.row + 1;
        else if (y < RowPitch)
            cell.row = current_.row - 1;
        if (!(cell == current_))
            MoveTo(cell.col, cell.row, true);
    }
}

void TStringGrid::OnVScroll(WORD request)
{
    const int trackPos = TrackPosition(Handle(), SB_VERT);
    int top = topRow_;
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= VisibleRowCount(); break;
    case SB_PAGEDOWN: top += VisibleRowCount(); break;
    case SB_TOP: top = 1; break;
    // Deliberately too far: ScrollTo brings it back to the last full page.
    case SB_BOTTOM: top = LastRow(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = trackPos; break;
    // Other requests, such as SB_ENDSCROLL, leave both the view and a running edit alone.
    default: return;
    }
    EndEdit(true);
    ScrollTo(top, leftOffset_);
}

void TStringGrid::OnHScroll(WORD request)
{
    const int trackPos = TrackPosition(Handle(), SB_HORZ);
    int left = leftOffset_;
    const int page = ClientSize().cx;
    switch (request) {
    case SB_LINELEFT: left -= HorizontalLine; break;
    case SB_LINERIGHT: left += HorizontalLine; break;
    case SB_PAGELEFT: left -= page; break;
    case SB_PAGERIGHT: left += page; break;
    case SB_LEFT: left = 0; break;
    // Past the limit as well, and clamped by ScrollTo to the last full width.
    case SB_RIGHT: left = ContentWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: left = trackPos; break;
    default: return;
    }
    EndEdit(true);
    ScrollTo(topRow_, left);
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
        // A larger window may leave the old position past the new limit. With 100 rows and the top
        // at 92, growing from 9 to 19 visible rows brings the top back to 82.
        ScrollTo(topRow_, leftOffset_);
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE: {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Tab is not claimed, so that dialog navigation can move on to the next control.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        // Leaves out control characters such as Return, Escape and Backspace, and 127, which
        // Ctrl+Backspace sends.
        if (wParam >= ' ' && wParam != 127) {
            // A typed character starts editing and replaces the cell's text.
            BeginEdit(false);
            if (editing_)
                SendMessageA(editor_, WM_CHAR, wParam, lParam);
        }
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: {
        CellRef cell{};
        if (HitCell(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), cell) && cell.row >= InventoryTable::FixedRows) {
            MoveTo(cell.col, cell.row, false);
            BeginEdit(true);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        // Releasing the capture sends WM_CAPTURECHANGED, and the drag state is cleared there.
        if (GetCapture() == Handle())
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        // Ends either kind of drag in one place, including when another window takes the capture
        // away.
        selecting_ = false;
        sizingCol_ = -1;
        return 0;
    case WM_SETCURSOR: {
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(Handle(), &at);
        if (LOWORD(lParam) == HTCLIENT && (sizingCol_ >= 0 || ColumnLineAt(at.x, at.y) >= 0)) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    }
    case WM_MOUSEWHEEL: {
        EndEdit(true);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // Turning the wheel forward gives a positive count and moves up. It is the current cell
        // that moves, with the view following, and a wider selection collapses.
        MoveTo(current_.col, current_.row - notches, false);
        return 0;
    }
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
        font_ = reinterpret_cast<HFONT>(wParam);
        // The editor must change along with the grid, or a cell's text would change its look when
        // edited.
        SendMessageA(editor_, WM_SETFONT, wParam, lParam);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}
