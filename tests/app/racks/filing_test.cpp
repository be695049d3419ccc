#include "app/layouts/view_pieces.h"
#include "app/lists/job_lists.h"
#include "app/racks/filing.h"
#include "app/racks/slots.h"
#include "app/racks/update_all.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"
#include "tests/files/reports/job_result_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::JobResult;
using test::RecordingUi;
using test::SetRow;
using test::Units;

struct SlotTextCase {
    std::vector<int> slots;
    int not_filed;
    std::string text;
};

TEST(SlotListText, RunsAndMissingCopies) {
    const SlotTextCase cases[] = {
        {{3, 4, 5, 8}, 0, "(3-5,8)"},
        {{3, 4}, 2, "(3-4,-1X2)"},
        {{7}, 1, "(7-1X1)"},
        {{}, 3, "(-1X3)"},
        {{4, 9}, 1, "(4,9-1X1)"},
        {{1, 2, 3}, 0, "(1-3)"},
        {{2, 4, 5}, 0, "(2,4-5)"},
        {{6}, 0, "(6)"},
        {{}, 0, ""},
    };
    for (const SlotTextCase& c : cases) {
        EXPECT_EQ(SlotListText(c.slots, c.not_filed), c.text) << c.text;
    }
}

TEST(RackSlots, EmptinessLooksAtTheItemCellsOnly) {
    TextGrid rack(4, offcut_col::kCount);
    rack.SetCell(1, offcut_col::kComment, "only a note");
    rack.SetCell(2, offcut_col::kWidth, " 300 ");
    rack.SetCell(3, offcut_col::kLabel, "  ");
    EXPECT_TRUE(IsEmptyOffcutSlot(rack, 1));
    EXPECT_FALSE(IsEmptyOffcutSlot(rack, 2));
    EXPECT_TRUE(IsEmptyOffcutSlot(rack, 3));
    EXPECT_TRUE(IsEmptyOffcutSlot(rack, 0));
    EXPECT_TRUE(IsEmptyOffcutSlot(rack, 4));
    EXPECT_TRUE(IsEmptyOffcutSlot(rack, -2));
    EXPECT_EQ(FirstEmptyOffcutSlot(rack), 1);
    EXPECT_EQ(FirstEmptyOffcutSlot(rack, 2), 3);
}

TEST(UsableOffcut, MinimumsMayBeMetEitherWayRoundWhenOffcutsTurn) {
    JobResult result;
    result.options.SCRAP_LEN1 = Units(500);
    result.options.SCRAP_LEN2 = Units(200);
    T2DStock piece;
    piece.p_lab = "Scrap_1";
    piece.p_cx = Units(300);
    piece.p_cy = Units(900);
    result.options.OFFCUT_LEN_ROTATABLE = false;
    EXPECT_FALSE(IsUsableOffcut(piece, result.options));
    result.options.OFFCUT_LEN_ROTATABLE = true;
    EXPECT_TRUE(IsUsableOffcut(piece, result.options));
    piece.p_lab = "ZEROOFFCUT_1";
    EXPECT_FALSE(IsUsableOffcut(piece, result.options));
    piece.p_lab = "Part_Scrap_1"; // the prefix must start the label
    EXPECT_FALSE(IsUsableOffcut(piece, result.options));
}

// One 1000 x 1000 sheet; the part 1000 x 400 leaves one offcut 1000 x 600 (Scrap_1).
class RackFilingTest : public ::testing::Test {
protected:
    RackFilingTest() {
        result.AddSheet("G1", "Glass", 1000, 1000, 10, 80, "north wall");
        result.AddPart("P1", "Glass", 1000, 400, 3, 3);
        offcut_rack.cells.SetRowCount(11);
        for (int slot = 1; slot <= 10; ++slot) {
            offcut_rack.cells.SetCell(slot, offcut_col::kSlot, std::to_string(slot));
        }
    }

    void FillSlot(int slot, const std::string& label, const std::string& type = "Glass") {
        SetRow(offcut_rack, slot, {std::to_string(slot), label, type, "500", "500", "1"});
    }

