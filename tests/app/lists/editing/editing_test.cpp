/*
 * Tests how JobLists reacts to input on its grids. It checks the starting size and header row of
 * each list, and headers refreshed from the global captions. It checks how Enter moves the current
 * cell and wraps or stops, and the growth by 10 rows when a key or Enter lands in the last row. It
 * also checks clicks that copy the cell above into an empty cell. Each test gets a fresh
 * RecordingUi and JobLists.
 */
#include "app/lists/headers.h"
#include "app/lists/job_lists.h"
#include "core/captions.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::RecordingUi;
using test::SetRow;

class ListEditingTest : public ::testing::Test {
protected:
    RecordingUi ui;
    JobLists lists{ui};
};

TEST_F(ListEditingTest, NewWindowHasItsRowsColumnsAndDefaultHeaders) {
    // 501 rows are the header plus 500 records; the racks have the header plus 100 slots.
    EXPECT_EQ(lists.StringGridSheets.cells.RowCount(), 501);
    EXPECT_EQ(lists.StringGridParts.cells.RowCount(), 501);
    EXPECT_EQ(lists.StringGridAnyShape.cells.RowCount(), 501);
    EXPECT_EQ(lists.StringGridOffcutRack.cells.RowCount(), 101);
    EXPECT_EQ(lists.StringGridPartRack.cells.RowCount(), 101);
    EXPECT_EQ(lists.StringGridSheets.cells.Row(0),
              (std::vector<std::string>{"Name", "Panels Type", "Length", "Width", "Quantity",
                                        "Price", "priority", "note"}));
    EXPECT_EQ(lists.StringGridParts.cells.Row(0),
              (std::vector<std::string>{"name", "Panels Type", "length", "width", "rotatable",
                                        "quantity", "maximum quantity", "rectangle/circle",
                                        "band/grinding type", "note"}));
    EXPECT_EQ(lists.StringGridOffcutRack.cells.Row(0),
              (std::vector<std::string>{"", "Name", "Panels Type", "Length", "Width", "Price",
                                        "priority", "note"}));
    EXPECT_EQ(lists.StringGridPartRack.cells.Row(0),
              (std::vector<std::string>{"", "name", "Panels Type", "length", "width",
                                        "rectangle/circle", "note"}));
    EXPECT_EQ(lists.StringGridAnyShape.cells.Row(0),
              (std::vector<std::string>{"name", "Panels Type", "rotatable", "quantity",
                                        "maximum quantity", "note"}));
}

TEST_F(ListEditingTest, HeadersFollowTheCaptions) {
    // Captions() is shared by every test, so both captions are reset right after RefreshHeaders.
    // The headers keep the text they took at the refresh. The parts quantity header uses another
    // caption and stays "quantity".
    Captions().Set("Material Type Caption", "Glass");
    Captions().Set("Layout Sheet Qty Caption", "Stück");
    lists.RefreshHeaders();
    Captions().Reset("Material Type Caption");
    Captions().Reset("Layout Sheet Qty Caption");
    EXPECT_EQ(lists.StringGridSheets.cells.Cell(0, sheet_col::kType), "Glass");
    EXPECT_EQ(lists.StringGridSheets.cells.Cell(0, sheet_col::kQty), "Stück");
    EXPECT_EQ(lists.StringGridOffcutRack.cells.Cell(0, offcut_col::kType), "Glass");
    EXPECT_EQ(lists.StringGridParts.cells.Cell(0, part_col::kQty), "quantity");
}

TEST_F(ListEditingTest, EnterWalksTheRawPanelListInReadingOrder) {
    JobList& sheets = lists.StringGridSheets;
    // Column 7 is the last of the 8 sheet columns. Enter moves from 6 to 7, then wraps to column 0
    // of the next row. Row 3 is not the last row, so the list keeps 501 rows.
    sheets.row = 3;
    sheets.col = 6;
    lists.PressEnter(ListKind::lkSheets);
    EXPECT_EQ(sheets.row, 3);
    EXPECT_EQ(sheets.col, 7);
    lists.PressEnter(ListKind::lkSheets);
    EXPECT_EQ(sheets.row, 4);
    EXPECT_EQ(sheets.col, 0);
    EXPECT_EQ(sheets.cells.RowCount(), 501);
}

TEST_F(ListEditingTest, EnterInTheLastCellGrowsTheListAndTotals) {
    JobList& sheets = lists.StringGridSheets;
    // Row 500 is the last row of 501. Enter in its last cell grows the list by 10 to 511 and moves
    // to row 501, column 0. It then recomputes the totals: area 100 × 50 × 2 = 10000, and the
    // empty cost becomes "0".
    SetRow(sheets, 500, {"A", "T", "100", "50", "2", "", "", ""});
    sheets.row = 500;
    sheets.col = sheet_col::kComment;
    lists.PressEnter(ListKind::lkSheets);
    EXPECT_EQ(sheets.cells.RowCount(), 511);
    EXPECT_EQ(sheets.row, 501);
    EXPECT_EQ(sheets.col, 0);
    EXPECT_EQ(sheets.totals.qty, "2");
    EXPECT_EQ(sheets.totals.area, "10000");
    EXPECT_EQ(sheets.cells.Cell(500, sheet_col::kCost), "0"); // the total wrote the empty cost
}

