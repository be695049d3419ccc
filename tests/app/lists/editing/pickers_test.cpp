/*
 * Tests the column pickers of the lists. PickerOf maps a list kind and column to a PickerKind.
 * OpenPicker builds a Picker for one cell from the given material types and edge types,
 * preselecting item_index from the cell text. ClosePicker writes the chosen text back to the cell
 * the picker was opened on, and returns a material type name only when a new one was typed. The
 * fixture's Open passes its own type and edge lists.
 */
#include "app/lists/editing/pickers.h"
#include "app/lists/job_lists.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::RecordingUi;
using test::SetRow;

class ListPickersTest : public ::testing::Test {
protected:
    std::optional<Picker> Open(ListKind kind, int row, int col) {
        return OpenPicker(lists.List(kind), row, col, types, edges);
    }

    RecordingUi ui;
    JobLists lists{ui};
    // Unsorted and mixed in case, so the tests can show the picker sorting them.
    std::vector<std::string> types{"pine", "Oak", "Birch"};
    std::vector<std::string> edges{"N/A", "E2"};
};

TEST_F(ListPickersTest, ColumnsHaveTheirPickers) {
    EXPECT_EQ(PickerOf(ListKind::lkSheets, sheet_col::kType), PickerKind::pkMaterialType);
    EXPECT_EQ(PickerOf(ListKind::lkSheets, sheet_col::kPriority), PickerKind::pkPriority);
    EXPECT_EQ(PickerOf(ListKind::lkSheets, sheet_col::kLength), PickerKind::pkNone);
    EXPECT_EQ(PickerOf(ListKind::lkOffcutRack, offcut_col::kPriority), PickerKind::pkPriority);
    EXPECT_EQ(PickerOf(ListKind::lkParts, part_col::kRotate), PickerKind::pkRotation);
    EXPECT_EQ(PickerOf(ListKind::lkParts, part_col::kShape), PickerKind::pkShape);
    EXPECT_EQ(PickerOf(ListKind::lkParts, part_col::kEdgeType), PickerKind::pkEdgeType);
    EXPECT_EQ(PickerOf(ListKind::lkPartRack, part_rack_col::kShape), PickerKind::pkShape);
    EXPECT_EQ(PickerOf(ListKind::lkProfiles, profile_col::kRotate), PickerKind::pkRotation);
}

struct PreselectCase {
    std::string name;
    ListKind list;
    int col;
    std::string cell;
    // -1 means no item is preselected.
    int index;        // preselected item
    std::string back; // the cell after the unchanged picker lost focus
};

// gtest prints a failing case by its name alone through this overload.
void PrintTo(const PreselectCase& c, std::ostream* out) {
    *out << c.name;
}

class PickerPreselectTest : public ListPickersTest,
                            public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(PickerPreselectTest, PreselectsFromTheCellAndWritesBack) {
    const PreselectCase& c = GetParam();
    JobList& list = lists.List(c.list);
    // Column 0 is the name column of the profile list, which opens a picker only on a row that
    // holds a profile.
    list.cells.SetCell(1, 0, "label");
    list.cells.SetCell(1, c.col, c.cell);
    auto picker = Open(c.list, 1, c.col);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->item_index, c.index);
    // With nothing new picked ClosePicker returns no type, yet it still writes the cell in its
    // normal form.
    EXPECT_FALSE(ClosePicker(list, *picker));
    EXPECT_EQ(list.cells.Cell(1, c.col), c.back);
}

