/*
 * Tests the clipboard and history path of the list grids. ParseBlockText splits spreadsheet text
 * into rows of cells. BlockText writes a rectangle of a TextGrid back as that text, and PasteBlock
 * fills a JobList from a starting cell and reports a PasteOutcome. ClearBlock empties a rectangle,
 * and RecordListChange, UndoListChange and RedoListChange step through a list's history. The
 * fixture resets the history of the four editable lists to their starting cells, so the first
 * recorded change is measured against that grid.
 */
#include "app/lists/editing/cell_blocks.h"
#include "core/captions.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using test::RecordingUi;
using test::SetRow;

// name becomes the gtest test name through the lambda at the end of the suite, so each name must
// be unique and a valid identifier.
struct ParseCase {
    const char* name;
    const char* text;
    Rows rows;
};

class ParseBlockTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBlockTextTest, GivesTheRowsAndCellsASpreadsheetCopied) {
    // The whole row vector is compared, so a stray trailing row or a lost empty cell fails the
    // case.
    EXPECT_EQ(ParseBlockText(GetParam().text), GetParam().rows);
}

// A final line end closes the last row without opening another ("A\t1\nB\t2\n" gives two rows). An
// empty line in the middle is one row holding one empty cell. In a quoted cell a doubled quote
// becomes one quote and the line end turns into a space ("two\r\nlines" gives "two lines"). A
// quote that does not open a cell stays as text. Empty text gives no rows at all.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, ParseBlockTextTest,
    ::testing::Values(ParseCase{"OneCell", "S01", {{"S01"}}},
                      ParseCase{"RowsAndColumns", "A\t1\nB\t2\n", {{"A", "1"}, {"B", "2"}}},
                      ParseCase{"WindowsLineEnds", "A\t1\r\nB\t2\r\n", {{"A", "1"}, {"B", "2"}}},
                      ParseCase{"EmptyCellsKeepTheirPlace", "\tx\t\n", {{"", "x", ""}}},
                      ParseCase{"AnEmptyLineIsAnEmptyRow", "A\n\nB", {{"A"}, {""}, {"B"}}},
                      ParseCase{"QuotedCellsHoldTabsLineEndsAndQuotes",
                                "\"a\tb\"\t\"two\r\nlines\"\t\"say \"\"hi\"\"\"\n",
                                {{"a\tb", "two lines", "say \"hi\""}}},
                      ParseCase{"AQuoteInsideACellIsText", "12\" pane\tx", {{"12\" pane", "x"}}},
                      ParseCase{"Nothing", "", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class CellBlocksTest : public ::testing::Test {
protected:
    // The profile list is left out here; the undo test relies on it having no history.
    CellBlocksTest() {
        for (ListKind kind : {ListKind::lkSheets, ListKind::lkParts, ListKind::lkOffcutRack,
                              ListKind::lkPartRack}) {
            lists.List(kind).history.Reset(lists.List(kind).cells);
        }
    }

    RecordingUi ui;
    JobLists lists{ui};
    JobList& sheets = lists.StringGridSheets;
    JobList& parts = lists.StringGridParts;
};

TEST_F(CellBlocksTest, ABlockIsCopiedAsTabSeparatedRows) {
    SetRow(sheets, 1, {"S1", "Glass", "3210", "2250", "4"});
    SetRow(sheets, 2, {"S2", "", "2000", "1000", "1"});
    // A CellBlock reads {top, left, bottom, right}, inclusive at both ends: {1, 0, 2, 2} takes
    // columns 0 to 2 of rows 1 and 2. The empty type cell of S2 stays as two tabs side by side,
    // and no line end follows the last row.
    EXPECT_EQ(BlockText(sheets.cells, {1, 0, 2, 2}), "S1\tGlass\t3210\nS2\t\t2000");
    EXPECT_EQ(BlockText(sheets.cells, {2, 3, 2, 3}), "1000");
    // What is copied pastes back to the same cells.
    const std::string copied = BlockText(sheets.cells, {1, 0, 2, 4});
    // The last argument lists the known material types; "Glass" is among them, so the paste adds
    // no new type.
    PasteBlock(sheets, 5, 0, copied, {"Glass"});
    EXPECT_EQ(BlockText(sheets.cells, {5, 0, 6, 4}), copied);
}

TEST_F(CellBlocksTest, APasteFillsCellByCellFromTheCurrentCell) {
    // The second line holds 9 cells, so from column 2 it would reach column 10; the parts list
    // ends at column 9, so "extra" is dropped and the block's right edge is 9. The trailing line
    // end adds no row, so the bottom is 4.
    const PasteOutcome outcome =
        PasteBlock(parts, 3, 2, "1000\t500\tN\n200\t100\tR\t7\t7\tC\tGrind\tnote\textra\n", {});
    ASSERT_TRUE(outcome.pasted);
    EXPECT_EQ(outcome.block, (CellBlock{3, 2, 4, 9}));
    EXPECT_EQ(parts.cells.Row(3),
              (std::vector<std::string>{"", "", "1000", "500", "N", "", "", "", "", ""}));
    EXPECT_EQ(parts.cells.Row(4), (std::vector<std::string>{"", "", "200", "100", "R", "7", "7",
                                                            "C", "Grind", "note"}));
    // The paste ended at row 4, well short of the last row (500), so the list keeps its 501 rows.
    EXPECT_EQ(parts.cells.RowCount(), 501);
}

// Pasted picker cells are stored as their pickers would store them. Type text is trimmed, and
// "Float 4mm" is not a known type, so it is reported once even though it appears twice.
// "Non-rotatable" and "n" become "N", and "Rotatable" becomes "R". "Circle/Ellipse" and "c" become
// "C", and "Rectangle" becomes "R". Empty cells stay empty.
TEST_F(CellBlocksTest, PickerColumnsTakeThePastedTextAsTheirPickersWriteItBack) {
    const PasteOutcome outcome =
        PasteBlock(parts, 1, part_col::kType,
                   " Float 4mm \t1\t1\tNon-rotatable\t1\t1\tCircle/Ellipse\t Polished \n"
                   "Glass\t1\t1\tn\t1\t1\tc\n"
                   "Float 4mm\t1\t1\tRotatable\t1\t1\tRectangle\n"
                   "\t1\t1\t\t1\t1\t\n",
                   {"Glass"});
    EXPECT_EQ(outcome.new_material_types, std::vector<std::string>{"Float 4mm"});
    EXPECT_EQ(test::Column(parts, part_col::kType)[0], "Float 4mm");
    EXPECT_EQ(parts.cells.Cell(1, part_col::kRotate), "N");
    EXPECT_EQ(parts.cells.Cell(1, part_col::kShape), "C");
    EXPECT_EQ(parts.cells.Cell(1, part_col::kEdgeType), "Polished");
    EXPECT_EQ(parts.cells.Cell(2, part_col::kRotate), "N");
    EXPECT_EQ(parts.cells.Cell(2, part_col::kShape), "C");
    EXPECT_EQ(parts.cells.Cell(3, part_col::kRotate), "R");
    EXPECT_EQ(parts.cells.Cell(3, part_col::kShape), "R");
    EXPECT_EQ(parts.cells.Cell(4, part_col::kRotate), "");
    EXPECT_EQ(parts.cells.Cell(4, part_col::kShape), "");

    // Shapes filed from a result keep their names in the part rack.
    PasteBlock(lists.StringGridPartRack, 1, part_rack_col::kShape, "Prof\nCirc", {});
    EXPECT_EQ(lists.StringGridPartRack.cells.Cell(1, part_rack_col::kShape), "Prof");
    EXPECT_EQ(lists.StringGridPartRack.cells.Cell(2, part_rack_col::kShape), "Circ");
}

TEST_F(CellBlocksTest, RawPanelsAndPartsGrowAsTypingDoesTheRacksDoNot) {
    std::string text;
    // 25 rows of five cells each, each row ending in a line end.
    for (int i = 0; i < 25; ++i) {
        text += "P" + std::to_string(i) + "\t\t100\t50\t1\n";
    }
    // Starting at row 490, the 25 rows reach row 514. The list has 501 rows (last row 500), so it
    // grows by 10 to 511 rows and again to 521 to hold row 514.
    const PasteOutcome grown = PasteBlock(parts, 490, 0, text, {});
    EXPECT_EQ(grown.block.bottom, 514);
    // 501 rows grew by 10 twice to reach row 514, the paste ends in no last row.
    EXPECT_EQ(parts.cells.RowCount(), 521);
    EXPECT_EQ(parts.cells.Cell(514, 0), "P24");

    // Ending in the last row grows the list once more, as typing there would.
    TextGrid& sheet_cells = sheets.cells;
    // Five rows make row 4 the last row. Pasting "a" and "b" at row 3 fills rows 3 and 4, so it
    // ends in the last row and the list grows by 10 to 15.
    sheet_cells.SetRowCount(5);
    PasteBlock(sheets, 3, 0, "a\nb", {});
    EXPECT_EQ(sheet_cells.RowCount(), 15);

    JobList& rack = lists.StringGridOffcutRack;
    // The rack has 101 rows (last row 100) and never grows, so the third pasted row is dropped.
    // The first cell of each pasted row falls on the slot column, which is not written; only
    // column 1 is reported as pasted.
    const PasteOutcome dropped = PasteBlock(rack, 99, 0, "1\tA\n2\tB\n3\tC\n", {});
    EXPECT_EQ(rack.cells.RowCount(), 101);
    EXPECT_EQ(dropped.block, (CellBlock{99, 1, 100, 1}));
    // Whole rack rows keep their columns; the slot numbers are not pasted over.
    EXPECT_EQ(rack.cells.Cell(99, offcut_col::kLabel), "A");
    EXPECT_EQ(rack.cells.Cell(99, offcut_col::kSlot), "");
    EXPECT_EQ(rack.cells.Cell(100, offcut_col::kLabel), "B");

    // The profile list takes a paste only on rows that hold a profile.
    EXPECT_FALSE(PasteBlock(lists.StringGridAnyShape, 1, 3, "5", {}).pasted);
}

TEST_F(CellBlocksTest, ClearingABlockLeavesFixedColumnsAlone) {
    JobList& rack = lists.StringGridOffcutRack;
    SetRow(rack, 1, {"1", "Scrap_1", "Glass", "500", "300"});
    // Columns 0 to 3 are asked for, but the slot number "1" in column 0 survives. "300" in column
    // 4 lies outside the block. The row has 8 columns.
    EXPECT_TRUE(ClearBlock(rack, {1, 0, 1, 3}));
    EXPECT_EQ(rack.cells.Row(1), (std::vector<std::string>{"1", "", "", "", "300", "", "", ""}));
    // Clearing the same block again changes nothing, so ClearBlock reports false.
    EXPECT_FALSE(ClearBlock(rack, {1, 0, 1, 3}));
}

TEST_F(CellBlocksTest, UndoAndRedoMoveTheCurrentCellAndRecomputeTheTotal) {
    // As the list page does: the change, its total (which may rewrite an empty price), the step.
    SetRow(sheets, 1, {"S1", "Glass", "1000", "1000", "2"});
    // The total fills the empty price of row 1 with "0". RecordListChange runs after it so the
    // step takes that price in.
    ASSERT_TRUE(lists.TotalOfSheets());
    RecordListChange(sheets);
    EXPECT_EQ(sheets.totals.qty, "2");

    PasteBlock(sheets, 2, 0, "S2\tGlass\t1000\t1000\t3", {"Glass"});
    ASSERT_TRUE(lists.TotalOfSheets());
    RecordListChange(sheets);
    EXPECT_EQ(sheets.totals.qty, "5");
    // The current row is moved away so that the test shows Undo sets it from the step's changed
    // cell, not from where it was.
    sheets.row = 9;

    ASSERT_TRUE(UndoListChange(lists, ListKind::lkSheets));
    // Only the paste step is undone: row 2 is empty in all 8 columns, while the "0" price written
    // in the earlier step stays. The quantity total is recomputed to 2.
    EXPECT_EQ(sheets.cells.Row(2), std::vector<std::string>(8));
    EXPECT_EQ(sheets.cells.Cell(1, 5), "0");
    EXPECT_EQ(sheets.row, 2);
    EXPECT_EQ(sheets.col, 0);
    EXPECT_EQ(sheets.totals.qty, "2");
    ASSERT_TRUE(RedoListChange(lists, ListKind::lkSheets));
    EXPECT_EQ(sheets.cells.Cell(2, 4), "3");
    EXPECT_EQ(sheets.totals.qty, "5");

    // The profile list has no history of its own.
    EXPECT_FALSE(UndoListChange(lists, ListKind::lkProfiles));
    EXPECT_TRUE(ui.warnings.empty());
}

} // namespace
} // namespace kerfline