    JobResult result;
    RecordingUi ui;
    JobLists lists{ui};
    JobList& offcut_rack = lists.StringGridOffcutRack;
};

TEST_F(RackFilingTest, CopiesFillTheEmptySlotsAndTheRestIsCountedInTheSlotText) {
    for (int slot = 1; slot <= 10; ++slot) {
        if (slot != 4 && slot != 9) {
            FillSlot(slot, "Old" + std::to_string(slot));
        }
    }
    result.AddLayout(0, 3, {{0, 0, 0}});
    PutOffcutFromLayoutToRack(result.job.best_result, offcut_rack.cells, "Scrap_", result.options);

    const TPacket& layout = result.job.best_result[0];
    ASSERT_EQ(layout.used_parts.Count(), 2);
    EXPECT_EQ(layout.used_parts[1].p_lab, "Scrap_1");
    EXPECT_EQ(layout.used_parts[1].disp_SlotNO, "(4,9-1X1)");
    EXPECT_EQ(offcut_rack.cells.Row(4),
              (std::vector<std::string>{"4", "Scrap_1000X600_4", "Glass", "1000", "600", "48", "",
                                        "G1_north wall"}));
    EXPECT_EQ(offcut_rack.cells.Cell(9, offcut_col::kLabel), "Scrap_1000X600_9");
    EXPECT_EQ(offcut_rack.cells.Cell(3, offcut_col::kLabel), "Old3");
}

// The layout view extracts the offcuts of the shown layout again every time it shows it; a filed
// offcut keeps the slots it went to for the view, the printouts and the HTML export.
TEST_F(RackFilingTest, TheSlotTextOfAFiledOffcutSurvivesShowingTheLayoutAgain) {
    result.AddLayout(0, 2, {{0, 0, 0}});
    PutOffcutFromLayoutToRack(result.job.best_result, offcut_rack.cells, "Scrap_", result.options);
    TPacket& layout = result.job.best_result[0];
    ASSERT_EQ(layout.used_parts.Count(), 2);
    ASSERT_EQ(layout.used_parts[1].disp_SlotNO, "(1-2)");
    for (int shown = 0; shown < 2; ++shown) {
        ExtractLayoutOffcuts(layout);
        ASSERT_EQ(layout.used_parts.Count(), 2);
        EXPECT_EQ(layout.used_parts[1].p_lab, "Scrap_1");
        EXPECT_EQ(layout.used_parts[1].disp_SlotNO, "(1-2)") << "shown again " << shown + 1;
    }

    // A piece that is no longer the filed one (the part moved) does not take its slots.
    layout.used_parts[0].p_offset = {0, Units(600)};
    ExtractLayoutOffcuts(layout);
    ASSERT_EQ(layout.used_parts.Count(), 2);
    EXPECT_EQ(layout.used_parts[1].myrect(), (TRect{0, 0, Units(1000), Units(600)}));
    EXPECT_EQ(layout.used_parts[1].disp_SlotNO, "");
}

TEST_F(RackFilingTest, TheOffcutACutCameFromLeavesItsSlotAndIsNotReusedInTheSameStep) {
    for (int slot = 1; slot <= 10; ++slot) {
        FillSlot(slot, "Old" + std::to_string(slot));
    }
    offcut_rack.cells.SetRowCount(14);
    for (int slot = 11; slot <= 13; ++slot) {
        offcut_rack.cells.SetCell(slot, offcut_col::kSlot, std::to_string(slot));
    }
    FillSlot(11, "Old11");
    FillSlot(12, "R12", " Glass ");
    // The job cut the rack offcut of slot 12.
    T2DStock& stock = result.AddSheet(" R12", "Glass", 1000, 1000, 1);
    stock.owner = owOffcut;
    result.AddLayout(1, 1, {{0, 0, 0}});
    PutOffcutFromLayoutToRack(result.job.best_result, offcut_rack.cells, "Scrap_", result.options);
    EXPECT_EQ(offcut_rack.cells.Cell(13, offcut_col::kLabel), "Scrap_1000X600_13");
    EXPECT_EQ(result.job.best_result[0].used_parts[1].disp_SlotNO, "(13)");
    EXPECT_EQ(offcut_rack.cells.Row(12),
              (std::vector<std::string>{"12", "", "", "", "", "", "", ""}));
    EXPECT_EQ(offcut_rack.cells.Cell(11, offcut_col::kLabel), "Old11");
}