// Priority "3" preselects item 3, text preselects 0 and is written back as "0", and "12" matches
// no item (-1) and stays. Rotation " N " is trimmed to item 1, but lowercase "n" matches nothing
// and becomes "R". Shape "c" matches "C", while other text becomes "R". Rack shapes keep their
// names. Edge types are trimmed ("E2 " is item 1), and an unknown one falls back to item 0, "N/A".
INSTANTIATE_TEST_SUITE_P(
    Cells, PickerPreselectTest,
    ::testing::Values(
        PreselectCase{"PriorityThree", ListKind::lkSheets, sheet_col::kPriority, "3", 3, "3"},
        PreselectCase{"PriorityText", ListKind::lkSheets, sheet_col::kPriority, "abc", 0, "0"},
        // A priority beyond the items is kept unless another is picked.
        PreselectCase{"PriorityBeyondItems", ListKind::lkSheets, sheet_col::kPriority, "12", -1,
                      "12"},
        PreselectCase{"RotationN", ListKind::lkParts, part_col::kRotate, " N ", 1, "N"},
        PreselectCase{"RotationLowerN", ListKind::lkParts, part_col::kRotate, "n", 0, "R"},
        PreselectCase{"ShapeC", ListKind::lkParts, part_col::kShape, "c", 1, "C"},
        PreselectCase{"ShapeOther", ListKind::lkParts, part_col::kShape, "x", 0, "R"},
        // Shapes filed from a result stay as they are.
        PreselectCase{"RackCirc", ListKind::lkPartRack, part_rack_col::kShape, "Circ", 1, "Circ"},
        PreselectCase{"RackProf", ListKind::lkPartRack, part_rack_col::kShape, "Prof", 0, "Prof"},
        PreselectCase{"EdgeType", ListKind::lkParts, part_col::kEdgeType, "E2 ", 1, "E2"},
        PreselectCase{"EdgeTypeUnknown", ListKind::lkParts, part_col::kEdgeType, "gone", 0, "N/A"},
        PreselectCase{"ProfileRotation", ListKind::lkProfiles, profile_col::kRotate, "N", 1, "N"}),
    [](const ::testing::TestParamInfo<PreselectCase>& info) { return info.param.name; });

TEST_F(ListPickersTest, MaterialTypesAreSortedAndANewTypedTypeIsAdded) {
    JobList& sheets = lists.StringGridSheets;
    sheets.cells.SetCell(1, sheet_col::kType, " Oak ");
    auto picker = Open(ListKind::lkSheets, 1, sheet_col::kType);
    ASSERT_TRUE(picker);
    // Sorted without regard to case, so "pine" comes last. The cell " Oak " is trimmed and found
    // at index 1.
    EXPECT_EQ(picker->items, (std::vector<std::string>{"Birch", "Oak", "pine"}));
    EXPECT_EQ(picker->item_index, 1);
    EXPECT_EQ(picker->text, "Oak");
    EXPECT_FALSE(ClosePicker(sheets, *picker));
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kType), "Oak");

    // The trimmed "Walnut" is not among the items, so it is returned as a new type, written to the
    // cell and put first in the items.
    picker->text = " Walnut ";
    EXPECT_EQ(ClosePicker(sheets, *picker), "Walnut");
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kType), "Walnut");
    EXPECT_EQ(picker->items.front(), "Walnut");
}

TEST_F(ListPickersTest, TheChoiceGoesToTheCellThePickerWasPlacedOn) {
    JobList& parts = lists.StringGridParts;
    auto picker = Open(ListKind::lkParts, 2, part_col::kShape);
    ASSERT_TRUE(picker);
    // The click moves the grid's current cell to row 3 and copies nothing there. The picker still
    // holds row 2, so its choice 1 ("C") goes to row 2.
    lists.ClickCell(ListKind::lkParts, 3, part_col::kLength); // the grid's cell moves first
    picker->Choose(1);
    ClosePicker(parts, *picker);
    EXPECT_EQ(parts.cells.Cell(2, part_col::kShape), "C");
    EXPECT_EQ(parts.cells.Cell(3, part_col::kLength), "");
}

TEST_F(ListPickersTest, NoPickerWhereThereIsNothingToPick) {
    EXPECT_FALSE(Open(ListKind::lkSheets, 1, sheet_col::kLength));
    // Row 1 of the profile list has no name yet, so no picker opens.
    EXPECT_FALSE(Open(ListKind::lkProfiles, 1, profile_col::kType)); // no profile in the row
    lists.StringGridAnyShape.cells.SetCell(1, profile_col::kName, "TRAP1");
    EXPECT_TRUE(Open(ListKind::lkProfiles, 1, profile_col::kType));

    // Without edge types the picker offers nothing and writes nothing back.
    JobList& parts = lists.StringGridParts;
    parts.cells.SetCell(1, part_col::kEdgeType, "E7");
    // With no edge types the picker preselects nothing (-1), and closing it leaves "E7" as it was.
    auto picker = OpenPicker(parts, 1, part_col::kEdgeType, types, {});
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->item_index, -1);
    ClosePicker(parts, *picker);
    EXPECT_EQ(parts.cells.Cell(1, part_col::kEdgeType), "E7");
}

} // namespace
} // namespace kerfline
