/*
 * Checks the table model of the data-details panel without a window: where cells land, what
 * blanking does to colours, and how widths are shared out. Cell n fills columns 2n (name) and 2n +
 * 1 (value).
 */
#include <gtest/gtest.h>

#include "ui/model/DataDetailsTable.h"

using ui::model::DataDetailsTable;

TEST(DataDetailsTable, CellsFillNameAndValueColumnsWithTheirColour)
{
    DataDetailsTable table;
    table.SetTableSize(8, 4);
    table.SetCell(2, 1, L"Left cursor", L"1.5 ms", 0x0000FF, 60);
    table.SetCell(8, 0, L"outside", L"", 0, 10);  // ignored
    table.SetCell(0, 4, L"outside", L"", 0, 10);
    EXPECT_EQ(table.Text(2, 2), CString(L"Left cursor"));
    EXPECT_EQ(table.Text(2, 3), CString(L"1.5 ms"));
    COLORREF colour = 0;
    ASSERT_TRUE(table.Colour(2, 3, colour));
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_FALSE(table.Colour(0, 0, colour));  // never written: the list's own colour

    table.BlankCells();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_TRUE(table.Text(row, column).IsEmpty());
    // Blanking keeps the colour entry but resets it to 0, so Colour still succeeds.
    ASSERT_TRUE(table.Colour(2, 3, colour));
    EXPECT_EQ(colour, 0u);
    table.SetCell(2, 1, L"dN", L"4", 0x00FF00, 20);
    ASSERT_TRUE(table.Colour(2, 2, colour));
    EXPECT_EQ(colour, 0x00FF00u);

    table.Clear();
    EXPECT_EQ(table.Rows(), 0);
    EXPECT_EQ(table.Cells(), 0);
    EXPECT_TRUE(table.ColumnWidths(500).empty());
}

TEST(DataDetailsTable, NameColumnsFitTheWidestNameAndValuesShareTheRest)
{
    DataDetailsTable table;
    table.SetTableSize(2, 2);
    table.SetCell(0, 0, L"a", L"", 0, 40);
    table.SetCell(1, 0, L"a long name", L"", 0, 120);
    table.SetCell(0, 1, L"b", L"", 0, 30);
    // The widest names, 120 and 30, each gain 15, giving 135 and 45. The remaining 600 - 180 = 420
    // is split into two value columns of 210.
    EXPECT_EQ(table.ColumnWidths(600), (std::vector<int>{135, 210, 45, 210}));
    // Names wider than the list: the value columns stay narrow instead of turning huge.
    EXPECT_EQ(table.ColumnWidths(100), (std::vector<int>{135, 20, 45, 20}));
}
