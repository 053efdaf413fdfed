/*
 * Checks that the inventory table starts with two empty rows and hands back cell contents byte for
 * byte.
 */
#include "recensement/inventory/InventoryTable.h"

#include <gtest/gtest.h>

TEST(InventoryTable, StartsWithEmptyHeaderAndOneEmptyEntryRow)
{
    const InventoryTable table;
    EXPECT_EQ(table.ColCount, 2);
    EXPECT_EQ(table.RowCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(table.Cell(col, row), "");
}

TEST(InventoryTable, KeepsCellsWrittenBeyondTheRowCount)
{
    InventoryTable table;
    // Writing past the row count neither raises it nor drops the text.
    table.SetCell(1, 5, "beyond");
    EXPECT_EQ(table.RowCount(), 2);
    table.SetRowCount(6);
    EXPECT_EQ(table.Cell(1, 5), "beyond");
    EXPECT_EQ(table.Cell(0, 5), "");
    EXPECT_EQ(table.Cell(0, 4), "");
}

TEST(InventoryTable, StoresAnyBytesUnchanged)
{
    InventoryTable table;
    // The count of 10 takes in the literal's own NUL, so two NULs stand before the e.
    const std::string text = std::string("a;b\"c\r\nd\xE9", 10) + std::string(1, '\0') + "e";
    table.SetCell(0, 1, text);
    table.SetCell(1, 1, "");
    EXPECT_EQ(table.Cell(0, 1), text);
    EXPECT_EQ(table.Cell(1, 1), "");
}
