#pragma once

#include <array>
#include <string>
#include <vector>

// The inventory: one row per installed program, the display name in column 0
// and the uninstall command in column 1, below a header row that stays empty.
// Cells are kept whatever the row count: text written past the last row shows
// up once the row count grows to include it.
class InventoryTable {
public:
    static constexpr int ColCount = 2;
    static constexpr int FixedRows = 1;

    int RowCount() const { return rowCount_; }
    void SetRowCount(int rowCount) { rowCount_ = rowCount; }

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);

private:
    using Row = std::array<std::string, ColCount>;

    std::vector<Row> cells_;
    int rowCount_ = 2;
};
