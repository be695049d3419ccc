/*
 * Tests the JobLists delete commands on the raw panel list and the offcut rack. DeleteEmpty,
 * DeleteThisRecord and DeleteAllRecords are checked for which rows go, where the current row
 * lands, what happens to the row count and how the quantity total is recomputed. The fixture
 * builds an 8-row sheet list whose quantities are spelled in several ways, with row 4 left unset.
 */
#include "app/lists/job_lists.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::Column;
using test::RecordingUi;
using test::SetRow;

class ListDeleteTest : public ::testing::Test {
protected:
    // Quantities are "0", "00", " ", "2", " 0 " and "1" in rows 1 to 3 and 5 to 7.
    void SetUp() override {
        sheets.cells.SetRowCount(8);
        SetRow(sheets, 1, {"A", "", "10", "10", "0"});
        SetRow(sheets, 2, {"B", "", "10", "10", "00"});
        SetRow(sheets, 3, {"C", "", "10", "10", " "});
        SetRow(sheets, 5, {"E", "", "10", "10", "2"});
        SetRow(sheets, 6, {"F", "", "10", "10", " 0 "});
        SetRow(sheets, 7, {"G", "", "10", "10", "1"});
    }

    RecordingUi ui;
    JobLists lists{ui};
    JobList& sheets = lists.StringGridSheets;
};

// A, C and F (zero, blank, spaced zero) and the empty row 4 are removed. "00" is kept, so B, E and
// G remain, and the total is 0 + 2 + 1 = 3.
TEST_F(ListDeleteTest, DeleteEmptyRemovesZeroBlankAndEmptyQuantitiesButKeepsDoubleZero) {
    sheets.row = 7;
    lists.DeleteEmpty(ListKind::lkSheets);
    EXPECT_EQ(Column(sheets, sheet_col::kLabel), (std::vector<std::string>{"B", "E", "G"}));
    EXPECT_EQ(sheets.row, 3); // the list became shorter than the row that was current
    EXPECT_EQ(sheets.totals.qty, "3");
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(ListDeleteTest, DeleteThisRecordMovesTheRowsBelowUp) {
    sheets.row = 2;
    lists.DeleteThisRecord(ListKind::lkSheets);
    // Deleting B moves C to G up one row, so the empty row 4 slides to row 3 and the list is one
    // row shorter.
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"A", "C", "", "E", "F", "G"}));
    EXPECT_EQ(sheets.row, 2);
    // The last row is only cleared.
    sheets.row = 6;
    // Deleting row 6, now the last row, clears it and does not shrink the list.
    lists.DeleteThisRecord(ListKind::lkSheets);
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"A", "C", "", "E", "F", ""}));
}

TEST_F(ListDeleteTest, AListKeepsOneRecordRow) {
    // Rows 0 to 2 leave two records. The first delete removes row 1, leaving 2 rows; the second
    // meets the only record row and clears it instead.
    sheets.cells.SetRowCount(3);
    sheets.row = 1;
    lists.DeleteThisRecord(ListKind::lkSheets);
    lists.DeleteThisRecord(ListKind::lkSheets);
    EXPECT_EQ(sheets.cells.RowCount(), 2);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "");
    EXPECT_EQ(sheets.cells.Cell(0, sheet_col::kLabel), "Name"); // headers stay
}

TEST_F(ListDeleteTest, DeleteAllRecordsClearsEveryCellAndKeepsTheRowCount) {
    lists.DeleteAllRecords(ListKind::lkSheets);
    EXPECT_EQ(sheets.cells.RowCount(), 8);
    for (int row = 1; row < 8; ++row) {
        for (const std::string& cell : sheets.cells.Row(row)) {
            EXPECT_EQ(cell, "");
        }
    }
    EXPECT_EQ(sheets.totals.qty, "0");
}

TEST_F(ListDeleteTest, RackSlotsAreEmptiedButKeepTheirNumbers) {
    JobList& rack = lists.StringGridOffcutRack;
    // Deleting a rack record clears every column but the slot number. The total then counts only
    // S2, giving 1. DeleteAllRecords also keeps all 101 rows and their numbers.
    SetRow(rack, 1, {"1", "S1", "Oak", "100", "50", "3", "0", "n"});
    SetRow(rack, 2, {"2", "S2", "Oak", "100", "50", "3", "0", "n"});
    rack.row = 1;
    lists.DeleteThisRecord(ListKind::lkOffcutRack);
    EXPECT_EQ(rack.cells.Row(1), (std::vector<std::string>{"1", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rack.cells.Cell(2, offcut_col::kLabel), "S2");
    EXPECT_EQ(rack.totals.qty, "1");
    lists.DeleteAllRecords(ListKind::lkOffcutRack);
    EXPECT_EQ(rack.cells.Row(2), (std::vector<std::string>{"2", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rack.cells.RowCount(), 101);
}

} // namespace
} // namespace kerfline