TEST_F(RackFilingTest, AnEmptyPrefixEditLabelsByTheSizeAlone) {
    result.AddSheet("G2", "Glass", 1200, 900, 1);
    result.AddPart("P2", "Glass", 1200, 400, 1, 1);
    FillSlot(1, "A");
    FillSlot(2, "B");
    result.AddLayout(1, 1, {{1, 0, 0}});
    TSchemes for_sheets = result.job.best_result;
    PutOffcutFromLayoutToRack(result.job.best_result, offcut_rack.cells, "", result.options);
    EXPECT_EQ(offcut_rack.cells.Cell(3, offcut_col::kLabel), "1200X500_3");

    JobList& sheets = lists.StringGridSheets;
    PutOffcutFromLayoutToSheet(for_sheets, sheets.cells, "", result.options);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "1200_500");
}

TEST_F(RackFilingTest, OffcutsJoinAMatchingRawPanelRowOrTheFirstUnnamedOne) {
    JobList& sheets = lists.StringGridSheets;
    sheets.cells.SetRowCount(3);
    SetRow(sheets, 1, {" Cut1000_600 ", "Glass", "1000", "600", "2", "5", "0", "kept"});
    SetRow(sheets, 2, {"Cut1000_600", "Board", "1000", "600", "1"});
    result.AddSheet("G2", "Board", 1000, 1000, 4, 10);
    result.AddPart("P2", "Board", 1000, 400, 1, 1);
    result.AddLayout(0, 3, {{0, 0, 0}});
    result.AddLayout(1, 2, {{1, 0, 0}});
    result.AddLayout(1, 1, {{1, 0, 500}}); // leaves 1000 x 500 above and 1000 x 100 below
    result.options.SCRAP_LEN1 = Units(200);
    result.options.SCRAP_LEN2 = Units(200);
    PutOffcutFromLayoutToSheet(result.job.best_result, sheets.cells, "Cut", result.options);

    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kQty), "5");
    EXPECT_EQ(sheets.cells.Cell(2, sheet_col::kQty), "3");
    // The grid had no unnamed row: it grew by ten rows for the new offcut.
    ASSERT_EQ(sheets.cells.RowCount(), 13);
    EXPECT_EQ(sheets.cells.Row(3), (std::vector<std::string>{"Cut1000_500", "Board", "1000", "500",
                                                             "1", "5", "0", " G2"}));
    EXPECT_EQ(sheets.cells.Cell(4, sheet_col::kLabel), "");
}

TEST_F(RackFilingTest, PartsFillPartSlotsPerRepetitionWithinTheirMaterialType) {
    result.AddSheet("B1", "Board", 1000, 1000, 1);
    // The same label in another material type is another part.
    result.AddPart("P1", "Board", 200, 200, 1, 1, shCirc, "round");
    result.AddLayout(0, 2, {{0, 0, 0}});
    result.AddLayout(1, 1, {{1, 0, 0}});
    JobList& part_rack = lists.StringGridPartRack;
    part_rack.cells.SetRowCount(6);
    SetRow(part_rack, 2, {"2", "Held", "Glass", "1", "1", "Rect"});
    PutPartFromLayoutToRack(result.job.best_result, result.job.parts, part_rack.cells,
                            result.options);

    EXPECT_EQ(part_rack.cells.Row(1),
              (std::vector<std::string>{"", "P1", "Glass", "1000", "400", "Rect", "G1_P1_1 "}));
    EXPECT_EQ(part_rack.cells.Cell(3, part_rack_col::kComment), "G1_P1_3 ");
    EXPECT_EQ(part_rack.cells.Row(4),
              (std::vector<std::string>{"", "P1", "Board", "200", "200", "Circ", "B1_P1_4 round"}));
    EXPECT_TRUE(IsEmptyPartSlot(part_rack.cells, 5));
    EXPECT_EQ(result.job.best_result[0].used_parts[0].disp_SlotNO, "(1,3)");
    EXPECT_EQ(result.job.best_result[1].used_parts[0].disp_SlotNO, "(4)");
}

