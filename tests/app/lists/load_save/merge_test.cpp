/*
 * Checks how JobLists merges records into the sheet and part grids and how ExchangePartsRow swaps
 * rows. A record whose trimmed label, type, length and width equal a row adds its quantity there
 * and keeps that row's other fields; for parts the maximum quantity adds too. Any other record
 * fills the first row without a label and size, and a full grid grows by ten rows first.
 */
#include "app/lists/job_lists.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::RecordingUi;
using test::SetRow;

class ListMergeTest : public ::testing::Test {
protected:
    RecordingUi ui;
    JobLists lists{ui};
    JobList& sheets = lists.StringGridSheets;
    JobList& parts = lists.StringGridParts;
};

TEST_F(ListMergeTest, ARecordEqualInTrimmedLabelTypeAndSizeAddsItsQuantity) {
    SetRow(sheets, 1, {"A", "T1", "1000", "500", "3", "7", "1", "old"});
    for (const char* label : {"A", " A "}) {
        // Both labels match row 1 once trimmed, as do "T1 " and " 1000", so quantity 3 + 2 + 2 = 7
        // while cost 7, priority 1 and note old stay.
        EXPECT_TRUE(lists.AppendToSheetsGrid(label, "T1 ", " 1000", "500", "2", "9", "5", "new"));
    }
    EXPECT_EQ(sheets.cells.Row(1),
              (std::vector<std::string>{"A", "T1", "1000", "500", "7", "7", "1", "old"}));
    // Neither call used a second row.
    EXPECT_EQ(sheets.cells.Cell(2, sheet_col::kLabel), "");
}

TEST_F(ListMergeTest, OtherRecordsGoIntoTheFirstRowWithoutLabelAndSize) {
    SetRow(sheets, 1, {"A", "T1", "1000", "500", "3"});
    SetRow(sheets, 2, {"", "leftover", "", "", "", "", "", "x"});
    // Type T2 differs, so the record goes to row 2, whose leftover type and note are replaced
    // whole.
    lists.AppendToSheetsGrid("A", "T2", "1000", "500", "2", "", "0", "c");
    EXPECT_EQ(sheets.cells.Row(2),
              (std::vector<std::string>{"A", "T2", "1000", "500", "2", "", "0", "c"}));
    // A record without a width is never merged, even with an equal row.
    SetRow(sheets, 3, {"B", "", "10", ""});
    lists.AppendToSheetsGrid("B", "", "10", "", "1", "", "", "");
    // Row 3 keeps its empty quantity, and B goes to row 4.
    EXPECT_EQ(sheets.cells.Cell(3, sheet_col::kQty), "");
    EXPECT_EQ(sheets.cells.Cell(4, sheet_col::kLabel), "B");
}

TEST_F(ListMergeTest, AFullListGrowsByTenRows) {
    // With rows 1 and 2 full and no free row, the grid grows from 3 to 13 rows and C takes row 3.
    sheets.cells.SetRowCount(3);
    SetRow(sheets, 1, {"A", "", "1", "1", "1"});
    SetRow(sheets, 2, {"B", "", "1", "1", "1"});
    lists.AppendToSheetsGrid("C", "", "1", "1", "1", "", "", "");
    EXPECT_EQ(sheets.cells.RowCount(), 13);
    EXPECT_EQ(sheets.cells.Cell(3, sheet_col::kLabel), "C");
}

TEST_F(ListMergeTest, AQuantityThatIsNoWholeNumberKeepsTheRecordApart) {
    SetRow(sheets, 1, {"A", "T1", "1000", "500", "three"});
    // Row 1's quantity "three" is no whole number, so the same record goes to row 2 instead.
    lists.AppendToSheetsGrid("A", "T1", "1000", "500", "2", "", "", "");
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kQty), "three");
    EXPECT_EQ(sheets.cells.Cell(2, sheet_col::kQty), "2");
    EXPECT_TRUE(ui.warnings.empty()); // the totals report the bad cell when they run
}

TEST_F(ListMergeTest, PartsAddQuantityAndMaximumAndLeaveShapeAndEdgeOfANewRow) {
    SetRow(parts, 1, {"P", "Oak", "300", "200", "R", "2", "4", "C", "E1", "n"});
    // The matching row adds quantity 2 + 1 = 3 and maximum 4 + 3 = 7; its rotation, shape, edge
    // and note stay.
    lists.AppendToParttsGrid("P", "Oak", "300", "200", "1", "3", "C", "N", "x");
    EXPECT_EQ(parts.cells.Row(1),
              (std::vector<std::string>{"P", "Oak", "300", "200", "R", "3", "7", "C", "E1", "n"}));
    SetRow(parts, 2, {"", "", "", "", "", "", "", "C", "E9", ""});
    // Q goes to the empty row 2, taking label, sizes, quantity, rotation N and note from the call
    // but keeping shape C and edge E9.
    lists.AppendToParttsGrid("Q", "Oak", "10", "20", "5", "", "R", "N", "note");
    EXPECT_EQ(parts.cells.Row(2),
              (std::vector<std::string>{"Q", "Oak", "10", "20", "N", "5", "", "C", "E9", "note"}));
    // Two empty maximum quantities stay empty when the quantities merge.
    lists.AppendToParttsGrid("Q", "Oak", "10", "20", "1", "", "", "R", "");
    // Quantity 5 + 1 = 6.
    EXPECT_EQ(parts.cells.Cell(2, part_col::kQty), "6");
    EXPECT_EQ(parts.cells.Cell(2, part_col::kMaxQty), "");
}

TEST_F(ListMergeTest, ExchangeSwapsWholeRows) {
    SetRow(parts, 1, {"P1", "a"});
    SetRow(parts, 2, {"P2", "b"});
    // Every cell of rows 1 and 2 is swapped.
    lists.ExchangePartsRow(1, 2);
    EXPECT_EQ(parts.cells.Cell(1, 0), "P2");
    EXPECT_EQ(parts.cells.Cell(2, 1), "a");
    lists.ExchangePartsRow(1, 9999); // outside the list: nothing happens
    EXPECT_EQ(parts.cells.Cell(1, 0), "P2");
}

} // namespace
} // namespace kerfline
