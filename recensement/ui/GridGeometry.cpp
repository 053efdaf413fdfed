/*
 * Works out where the grid's cells lie in pixels from the row count, column widths, density and
 * scroll position, without touching a window. Changes of density, row count, column width or
 * client size all end in ScrollTo, which brings the scroll position back into range. The client
 * size is zero until Fit has run, so scroll limits mean little before that. CellRect and
 * RowsBetween turn cells into pixels; HitCell and ColumnLineAt go the other way.
 */
#include "recensement/ui/GridGeometry.h"

#include <algorithm>

GridGeometry::GridGeometry(int rowCount, std::array<int, ColCount> colWidths, int dpi)
    : rowCount_(rowCount),
      colWidths_(colWidths),
      dpi_(DesignDpi),
      rowHeight_(DesignRowHeight),
      minColWidth_(DesignMinColWidth),
      lineGrabWidth_(DesignLineGrabWidth)
{
    SetDpi(dpi);
}

void GridGeometry::SetDpi(int dpi)
{
    // Converts from the old density, so it must run before dpi_ is overwritten. The constructor
    // starts dpi_ at DesignDpi so that the designed widths pass through here too.
    for (int& width : colWidths_)
        width = Rescale(width, dpi_, dpi);
    dpi_ = dpi;
    rowHeight_ = ScaleForDpi(DesignRowHeight, dpi);
    minColWidth_ = ScaleForDpi(DesignMinColWidth, dpi);
    lineGrabWidth_ = ScaleForDpi(DesignLineGrabWidth, dpi);
    for (int& width : colWidths_)
        width = std::max(minColWidth_, width);
    ScrollTo(topRow_, leftOffset_);
}

void GridGeometry::SetRowCount(int rowCount)
{
    rowCount_ = rowCount;
    ScrollTo(topRow_, leftOffset_);
}

void GridGeometry::SetColWidth(int col, int width)
{
    colWidths_[col] = std::max(minColWidth_, width);
    ScrollTo(topRow_, leftOffset_);
}

int GridGeometry::VisibleRowsIn(int height) const
{
    // One pitch goes to the header. At a pitch of 25, a height of 130 gives (130 - 25) / 25 = 4
    // rows; a height with no room still gives 1.
    return std::max(1, (height - RowPitch()) / RowPitch());
}

GridGeometry::ScrollBars GridGeometry::Fit(int width, int height, int verticalBarWidth, int horizontalBarHeight)
{
    // A bar only ever takes room from the other; two rounds reach the fixed point.
    ScrollBars bars{false, false};
    for (int round = 0; round < 2; ++round) {
        bars.horizontal = ContentWidth() > width - (bars.vertical ? verticalBarWidth : 0);
        bars.vertical = LastRow() > VisibleRowsIn(height - (bars.horizontal ? horizontalBarHeight : 0));
    }
    clientWidth_ = std::max(0, width - (bars.vertical ? verticalBarWidth : 0));
    clientHeight_ = std::max(0, height - (bars.horizontal ? horizontalBarHeight : 0));
    ScrollTo(topRow_, leftOffset_);
    return bars;
}

int GridGeometry::ColLeft(int col) const
{
    int x = -leftOffset_;
    for (int c = 0; c < col; ++c)
        x += colWidths_[c] + LineWidth;
    return x;
}

int GridGeometry::ContentWidth() const
{
    return ColLeft(ColCount) + leftOffset_;
}

GridGeometry::Rect GridGeometry::CellRect(int col, int row) const
{
    const int left = ColLeft(col);
    // With topRow_ 5 and a pitch of 25, row 5 lies at 25, just under the header, and row 4 at 0,
    // behind it.
    const int top = row == 0 ? 0 : RowPitch() * (1 + row - topRow_);
    return {left, top, left + colWidths_[col], top + rowHeight_};
}

GridGeometry::RowSpan GridGeometry::RowsBetween(int top, int bottom) const
{
    bottom = std::min(bottom, clientHeight_);
    if (bottom <= RowPitch() || top >= bottom)
        return {topRow_, topRow_ - 1};
    // At a pitch of 25 and topRow_ 1, the span 30 to 80 gives first 1 + 0 = 1 and last 1 + 104 /
    // 25 - 2 = 3, whose top is 75.
    const int first = topRow_ + std::max(0, top / RowPitch() - 1);
    const int last = topRow_ + (bottom + RowPitch() - 1) / RowPitch() - 2;  // the last one starting above bottom
    return {first, std::min(last, LastRow())};
}

std::optional<GridGeometry::Cell> GridGeometry::HitCell(int x, int y) const
{
    if (y < 0)
        return std::nullopt;
    const int row = y < RowPitch() ? 0 : topRow_ + y / RowPitch() - 1;
    if (row > LastRow())
        return std::nullopt;
    for (int col = 0; col < ColCount; ++col) {
        const Rect r = CellRect(col, row);
        if (x >= r.left && x < r.right + LineWidth)
            return Cell{col, row};
    }
    return std::nullopt;
}

std::optional<int> GridGeometry::ColumnLineAt(int x, int y) const
{
    if (y < 0 || y >= RowPitch())
        return std::nullopt;
    for (int col = 0; col < ColCount; ++col) {
        const int line = CellRect(col, 0).right;
        if (x >= line - lineGrabWidth_ && x <= line + lineGrabWidth_)
            return col;
    }
    return std::nullopt;
}

bool GridGeometry::ScrollTo(int topRow, int leftOffset)
{
    // With LastRow 19 and 4 rows in view, the last top row is 16. The floors of 1 and 0 keep both
    // clamp ranges valid when everything fits.
    const int maxTop = std::max(1, LastRow() - VisibleRowCount() + 1);
    const int maxLeft = std::max(0, ContentWidth() - clientWidth_);
    topRow = std::clamp(topRow, 1, maxTop);
    leftOffset = std::clamp(leftOffset, 0, maxLeft);
    if (topRow == topRow_ && leftOffset == leftOffset_)
        return false;
    topRow_ = topRow;
    leftOffset_ = leftOffset;
    return true;
}

bool GridGeometry::ScrollIntoView(Cell cell)
{
    int top = topRow_;
    if (cell.row < top)
        top = cell.row;
    else if (cell.row >= top + VisibleRowCount())
        top = cell.row - VisibleRowCount() + 1;

    int left = leftOffset_;
    const int cellLeft = ColLeft(cell.col) + leftOffset_;
    const int cellRight = cellLeft + colWidths_[cell.col];
    if (cellRight - left > clientWidth_)
        left = cellRight - clientWidth_;
    // Checked last, so a cell wider than the view shows its left edge.
    if (cellLeft < left)
        left = cellLeft;
    return ScrollTo(top, left);
}