TEST_F(ListEditingTest, AnyKeyInTheLastRowGrowsTheList) {
    JobList& parts = lists.StringGridParts;
    // Row 499 is not the last row, so the list does not grow; a key in row 500 adds 10 rows.
    parts.row = 499;
    lists.KeyPressed(ListKind::lkParts);
    EXPECT_EQ(parts.cells.RowCount(), 501);
    parts.row = 500;
    lists.KeyPressed(ListKind::lkParts);
    EXPECT_EQ(parts.cells.RowCount(), 511);
    lists.StringGridOffcutRack.row = 100;
    lists.KeyPressed(ListKind::lkOffcutRack); // racks never grow
    EXPECT_EQ(lists.StringGridOffcutRack.cells.RowCount(), 101);
}

TEST_F(ListEditingTest, EnterInARackSkipsTheSlotColumnAndStopsAtTheLastCell) {
    JobList& rack = lists.StringGridOffcutRack;
    // From the comment column Enter wraps to column 1, skipping the slot column 0. In row 100, the
    // rack's last row, it does not move at all.
    rack.row = 4;
    rack.col = offcut_col::kComment;
    lists.PressEnter(ListKind::lkOffcutRack);
    EXPECT_EQ(rack.row, 5);
    EXPECT_EQ(rack.col, 1);

    rack.row = 100;
    rack.col = offcut_col::kComment;
    lists.PressEnter(ListKind::lkOffcutRack);
    EXPECT_EQ(rack.row, 100);
    EXPECT_EQ(rack.col, offcut_col::kComment);
    EXPECT_EQ(rack.cells.RowCount(), 101);

    JobList& profiles = lists.StringGridAnyShape;
    // The profile list neither wraps from its last cell nor grows.
    profiles.row = 500;
    profiles.col = profile_col::kComment;
    lists.PressEnter(ListKind::lkProfiles);
    EXPECT_EQ(profiles.row, 500);
    EXPECT_EQ(profiles.cells.RowCount(), 501);
}

TEST_F(ListEditingTest, EnterLandingInARackLabelColumnRecomputesTheRackTotal) {
    JobList& rack = lists.StringGridPartRack;
    // Enter from the comment of row 1 lands on the label column of row 2, which recomputes the
    // rack total: one part with area 200 × 100 = 20000.
    SetRow(rack, 1, {"1", "P", "Oak", "200", "100", "R", ""});
    rack.row = 1;
    rack.col = part_rack_col::kComment;
    lists.PressEnter(ListKind::lkPartRack);
    EXPECT_EQ(rack.totals.qty, "1");
    EXPECT_EQ(rack.totals.area, "20000");
}

TEST_F(ListEditingTest, ClickCopiesTheCellAboveIntoAnEmptyCellFromRowTwo) {
    JobList& sheets = lists.StringGridSheets;
    SetRow(sheets, 1, {"A", "Oak"});
    SetRow(sheets, 4, {"D", "Pine"});
    SetRow(sheets, 5, {"", "  "});
    // ClickCell returns true only when it copied something. Row 1 sits under the header, so
    // nothing is copied.
    EXPECT_FALSE(lists.ClickCell(ListKind::lkSheets, 1, 2)); // row 1 has nothing above
    EXPECT_TRUE(lists.ClickCell(ListKind::lkSheets, 5, 0));
    EXPECT_TRUE(lists.ClickCell(ListKind::lkSheets, 5, 1)); // blank counts as empty
    EXPECT_EQ(sheets.cells.Cell(5, 0), "D");
    EXPECT_EQ(sheets.cells.Cell(5, 1), "Pine");
    // The click still makes (5, 0) the current cell, though it copied nothing.
    EXPECT_FALSE(lists.ClickCell(ListKind::lkSheets, 5, 0)); // no longer empty
    EXPECT_EQ(sheets.row, 5);
    EXPECT_EQ(sheets.col, 0);

    SetRow(lists.StringGridAnyShape, 1, {"TRAP1", "Oak"});
    EXPECT_FALSE(lists.ClickCell(ListKind::lkProfiles, 2, 1)); // the profile list never copies
    EXPECT_EQ(lists.StringGridAnyShape.cells.Cell(2, 1), "");

    SetRow(lists.StringGridOffcutRack, 1, {"1", "S1", "Oak"});
    // Row 2's slot is emptied first; the type in row 1 is still copied into the empty type cell
    // below it.
    lists.StringGridOffcutRack.cells.SetCell(2, 0, "");
    EXPECT_TRUE(lists.ClickCell(ListKind::lkOffcutRack, 2, 2));
    EXPECT_EQ(lists.StringGridOffcutRack.cells.Cell(2, 2), "Oak");
}

} // namespace
} // namespace kerfline
