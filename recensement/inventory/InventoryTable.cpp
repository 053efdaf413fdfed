/*
 * Grows the cell store when a write lands past its end, and answers reads past it with one shared
 * empty string.
 */
#include "recensement/inventory/InventoryTable.h"

#include <cassert>

const std::string& InventoryTable::Cell(int col, int row) const
{
    static const std::string neverWritten;
    assert(col >= 0 && col < ColCount && row >= 0);
    if (static_cast<std::size_t>(row) >= cells_.size())
        return neverWritten;
    return cells_[row][col];
}

void InventoryTable::SetCell(int col, int row, std::string text)
{
    assert(col >= 0 && col < ColCount && row >= 0);
    // Growing may move the rows, ending references Cell returned earlier.
    if (static_cast<std::size_t>(row) >= cells_.size())
        cells_.resize(row + 1);
    cells_[row][col] = std::move(text);
}
