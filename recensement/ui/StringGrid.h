#pragma once

#include "recensement/inventory/InventoryTable.h"
#include "recensement/ui/GridGeometry.h"
#include "recensement/ui/WheelNotches.h"
#include "recensement/ui/Window.h"

#include <array>
#include <memory>

class TStringGrid;

// The edit box that opens over the cell being edited; its keys end the edit.
class TCellEditor : public Window {
public:
    TCellEditor(TStringGrid& grid, HFONT font);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TStringGrid& grid_;
};

// The inventory table on screen: a header row that never scrolls and cannot
// be edited, rows of a fixed height, resizable columns, single-cell and range
// selection, and editing in place that writes straight into the table.
// Only the cells inside the area to repaint are drawn, however long the table.
class TStringGrid : public Window {
public:
    static constexpr int DesignMinColWidth = GridGeometry::DesignMinColWidth;
    using CellRef = GridGeometry::Cell;

    // The column widths as designed at 96 pixels per inch; the grid draws at `dpi`.
    TStringGrid(HWND parent, InventoryTable& table, std::array<int, InventoryTable::ColCount> colWidths, HFONT font,
                int dpi = DesignDpi);

    void SetBounds(int x, int y, int width, int height);
    // The window moved to a screen of another density: rows, columns and margins follow.
    void SetDpi(int dpi);
    int RowHeight() const { return geometry_.RowHeight(); }
    void SetVisible(bool visible);
    // The table's row count changed behind the grid's back.
    void TableChanged();

    CellRef Current() const { return current_; }
    CellRef Anchor() const { return anchor_; }
    int TopRow() const { return geometry_.TopRow(); }
    int LeftOffset() const { return geometry_.LeftOffset(); }
    int ColWidth(int col) const { return geometry_.ColWidth(col); }
    int VisibleRowCount() const { return geometry_.VisibleRowCount(); }
    bool IsEditing() const { return editing_; }
    int LastPaintedRowCount() const { return lastPaintedRows_; }
    RECT CellRect(int col, int row) const;

    void EndEdit(bool commit);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int LastRow() const { return geometry_.LastRow(); }
    bool IsSelected(int col, int row) const;

    void UpdateScrollBars();
    void ScrollTo(int topRow, int leftOffset);
    void MakeCurrentVisible();
    void ViewScrolled();
    void MoveTo(int col, int row, bool extend);

    int Scaled(int designed) const { return ScaleForDpi(designed, geometry_.Dpi()); }

    void Paint(HDC dc, const RECT& dirty);
    void PaintCell(HDC dc, int col, int row, const RECT& bounds);

    void BeginEdit(bool keepText);
    void PlaceEditor();

    void OnKeyDown(WPARAM key);
    void OnMouseDown(int x, int y, bool extend);
    void OnMouseMove(int x, int y);
    void OnMouseWheel(int delta);
    void OnVScroll(WORD request);
    void OnHScroll(WORD request);

    InventoryTable& table_;
    GridGeometry geometry_;
    WheelNotches wheel_;
    HFONT font_;
    std::unique_ptr<TCellEditor> editor_;

    CellRef current_{0, 1};
    CellRef anchor_{0, 1};

    bool editing_ = false;
    CellRef edited_{0, 1};

    bool selecting_ = false;
    int sizingCol_ = -1;
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
    bool updatingScrollBars_ = false;
    int lastPaintedRows_ = 0;
};
