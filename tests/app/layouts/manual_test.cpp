#include "app/layouts/manual.h"
#include "core/job_options.h"
#include "engine/packet.h"
#include "tests/app/layouts/layout_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline {
namespace {

// Options of their own for a layout test (no blade, no trims, no offcut limits), installed for
// this thread while the test runs.
class LayoutOptions {
public:
    LayoutOptions() { options.OFFCUTS_PREFIX = "Scrap_"; }
    JobOptions options;

private:
    ScopedJobOptions scope_{options};
};

T2DStock PlacedPart(std::string label, int32_t id, int32_t x, int32_t y, int32_t cx, int32_t cy,
                    bool rotatable = true) {
    T2DStock part = test::PlacedPiece(std::move(label), id, x, y, cx, cy);
    part.p_can_rotate = rotatable;
    return part;
}

// A sheet with a count vector over `types` part types, labelled "P0", "P1", ...
TPacket EmptyLayout(int32_t cx, int32_t cy, int types, std::string label = "S1",
                    std::string type = "Glass") {
    T2DStock sheet;
    sheet.p_cx = cx;
    sheet.p_cy = cy;
    sheet.p_lab = std::move(label);
    sheet.MatType = std::move(type);
    sheet.owner = owSheet;
    sheet.p_number = 1;
    TPacket layout(sheet);
    for (int i = 0; i < types; ++i) {
        T2DStock entry;
        entry.p_id = i;
        entry.p_lab = "P" + std::to_string(i);
        entry.p_number = 0;
        layout.numbers.Append(entry);
    }
    return layout;
}

// A 100 x 100 sheet: P0 (40 x 40) in the top-left corner, P1 (30 x 30) beside it, and an offcut
// piece over the rest of the top strip, as the extraction leaves it.
class ManualDropTest : public ::testing::Test {
protected:
    ManualDropTest() {
        layout.AddPanel(PlacedPart("P0", 0, 0, 0, 40, 40));
        layout.AddPanel(PlacedPart("P1", 1, 40, 0, 30, 30));
        T2DStock offcut = PlacedPart("Scrap_1", -1, 70, 0, 30, 40);
        layout.AddOffcutPanel(offcut);
    }

    const T2DStock& Last() const { return layout.used_parts[layout.used_parts.Count() - 1]; }

    LayoutOptions options;
    TPacket layout = EmptyLayout(100, 100, 2);
};

struct SnapCase {
    const char* name;
    TRect drop; // screen rectangle at one pixel per unit
    TPoint expected;
};

class ManualSnapTest : public ManualDropTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ManualSnapTest, TheDroppedPartTakesTheNearestCornerOfAFreeRectangle) {
    const SnapCase& c = GetParam();
    ASSERT_TRUE(AutoFillInRect(layout, 1, false, c.drop, 1.0));
    EXPECT_EQ(Last().p_lab, "P1");
    EXPECT_EQ(Last().p_offset, c.expected);
    EXPECT_EQ(layout.numbers.Number(1), 1);
    EXPECT_EQ(layout.numbers.Number(0), 1);
    // The offcut piece is gone until the offcuts are extracted again.
    ASSERT_EQ(layout.used_parts.Count(), 2);
    EXPECT_EQ(layout.used_parts[0].p_lab, "P0");
}

