#pragma once

#include "recensement/inventory/InventoryTable.h"

#include <string>
#include <utility>
#include <vector>

using Rows = std::vector<std::pair<std::string, std::string>>;

// The entry rows the table shows: display name and uninstall command of rows 1 onwards.
inline Rows EntryRows(const InventoryTable& table)
{
    Rows rows;
    for (int row = 1; row < table.RowCount(); ++row)
        rows.emplace_back(table.Cell(0, row), table.Cell(1, row));
    return rows;
}
