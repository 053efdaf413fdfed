#pragma once

#include "recensement/inventory/InventoryTable.h"
#include "recensement/ui/Dpi.h"

#include <array>
#include <optional>

// Where the grid's cells lie in its client area and how far the view is
// scrolled. Row 0, the header, stays on top; the entry rows below it scroll
// by whole rows, the columns by pixels. Each row and column is followed by
// its one-pixel grid line. Sizes are designed at 96 pixels per inch and
// scaled to the screen's density.
class GridGeometry {
public:
    static constexpr int ColCount = InventoryTable::ColCount;
    static constexpr int LineWidth = 1;
    static constexpr int DesignRowHeight = 24;
    static constexpr int DesignMinColWidth = 8;
    static constexpr int DesignLineGrabWidth = 3;  // how near a column line the mouse may be to drag it

    struct Cell {
        int col;
        int row;
        bool operator==(const Cell& other) const { return col == other.col && row == other.row; }
    };
    struct Rect {
        int left, top, right, bottom;
    };
    // Entry rows first to last; empty when last < first.
    struct RowSpan {
        int first, last;
    };
    struct ScrollBars {
        bool vertical, horizontal;
    };

    // The column widths as designed, at 96 pixels per inch.
    GridGeometry(int rowCount, std::array<int, ColCount> colWidths, int dpi = DesignDpi);

    int Dpi() const { return dpi_; }
    // Every size follows the new density; the columns keep their share of the screen.
    void SetDpi(int dpi);
    int RowHeight() const { return rowHeight_; }
    int RowPitch() const { return rowHeight_ + LineWidth; }
    int MinColWidth() const { return minColWidth_; }

    int LastRow() const { return rowCount_ - 1; }
    void SetRowCount(int rowCount);
    int ColWidth(int col) const { return colWidths_[col]; }
    void SetColWidth(int col, int width);

    // Lays the view out in an area of this size before any scroll bar takes its
    // share: a bar is shown when the content passes the room the other bar
    // leaves, so both are decided together. Keeps the scroll position in range.
    ScrollBars Fit(int width, int height, int verticalBarWidth, int horizontalBarHeight);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    int TopRow() const { return topRow_; }
    int LeftOffset() const { return leftOffset_; }
    // Entry rows wholly in view below the header; at least one. The vertical bar's page.
    int VisibleRowCount() const { return VisibleRowsIn(clientHeight_); }
    // Every column with its line. The horizontal bar's range.
    int ContentWidth() const;

    Rect CellRect(int col, int row) const;
    // The entry rows that show between two heights of the client area.
    RowSpan RowsBetween(int top, int bottom) const;
    std::optional<Cell> HitCell(int x, int y) const;
    // The column whose right-hand line is at (x, y) in the header, if any.
    std::optional<int> ColumnLineAt(int x, int y) const;

    // Both clamped to what the content allows; false when the view stays where it was.
    bool ScrollTo(int topRow, int leftOffset);
    bool ScrollIntoView(Cell cell);

private:
    int VisibleRowsIn(int height) const;
    int ColLeft(int col) const;

    int rowCount_;
    std::array<int, ColCount> colWidths_;
    int dpi_;
    int rowHeight_;
    int minColWidth_;
    int lineGrabWidth_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int topRow_ = 1;
    int leftOffset_ = 0;
};