INSTANTIATE_TEST_SUITE_P(Corners, ManualSnapTest,
                         ::testing::Values(SnapCase{"BottomRight", {62, 65, 92, 95}, {70, 70}},
                                           SnapCase{"BottomLeft", {3, 68, 33, 98}, {0, 70}},
                                           SnapCase{"TopRightOfTheSheet", {66, 1, 96, 31}, {70, 0}},
                                           SnapCase{"BelowTheFirstPart", {2, 44, 32, 74}, {0, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManualDropTest, ATurnedDropTurnsThePart) {
    T2DStock wide = PlacedPart("P1", 1, 40, 0, 30, 10);
    layout = EmptyLayout(100, 100, 2);
    layout.AddPanel(PlacedPart("P0", 0, 0, 0, 40, 40));
    layout.AddPanel(wide);
    ASSERT_TRUE(AutoFillInRect(layout, 1, true, {0, 60, 10, 90}, 1.0));
    EXPECT_EQ(Last().p_cx, 10);
    EXPECT_EQ(Last().p_cy, 30);
    EXPECT_EQ(Last().p_offset, (TPoint{0, 70}));
}

TEST(ManualDropFit, APartThatFitsNowhereGoesBackUnturnedWithItsCount) {
    LayoutOptions options;
    // The sheet is full: P1 (40 x 100) fits only where it was, and not turned.
    TPacket layout = EmptyLayout(100, 100, 2);
    layout.AddPanel(PlacedPart("P0", 0, 0, 0, 60, 100));
    layout.AddPanel(PlacedPart("P1", 1, 60, 0, 40, 100));
    layout.used_parts[1].disp_SlotNO = "7";

    EXPECT_FALSE(AutoFillInRect(layout, 1, true, {0, 0, 100, 40}, 1.0));
    ASSERT_EQ(layout.used_parts.Count(), 2);
    const T2DStock& back = layout.used_parts[1];
    EXPECT_EQ(back.p_offset, (TPoint{60, 0}));
    EXPECT_EQ(back.p_cx, 40);
    EXPECT_EQ(back.p_cy, 100);
    EXPECT_FALSE(back.bReverse);
    EXPECT_EQ(back.disp_SlotNO, "7");
    EXPECT_EQ(layout.numbers.Number(1), 1);

    // Unturned it drops back into its own place from anywhere on the sheet.
    EXPECT_TRUE(AutoFillInRect(layout, 1, false, {0, 0, 40, 100}, 1.0));
    EXPECT_EQ(layout.used_parts[1].p_offset, (TPoint{60, 0}));
    EXPECT_EQ(layout.numbers.Number(1), 1);
}

TEST_F(ManualDropTest, TheDropRectangleIsScaledToLayoutUnitsAndWidenedByTheBlade) {
    options.options.BLADE_WIDTH = 4;
    // At two pixels per unit the rectangle (31, 34)-(46, 49) is (62, 68)-(92 + 4, 98 + 4):
    // nearest to the bottom right of the free area.
    ASSERT_TRUE(AutoFillInRect(layout, 1, false, {31, 34, 46, 49}, 2.0));
    EXPECT_EQ(Last().p_offset, (TPoint{70, 70}));
}

TEST_F(ManualDropTest, OffcutPiecesCannotBePickedButPartsCan) {
    // At one pixel per unit (no blade): P0 covers 0..39, P1 40..69, the offcut 70..99.
    EXPECT_EQ(PickPiece(layout, 10, 10, 1.0), 0);
    EXPECT_EQ(PickPiece(layout, 45, 5, 1.0), 1);
    EXPECT_EQ(PickPiece(layout, 80, 5, 1.0), -1);
    EXPECT_EQ(PickPiece(layout, 50, 35, 1.0), -1); // below P1, free
    // A profile of a mirrored row stays with its row.
    layout.used_parts[1].p_shape = shAnyShape;
    layout.used_parts[1].p_single = false;
    EXPECT_EQ(PickPiece(layout, 45, 5, 1.0), -1);
}

TEST(ManualFocusRect, TurningSwapsTheSidesAboutThePointer) {
    const TRect shape{10, 20, 50, 30}; // 40 x 10, picked at (15, 22)
    EXPECT_EQ(FocusRect(100, 100, shape, 5, 2, false), (TRect{95, 98, 135, 108}));
    EXPECT_EQ(FocusRect(100, 100, shape, 5, 2, true), (TRect{98, 95, 108, 135}));
}

TEST_F(ManualDropTest, ARestoredLayoutIsExactlyTheSavedOne) {
    layout.used_parts[1].disp_SlotNO = "12";
    const TPacket saved = ExactLayoutCopy(layout);
    ASSERT_TRUE(AutoFillInRect(layout, 1, false, {62, 65, 92, 95}, 1.0));
    ASSERT_TRUE(AutoFillInRect(layout, 0, true, {60, 0, 100, 40}, 1.0));

    RestoreLayout(layout, saved);
    ASSERT_EQ(layout.used_parts.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.used_parts[i].p_lab, saved.used_parts[i].p_lab);
        EXPECT_EQ(layout.used_parts[i].myrect(), saved.used_parts[i].myrect());
        EXPECT_EQ(layout.used_parts[i].bReverse, saved.used_parts[i].bReverse);
    }
    EXPECT_EQ(layout.used_parts[1].disp_SlotNO, "12");
    EXPECT_EQ(layout.numbers.Number(0), 1);
    EXPECT_EQ(layout.numbers.Number(1), 1);
}

} // namespace
} // namespace kerfline
