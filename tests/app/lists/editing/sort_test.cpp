/*
 * Checks how JobLists::HeaderClick reorders a list's rows when a column header is clicked, using a
 * sheet list that SetUp fills with four records and two empty rows. Each test clicks one or more
 * headers and then compares a whole column, so row order, stability and where the empty rows land
 * are all checked at once. The sort direction and the sorted column are kept per list in JobLists
 * fields: the first click sorts descending and a second click on the same column flips the
 * direction. A cell that does not convert stops the sort and is reported through the RecordingUi's
 * warnings.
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

class ListSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven rows are rows 0 to 6, of which the tests fill and compare 1 to 6; rows 2 and 5
        // stay empty so every test sees where blanks go.
        sheets.cells.SetRowCount(7);
        // Fields run label, type, length, width, quantity; B's fractional length 1 1/2 makes
        // numeric order differ from text order.
        SetRow(sheets, 1, {"B", "Oak", "1 1/2", "10", "1"});
        SetRow(sheets, 3, {"C", "oak", "30", "10", "3"});
        SetRow(sheets, 4, {"A", "Pine", "2", "10", "2"});
        SetRow(sheets, 6, {"D", "Oak", "30", "20", "4"});
    }

    RecordingUi ui;
    JobLists lists{ui};
    // Binds into lists, so it must be declared after lists; HeaderClick sorts the rows seen
    // through this reference.
    JobList& sheets = lists.StringGridSheets;
};

TEST_F(ListSortTest, FirstClickSortsDescendingAndEmptyRowsGoLast) {
    // HeaderClick returns true once the sort completes.
    EXPECT_TRUE(lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength));
    // Equal lengths keep their order (C before D); 2 > 1 1/2 by value, not by text.
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"C", "D", "A", "B", "", ""}));
    // The click records the direction and the column, which the next click on the same column
    // compares against.
    EXPECT_TRUE(lists.m_SheetsDecSort);
    EXPECT_EQ(lists.m_SheetsSortIndex, sheet_col::kLength);
}

TEST_F(ListSortTest, SecondClickOnTheSameColumnSortsAscendingWithEmptyRowsFirst) {
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength);
    // The same column again flips to ascending: blanks, then 1 1/2 (B), 2 (A), 30 (C) and 30 (D),
    // with C still before D.
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength);
    EXPECT_FALSE(lists.m_SheetsDecSort);
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"", "", "B", "A", "C", "D"}));
}

TEST_F(ListSortTest, AnotherColumnKeepsTheDirection) {
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength);
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength); // now ascending
    // A new column reuses the current direction rather than resetting to descending, so quantities
    // come out ascending.
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kQty);
    EXPECT_FALSE(lists.m_SheetsDecSort);
    EXPECT_EQ(Column(sheets, sheet_col::kQty),
              (std::vector<std::string>{"", "", "1", "2", "3", "4"}));
}

TEST_F(ListSortTest, TextColumnsCompareOrdinallyWithCase) {
    lists.HeaderClick(ListKind::lkSheets, sheet_col::kType);
    // Descending by bytes: lower-case "oak" is above "Pine" and "Oak".
    EXPECT_EQ(Column(sheets, sheet_col::kType),
              (std::vector<std::string>{"oak", "Pine", "Oak", "Oak", "", ""}));
    // Whole rows move: labels follow their types, and the two "Oak" rows keep their order, B then
    // D.
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"C", "A", "B", "D", "", ""}));
}

TEST_F(ListSortTest, ABadNumberStopsTheSortAtItsCellWithTheConversionText) {
    // Row 4 (A) gets a length that cannot convert to a number.
    sheets.cells.SetCell(4, sheet_col::kLength, "2x");
    // HeaderClick returns false when a cell fails to convert.
    EXPECT_FALSE(lists.HeaderClick(ListKind::lkSheets, sheet_col::kLength));
    ASSERT_EQ(ui.warnings.size(), 1u);
    // The conversion message sits in brackets before the fixed field message.
    EXPECT_EQ(ui.warnings[0].text,
              "['2x' is not a valid floating point value]the data of field is invalid");
    // The focus names page, column and row of the bad cell.
    EXPECT_EQ(ui.warnings[0].focus.page, Page::pgSheets);
    EXPECT_EQ(ui.warnings[0].focus.col, sheet_col::kLength);
    // The first pass had already swapped C above the empty row 2 when it met row 4; the rows keep
    // that partly sorted order and the bad row has not moved.
    EXPECT_EQ(ui.warnings[0].focus.row, 4);
    EXPECT_EQ(sheets.cells.Cell(4, sheet_col::kLength), "2x");
    EXPECT_EQ(Column(sheets, sheet_col::kLabel),
              (std::vector<std::string>{"B", "C", "", "A", "", "D"}));
}

TEST_F(ListSortTest, PartsSortMaximumQuantityAsANumber) {
    JobList& parts = lists.StringGridParts;
    parts.cells.SetRowCount(4);
    // Only the seventh field, the maximum quantity, differs: 9, 10 and empty.
    SetRow(parts, 1, {"P1", "", "1", "1", "R", "1", "9"});
    SetRow(parts, 2, {"P2", "", "1", "1", "R", "1", "10"});
    SetRow(parts, 3, {"P3", "", "1", "1", "R", "1", ""});
    // By value, 10 sorts above 9, the reverse of text order, and the empty cell goes last.
    EXPECT_TRUE(lists.HeaderClick(ListKind::lkParts, part_col::kMaxQty));
    EXPECT_EQ(Column(parts, part_col::kLabel), (std::vector<std::string>{"P2", "P1", "P3"}));
    // The raw panel list's sort state is its own.
    EXPECT_EQ(lists.m_SheetsSortIndex, -1);
    EXPECT_EQ(lists.m_PartsSortIndex, part_col::kMaxQty);
}

} // namespace
} // namespace kerfline