TEST_F(RackFilingTest, PartsThatFindNoSlotAreCountedInTheSlotText) {
    result.AddLayout(0, 3, {{0, 0, 0}});
    JobList& part_rack = lists.StringGridPartRack;
    part_rack.cells.SetRowCount(3);
    PutPartFromLayoutToRack(result.job.best_result, result.job.parts, part_rack.cells,
                            result.options);
    EXPECT_EQ(result.job.best_result[0].used_parts[0].disp_SlotNO, "(1-2,-1X1)");
    // The offcut piece of the layout is not a part.
    EXPECT_EQ(result.job.best_result[0].used_parts[1].disp_SlotNO, "");
}

TEST_F(RackFilingTest, UpdateAllLowersTheListsAndFilesBothRacks) {
    JobList& sheets = lists.StringGridSheets;
    SetRow(sheets, 1, {"G1", "Glass", "1000", "1000", "10", "80"});
    SetRow(lists.StringGridParts, 1, {"P1", "Glass", "1000", "400", "R", "3", "3"});
    lists.StringGridPartRack.cells.SetRowCount(5);
    result.AddLayout(0, 3, {{0, 0, 0}});
    SettingsControls controls;
    controls.OffcutsRackDisabled = false;
    controls.PartsRackDisabled = false;
    controls.EditScrapLen1 = "100";
    controls.EditScrapLen2 = "100";
    controls.EditOffcutsPrefix = "Scrap_";

    const UpdateAllOutcome outcome = UpdateAll(result.job, lists, controls, result.options);
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_TRUE(outcome.offcuts_filed);
    EXPECT_TRUE(outcome.parts_filed);
    EXPECT_EQ(outcome.page, Page::pgPartRack);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kQty), "7");
    EXPECT_EQ(lists.StringGridParts.cells.Cell(1, part_col::kMaxQty), "0");
    EXPECT_EQ(result.options.SCRAP_LEN1, Units(100));
    EXPECT_EQ(offcut_rack.cells.Cell(3, offcut_col::kLabel), "Scrap_1000X600_3");
    EXPECT_EQ(lists.StringGridPartRack.cells.Cell(4, part_rack_col::kLabel), "");
    EXPECT_EQ(lists.StringGridPartRack.cells.Cell(3, part_rack_col::kLabel), "P1");
}

TEST_F(RackFilingTest, ABadMinimumStopsOnlyTheOffcutStep) {
    lists.StringGridPartRack.cells.SetRowCount(3);
    result.AddLayout(0, 1, {{0, 0, 0}});
    SettingsControls controls;
    controls.OffcutsRackDisabled = false;
    controls.PartsRackDisabled = false;
    controls.EditScrapLen1 = "10";
    controls.EditScrapLen2 = "-5";

    const UpdateAllOutcome outcome = UpdateAll(result.job, lists, controls, result.options);
    EXPECT_FALSE(outcome.offcuts_filed);
    EXPECT_TRUE(outcome.parts_filed);
    ASSERT_FALSE(ui.warnings.empty());
    const auto& warning = ui.warnings.back();
    EXPECT_EQ(warning.text, "[]the data of field is invalid");
    EXPECT_EQ(warning.focus.page, Page::pgSettings);
    EXPECT_EQ(warning.focus.field, "EditScrapLen2");
    EXPECT_EQ(offcut_rack.cells.Cell(1, offcut_col::kLabel), "");
    EXPECT_EQ(lists.StringGridPartRack.cells.Cell(1, part_rack_col::kLabel), "P1");
}

TEST_F(RackFilingTest, FilingWithoutALayoutWarns) {
    SettingsControls controls;
    EXPECT_FALSE(OffcutsToSheetsClick(result.job.best_result, lists, controls, result.options));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].text,
              "layout list is empty, please click optimize button in Toolsbar");
}

} // namespace
} // namespace kerfline
