#pragma once

#include "inventory/InventoryTable.h"
#include "ui/Window.h"

#include <array>

// The inventory table on screen: a header row that never scrolls and cannot
// be edited, rows of a fixed height, resizable columns, single-cell and range
// selection, and editing in place that writes straight into the table.
// Only the cells inside the area to repaint are drawn, however long the table.
class TStringGrid : public Window {
public:
    static constexpr int DefaultRowHeight = 24;
    static constexpr int GridLineWidth = 1;
    static constexpr int MinColWidth = 8;

    struct CellRef {
        int col;
        int row;
        bool operator==(const CellRef& other) const { return col == other.col && row == other.row; }
    };

    TStringGrid(HWND parent, InventoryTable& table, std::array<int, InventoryTable::ColCount> colWidths, HFONT font);
    ~TStringGrid() override;

    void SetBounds(int x, int y, int width, int height);
    void SetVisible(bool visible);
    // The table's row count changed behind the grid's back.
    void TableChanged();

    CellRef Current() const { return current_; }
    CellRef Anchor() const { return anchor_; }
    int TopRow() const { return topRow_; }
    int LeftOffset() const { return leftOffset_; }
    int ColWidth(int col) const { return colWidths_[col]; }
    int VisibleRowCount() const;
    bool IsEditing() const { return editing_; }
    int LastPaintedRowCount() const { return lastPaintedRows_; }
    RECT CellRect(int col, int row) const;

    void EndEdit(bool commit);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr int RowPitch = DefaultRowHeight + GridLineWidth;

    int LastRow() const { return table_.RowCount() - 1; }
    int ColLeft(int col) const;
    int ContentWidth() const;
    SIZE ClientSize() const;
    bool HitCell(int x, int y, CellRef& cell) const;
    int ColumnLineAt(int x, int y) const;
    bool IsSelected(int col, int row) const;

    void UpdateScrollBars();
    void ScrollTo(int topRow, int leftOffset);
    void MakeCurrentVisible();
    void MoveTo(int col, int row, bool extend);

    void Paint(HDC dc, const RECT& dirty);
    void PaintCell(HDC dc, int col, int row, const RECT& bounds);

    void BeginEdit(bool keepText);
    void PlaceEditor();
    static LRESULT CALLBACK EditorProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);

    void OnKeyDown(WPARAM key);
    void OnMouseDown(int x, int y, bool extend);
    void OnMouseMove(int x, int y);
    void OnVScroll(WORD request);
    void OnHScroll(WORD request);

    InventoryTable& table_;
    std::array<int, InventoryTable::ColCount> colWidths_;
    HFONT font_;
    HWND editor_ = nullptr;

    CellRef current_{0, 1};
    CellRef anchor_{0, 1};
    int topRow_ = 1;
    int leftOffset_ = 0;

    bool editing_ = false;
    CellRef edited_{0, 1};

    bool selecting_ = false;
    int sizingCol_ = -1;
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
    bool updatingScrollBars_ = false;
    int lastPaintedRows_ = 0;
};
