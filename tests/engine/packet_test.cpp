/*
 * Exercises TPacket, a sheet or block layout that holds its placed panels in used_parts, a count
 * per part type in numbers and a list of free rectangles in available_rects. Each test builds
 * packets with the Sheet and Panel helpers and the fixture's options, then calls one group of
 * methods: positioning, adding panels and blocks, merging two blocks, utilization figures, copying
 * or rearranging. Afterwards it checks the counts, the free list and the offsets that result. Free
 * rectangles compare as FreeRect values whose first four numbers read x, y, width and height, and
 * points as TPoint{x, y}.
 */
#include "core/profile_register.h"
#include "engine/packet.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace kerfline::testing {
namespace {

// Plain fixture; options and the Sheet and Panel helpers come from EngineTest.
class PacketTest : public EngineTest {};

// ---------------------------------------------------------------------------------------------
// Positioning.

struct CornerCase {
    // Value written into options.WHICH_CORNER before placing.
    int corner;
    CUT_MODE mode;
    // Offset a 300 x 200 panel or block must receive on a 1000 x 500 sheet.
    TPoint expected;
};

class WhichSideCorner : public EngineTest, public ::testing::WithParamInterface<CornerCase> {};

// The piece is 300 x 200 on a 1000 x 500 sheet, so the far corners sit 1000 - 300 = 700 across and
// 500 - 200 = 300 down; corner 4 gives (700, 300) and corner 2 gives (0, 300).
TEST_P(WhichSideCorner, PutsThePanelInTheChosenCornerOfTheFreeRectangle) {
    const CornerCase& c = GetParam();
    options.WHICH_CORNER = c.corner;
    options.cut_mode = c.mode;
    TPacket sheet = Sheet(1000, 500);
    T2DStock part = Panel(55, 66, 300, 200, 0, "door");
    part.disp_Comment = "left";
    T2DStock placed;
    // WhichSide fills placed from the panel, so size, label and comment carry over; only p_offset
    // depends on the corner and the cut mode.
    sheet.WhichSide(part, 0, placed);
    EXPECT_EQ(placed.p_offset, c.expected);
    EXPECT_EQ(placed.p_cx, 300);
    EXPECT_EQ(placed.p_cy, 200);
    EXPECT_EQ(placed.p_lab, "door");
    EXPECT_EQ(placed.disp_Comment, "left");

    // A block is moved the same way.
    TPacket block = Sheet(300, 200);
    // The block has the panel's size, so it must land on the same offset, which WhichSidePacket
    // writes into block.p_offset.
    EXPECT_TRUE(sheet.WhichSidePacket(block, 0));
    EXPECT_EQ(block.p_offset, c.expected);
}

// Each of the four corners once, plus rolling mode, where corners 2 and 4 still give the origin.
INSTANTIATE_TEST_SUITE_P(Corners, WhichSideCorner,
                         ::testing::Values(CornerCase{1, CUT_MODE::cmNested, {0, 0}},
                                           CornerCase{2, CUT_MODE::cmNested, {0, 300}},
                                           CornerCase{3, CUT_MODE::cmNested, {700, 0}},
                                           CornerCase{4, CUT_MODE::cmGuillotine, {700, 300}},
                                           // Rolling always starts top left.
                                           CornerCase{2, CUT_MODE::cmRolling, {0, 0}},
                                           CornerCase{4, CUT_MODE::cmRolling, {0, 0}}),
                         [](const auto& info) {
                             // Names join corner and mode, e.g. "Corner4Guillotine"; every pair in
                             // the list differs, so the generated names stay unique.
                             const CornerCase& c = info.param;
                             const char* mode = c.mode == CUT_MODE::cmNested       ? "Nested"
                                                : c.mode == CUT_MODE::cmGuillotine ? "Guillotine"
                                                                                   : "Rolling";
                             return "Corner" + std::to_string(c.corner) + mode;
                         });

TEST_F(PacketTest, WhichSideUsesTheRectangleNamedByIndex) {
    options.WHICH_CORNER = 4;
    TPacket sheet = Sheet(1000, 500);
    // After this panel the free list is {300, 0, 700, 500} then {0, 200, 1000, 300}, so index 1 is
    // the strip below the panel.
    sheet.AddPanel(Panel(0, 0, 300, 200));
    T2DStock placed;
    sheet.WhichSide(Panel(0, 0, 100, 50), 1, placed); // (0, 200) 1000 x 300
    // Corner 4 of that strip for a 100 x 50 panel: x = 0 + 1000 - 100 = 900, y = 200 + 300 - 50 =
    // 450.
    EXPECT_EQ(placed.p_offset, (TPoint{900, 450}));
}

// A fresh sheet has one free rectangle, so only index 0 is valid; 1 and -1 must both throw
// std::out_of_range, and so must index 3 for WhichSidePacket.
TEST_F(PacketTest, WhichSideRefusesAnIndexOutsideTheFreeList) {
    TPacket sheet = Sheet(1000, 500);
    T2DStock placed;
    EXPECT_THROW(sheet.WhichSide(Panel(0, 0, 10, 10), 1, placed), std::out_of_range);
    EXPECT_THROW(sheet.WhichSide(Panel(0, 0, 10, 10), -1, placed), std::out_of_range);
    TPacket block = Sheet(10, 10);
    EXPECT_THROW(sheet.WhichSidePacket(block, 3), std::out_of_range);
}

// CantLoad is true when no free rectangle holds the panel in an allowed orientation. A 200 x 300
// panel fits the 300 x 200 sheet only turned, so the answer follows p_can_rotate, while 301 x 1 is
// too wide either way.
TEST_F(PacketTest, CantLoadTurnsOnlyRotatablePanels) {
    TPacket sheet = Sheet(300, 200);
    T2DStock part = Panel(0, 0, 200, 300);
    part.p_can_rotate = true;
    EXPECT_FALSE(sheet.CantLoad(part));
    part.p_can_rotate = false;
    EXPECT_TRUE(sheet.CantLoad(part));
    EXPECT_FALSE(sheet.CantLoad(Panel(0, 0, 300, 200)));
    EXPECT_TRUE(sheet.CantLoad(Panel(0, 0, 301, 1)));
    // The second free rectangle takes it.
    sheet.AddPanel(Panel(0, 0, 100, 50));
    // After the 100 x 50 panel the second free rectangle is the 300 x 150 strip from y = 50, which
    // holds a 300 x 150 panel exactly.
    EXPECT_FALSE(sheet.CantLoad(Panel(0, 0, 300, 150)));
}

// ---------------------------------------------------------------------------------------------
// Adding.

TEST_F(PacketTest, AddPanelCountsAndCutsTheFreeList) {
    // Three part types, so the count vector has three entries.
    TPacket sheet = Sheet(1000, 500, 3);
    T2DStock part = Panel(0, 0, 300, 200, 2);
    // With p_number = 2, AddPanel adds 2 to the count of type 2, while used_parts gains a single
    // entry.
    part.p_number = 2;
    sheet.AddPanel(part);
    EXPECT_EQ(Counts(sheet), (std::vector<int32_t>{0, 0, 2}));
    EXPECT_EQ(sheet.used_parts.Count(), 1);
    // The 300 x 200 panel at the origin leaves two overlapping strips: 700 x 500 on the right and
    // 1000 x 300 below.
    EXPECT_EQ(FreeList(sheet), (std::vector<FreeRect>{{300, 0, 700, 500}, {0, 200, 1000, 300}}));

    // Type -1 marks an offcut: counts stay, but the 700 x 500 piece removes the right strip and
    // trims the lower one to 300 x 300 at (0, 200).
    sheet.AddOffcutPanel(Panel(300, 0, 700, 500, -1, "Scrap_1"));
    EXPECT_EQ(Counts(sheet), (std::vector<int32_t>{0, 0, 2}));
    EXPECT_EQ(FreeList(sheet), (std::vector<FreeRect>{{0, 200, 300, 300, 1}}));

    // AddPanelNoAvail raises the count of type 0 by one yet leaves the free list exactly as it
    // was.
    sheet.AddPanelNoAvail(Panel(0, 200, 10, 10, 0));
    EXPECT_EQ(Counts(sheet), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(FreeList(sheet), (std::vector<FreeRect>{{0, 200, 300, 300, 1}}));
}

TEST_F(PacketTest, APanelOfAnUnknownTypeIsRefusedBeforeAnythingChanges) {
    // Only types 0 and 1 exist, so type 2 must throw std::logic_error, and the checks after it
    // require that neither used_parts nor the free list changed first.
    TPacket sheet = Sheet(1000, 500, 2);
    EXPECT_THROW(sheet.AddPanel(Panel(0, 0, 10, 10, 2)), std::logic_error);
    EXPECT_TRUE(sheet.used_parts.empty());
    EXPECT_EQ(FreeList(sheet), (std::vector<FreeRect>{{0, 0, 1000, 500}}));
}

TEST_F(PacketTest, AddPacketPlacesTheBlockAtItsOffsetAndLeavesItAlone) {
    // A 600 x 200 block holding one panel of each type; its p_offset is where AddPacket puts it.
    TPacket block = Sheet(600, 200, 2);
    block.AddPanel(Panel(0, 0, 300, 200, 0));
    block.AddPanel(Panel(300, 0, 300, 200, 1));
    block.p_offset = {400, 300};

    TPacket sheet = Sheet(1000, 500, 2);
    // AddPacket shifts each panel by the block offset, so (0, 0) goes to (400, 300) and (300, 0)
    // to (700, 300), and the counts of both types are added.
    sheet.AddPacket(block);
    ASSERT_EQ(sheet.used_parts.Count(), 2);
    EXPECT_EQ(sheet.used_parts[0].p_offset, (TPoint{400, 300}));
    EXPECT_EQ(sheet.used_parts[1].p_offset, (TPoint{700, 300}));
    EXPECT_EQ(Counts(sheet), (std::vector<int32_t>{1, 1}));
    // The free list keeps the 400 x 500 strip left of the block and the 1000 x 300 strip above it,
    // the latter listed twice.
    EXPECT_EQ(FreeList(sheet),
              (std::vector<FreeRect>{{0, 0, 400, 500}, {0, 0, 1000, 300}, {0, 0, 1000, 300}}));
    // The block's own panel still sits at (300, 0): AddPacket shifted what it stored and left the
    // source as it was.
    EXPECT_EQ(block.used_parts[1].p_offset, (TPoint{300, 0}));

    // The same block placed again lands at the same place.
    TPacket again = Sheet(1000, 500, 2);
    // A second AddPacket of the same block gives the same offsets, which could not hold if the
    // first call had moved the block's panels.
    again.AddPacket(block);
    EXPECT_EQ(again.used_parts[1].p_offset, (TPoint{700, 300}));
}

TEST_F(PacketTest, AddPacketOffsetDoesNotTouchTheFreeList) {
    TPacket block = Sheet(300, 200, 1);
    block.AddPanel(Panel(0, 0, 300, 200, 0));
    block.p_offset = {999, 999}; // not used
    TPacket sheet = Sheet(1000, 500, 1);
    // The offset argument places the block, not block.p_offset; counts are added, but the free
    // list stays the whole sheet.
    sheet.AddPacketOffset(block, {100, 50});
    ASSERT_EQ(sheet.used_parts.Count(), 1);
    EXPECT_EQ(sheet.used_parts[0].p_offset, (TPoint{100, 50}));
    EXPECT_EQ(Counts(sheet), (std::vector<int32_t>{1}));
    EXPECT_EQ(FreeList(sheet), (std::vector<FreeRect>{{0, 0, 1000, 500}}));
}

// ---------------------------------------------------------------------------------------------
// Merging two blocks.

struct MergeCase {
    std::string name;
    // True stacks the second block under the first (the merged width is the first's and the
    // heights add); false puts it to the right (the widths add).
    bool is_x;
    int32_t cx1, cy1;
    // Counts written into the first block after its panel is added, replacing what the panel
    // counted.
    std::vector<int32_t> counts1;
    int32_t cx2, cy2;
    std::vector<int32_t> counts2;
    // Whether MergePacket is expected to put the second argument's block first.
    bool second_argument_first;
};

class MergePacketOrder : public EngineTest, public ::testing::WithParamInterface<MergeCase> {
protected:
    // A block of the given size holding one panel of its own size, tagged with a label.
    static TPacket Block(int32_t cx, int32_t cy, const std::vector<int32_t>& counts,
                         const std::string& label) {
        // One type-0 panel filling the whole block, labelled so the merged order can be read back,
        // after which SetNumber overwrites the counts.
        TPacket block = Sheet(cx, cy, static_cast<int>(counts.size()));
        block.AddPanel(Panel(0, 0, cx, cy, 0, label));
        for (size_t i = 0; i < counts.size(); ++i) {
            block.numbers.SetNumber(static_cast<int>(i), counts[i]);
        }
        return block;
    }
};

TEST_P(MergePacketOrder, PutsTheBlocksInTheRightOrder) {
    const MergeCase& c = GetParam();
    const TPacket one = Block(c.cx1, c.cy1, c.counts1, "one");
    const TPacket two = Block(c.cx2, c.cy2, c.counts2, "two");
    // Built from a count vector, so every count starts at zero.
    TPacket merged(one.numbers);
    merged.MergePacket(c.is_x, one, two);

    // first and second name the blocks in the order MergePacket should have chosen, so the checks
    // below read the same for every case.
    const TPacket& first = c.second_argument_first ? two : one;
    const TPacket& second = c.second_argument_first ? one : two;
    ASSERT_EQ(merged.used_parts.Count(), 2);
    EXPECT_EQ(merged.used_parts[0].p_lab, first.used_parts[0].p_lab);
    EXPECT_EQ(merged.used_parts[1].p_lab, second.used_parts[0].p_lab);
    // Origin of the second block: a 600 x 200 first block stacked with is_x puts it at (0, 200),
    // and the merged packet is 600 x 500.
    const TPoint expected_origin = c.is_x ? TPoint{0, first.p_cy} : TPoint{first.p_cx, 0};
    EXPECT_EQ(merged.used_parts[1].p_offset, expected_origin);
    EXPECT_EQ(merged.p_cx, c.is_x ? first.p_cx : first.p_cx + second.p_cx);
    EXPECT_EQ(merged.p_cy, c.is_x ? first.p_cy + second.p_cy : first.p_cy);
    // Counts of both blocks are added (the panels count 1 each on type 0).
    EXPECT_EQ(merged.numbers.Number(0), first.numbers.Number(0) + 1);
    // The free list was rebuilt for the first block only.
    TPacket only_first = first;
    // only_first takes the merged size so its regenerated free list covers the same area; equal
    // lists show the second block's panel was not cut out of the merged free list.
    only_first.p_cx = merged.p_cx;
    only_first.p_cy = merged.p_cy;
    only_first.GenAllAvailableRects();
    EXPECT_EQ(FreeList(merged), FreeList(only_first));
}

// The cases show the rule. With is_x, blocks are reordered only when widths match; side by side,
// only when heights match. Then counts {1, 0} go before {0, 1} whichever argument holds them, and
// equal counts put the second argument first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergePacketOrder,
    ::testing::Values(
        MergeCase{
            "LargerCountsFirstWhenPassedFirst", true, 600, 200, {1, 0}, 600, 300, {0, 1}, false},
        MergeCase{
            "LargerCountsFirstWhenPassedSecond", true, 600, 200, {0, 1}, 600, 300, {1, 0}, true},
        MergeCase{
            "EqualCountsPutTheSecondArgumentFirst", true, 600, 200, {1, 1}, 600, 300, {1, 1}, true},
        MergeCase{
            "DifferentWidthsKeepTheArgumentOrder", true, 600, 200, {0, 1}, 500, 300, {1, 0}, false},
        MergeCase{"SideBySideComparesHeights", false, 200, 400, {0, 1}, 300, 400, {1, 0}, true},
        MergeCase{
            "SideBySideWithDifferentHeights", false, 200, 400, {0, 1}, 300, 300, {1, 0}, false}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Figures.

TEST_F(PacketTest, UtRateLeavesOutPrefixedOffcutsOnceThereAreAny) {
    TPacket sheet = Sheet(1000, 500);
    sheet.AddPanel(Panel(0, 0, 300, 200, 0, "door"));
    // The 300 x 200 panel covers 60000 of 500000; UtRate adds 0.1 to the sheet area before
    // dividing.
    const double only_part = 60000.0 / (500000.0 + 0.1) * 100.0;
    EXPECT_DOUBLE_EQ(sheet.UtRate(), only_part);
    // GetWaste is the sheet area times the unused share: 500000 * (100 - rate) / 100.
    EXPECT_DOUBLE_EQ(sheet.GetWaste(), 500000.0 * (100.0 - only_part) / 100.0);
    const double shape = sheet.UtRateShape();
    EXPECT_DOUBLE_EQ(shape, 100.0 * 100.0 / 500000.0 * 100.0); // count vector: 100 x 100 parts

    // Once offcuts exist, the 700 x 500 Scrap_1 piece is left out of the used area while the 300 x
    // 10 ZEROOFFCUT_1 piece adds its 3000.
    sheet.AddOffcutPanel(Panel(300, 0, 700, 500, -1, "Scrap_1"));
    sheet.AddOffcutPanel(Panel(0, 200, 300, 10, -1, "ZEROOFFCUT_1"));
    EXPECT_DOUBLE_EQ(sheet.UtRate(), (60000.0 + 3000.0) / (500000.0 + 0.1) * 100.0);
    // Offcuts carry type -1 and leave the counts alone, so the count-based figure does not move.
    EXPECT_DOUBLE_EQ(sheet.UtRateShape(), shape);
}

TEST_F(PacketTest, UtRateCountsEveryPanelWhileAllArePartsWhateverTheirLabels) {
    TPacket sheet = Sheet(1000, 500);
    // With no offcut present the label is not looked at, so a part labelled Scrap_shelf still
    // counts its 60000.
    sheet.AddPanel(Panel(0, 0, 300, 200, 0, "Scrap_shelf"));
    EXPECT_DOUBLE_EQ(sheet.UtRate(), 60000.0 / (500000.0 + 0.1) * 100.0);
}

TEST_F(PacketTest, UtRateShapeUsesTheProfileEnvelopeAndItsUtilization) {
    // The profile register is program-wide, so the trapezium is added here and deleted at the end
    // of the test.
    TTrapezium profile;
    profile.p_lab = "engine-test-profile";
    profile.p_TB = 100;
    profile.p_BB = 300;
    profile.p_H = 200;
    ProfileRegister().AddTrapezium(profile);

    // Two part types of 400 x 200; type 1 becomes an any-shape part tied to the profile by label,
    // with utilization 0.5.
    TPanels types = PartTypes(2, 400, 200);
    types[1].p_shape = shAnyShape;
    types[1].p_lab = profile.p_lab;
    types[1].p_utli = 0.5;
    TPacket sheet(types);
    sheet.p_cx = 1000;
    sheet.p_cy = 1000;
    sheet.numbers.SetNumber(0, 2);
    sheet.numbers.SetNumber(1, 3);
    // Type 0 counts its full rectangle, 2 * 80000 = 160000. Type 1 counts half its 80000
    // rectangle, 40000 (which equals (100 + 300) / 2 * 200), times 0.5 per piece: 3 * 20000 =
    // 60000. That makes 220000 of 1e6, or 22 %.
    const double expected = (2 * 400.0 * 200 + 3 * (400.0 * 200 / 2) * 0.5) / 1e6 * 100.0;
    EXPECT_DOUBLE_EQ(sheet.UtRateShape(), expected);
    // Removes the profile so later tests see the register as it was.
    ProfileRegister().DeleteTrapezium(profile.p_lab);
}

TEST_F(PacketTest, UtRateCostRanksByAreaPerCostAndTreatsCostZeroAsOne) {
    TPacket sheet = Sheet(1000, 500);
    sheet.numbers.SetNumber(0, 5); // 5 x 100 x 100 = 10 %
    sheet.p_cost = 0;
    // UtRateCost divides the sheet area by the cost and by the argument, then multiplies by the
    // rate: 500000 / 1 / 2 * 10 = 2500000, with cost 0 read as 1.
    EXPECT_DOUBLE_EQ(sheet.UtRateCost(2.0), 500000.0 / 1 / 2.0 * 10.0);
    // The substitution is written back into p_cost, not only used for the figure.
    EXPECT_EQ(sheet.p_cost, 1);
    sheet.p_cost = 4;
    // With true, UtRateX ranks by area per cost: 500000 / 4 * 10 = 1250000; with false it returns
    // the plain rate of 10.
    EXPECT_DOUBLE_EQ(sheet.UtRateX(true, 1.0), 500000.0 / 4 * 10.0);
    EXPECT_DOUBLE_EQ(sheet.UtRateX(false, 1.0), 10.0);
}

TEST_F(PacketTest, FreeAreaFiguresCountOverlapsInFull) {
    TPacket sheet = Sheet(1000, 500);
    sheet.AddPanel(Panel(0, 0, 300, 200));
    // The free rectangles are 700 x 500 = 350000 and 1000 x 300 = 300000; the larger is returned
    // as it is.
    EXPECT_DOUBLE_EQ(sheet.MaxAvailableArea(), 350000.0);
    // Their 700 x 300 overlap is counted in both, so the total exceeds the 500000 - 60000 = 440000
    // actually free.
    EXPECT_DOUBLE_EQ(sheet.TotalAvailableArea(), 350000.0 + 300000.0);
    sheet.available_rects.RemoveAll();
    // With no free rectangles both figures are zero.
    EXPECT_DOUBLE_EQ(sheet.MaxAvailableArea(), 0.0);
    EXPECT_DOUBLE_EQ(sheet.TotalAvailableArea(), 0.0);
}

TEST_F(PacketTest, TotalOffsetDoesNotOverflow) {
    TPacket sheet = Sheet(1000, 500);
    const int32_t big = std::numeric_limits<int32_t>::max();
    // Coordinates at the int32_t maximum, so summing x + y of these panels in 32 bits would
    // overflow.
    sheet.AddPanelNoAvail(Panel(big, big, 1, 1));
    sheet.AddPanelNoAvail(Panel(big, 0, 1, 1));
    // big + big from the first panel plus big + 0 from the second, held in 64 bits.
    EXPECT_EQ(sheet.TotalOffset(), 3 * int64_t{big});
}

TEST_F(PacketTest, SeekStringPureAndTotalNumber) {
    // Eight part types, every count zero.
    TPacket block = Sheet(2400, 1200, 8);
    // With no counts the seek string is empty, pure() is -1 and totalnumber() is 0.
    EXPECT_EQ(block.SeekString(), "");
    EXPECT_EQ(block.pure(), -1);
    EXPECT_EQ(block.totalnumber(), 0);

    block.numbers.SetNumber(3, 2);
    // Width and height first, then each nonzero type as type x count, in type order.
    EXPECT_EQ(block.SeekString(), "2400 1200 3x2");
    // pure() names the only type with a nonzero count, and falls back to -1 once a second type
    // appears.
    EXPECT_EQ(block.pure(), 3);
    block.numbers.SetNumber(7, 1);
    EXPECT_EQ(block.SeekString(), "2400 1200 3x2 7x1");
    EXPECT_EQ(block.pure(), -1);
    // totalnumber sums the counts: 2 + 1 = 3.
    EXPECT_EQ(block.totalnumber(), 3);
}

// ---------------------------------------------------------------------------------------------
// Construction and copies.

TEST_F(PacketTest, CreatedFromACountVectorEveryCountIsZero) {
    TPanels demand = PartTypes(3);
    // The demand count of 7 must not carry over into the packet.
    demand[1].p_number = 7;
    const TPacket packet(demand);
    EXPECT_EQ(Counts(packet), (std::vector<int32_t>{0, 0, 0}));
    // Part data such as the label is kept per type while the counts are zero.
    EXPECT_EQ(packet.numbers.Part(1).p_lab, "P1");
    EXPECT_TRUE(packet.IsFullLayout);
    EXPECT_EQ(packet.rFastUtil, 0.0);
    // No size was given, so the single free rectangle is empty.
    EXPECT_EQ(FreeList(packet), (std::vector<FreeRect>{{0, 0, 0, 0}}));
    // The second constructor argument goes into p_debugInt.
    EXPECT_EQ(TPacket(demand, 42).p_debugInt, 42);
}

// The plain count array and the type bits are made once and must follow every change of the counts
// made through the packet, or a candidate set would compare a layout by counts it no longer has.
TEST_F(PacketTest, CountArrayFollowsEveryChangeOfTheCounts) {
    TPacket layout = Sheet(1000, 500, 3);
    auto array = [&] { return layout.CountArray(); };
    auto only = [](std::initializer_list<size_t> types) {
        CountBits bits;
        for (size_t type : types) {
            bits.Set(type);
        }
        return bits;
    };
    // Within in both directions means the two bit sets are equal.
    auto same_bits = [&](const CountBits& expected) {
        return layout.CountedTypes().Within(expected) && expected.Within(layout.CountedTypes());
    };
    EXPECT_EQ(array(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(same_bits(only({})));

    layout.AddPanel(Panel(0, 0, 100, 100, 1));
    EXPECT_EQ(array(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(same_bits(only({1})));

    layout.AddPanelNoAvail(Panel(200, 0, 100, 100, 2));
    EXPECT_EQ(array(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_TRUE(same_bits(only({1, 2})));

    TPacket other = Sheet(1000, 500, 3);
    other.AddPanel(Panel(0, 0, 100, 100, 0));
    EXPECT_EQ(other.CountArray(), (std::vector<int32_t>{1, 0, 0}));
    // Copy replaces the counts with the source's, so the array must drop types 1 and 2.
    layout.Copy(other);
    EXPECT_EQ(array(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_TRUE(same_bits(only({0})));

    TPacket block = Sheet(300, 300, 3);
    block.AddPanel(Panel(0, 0, 100, 100, 2));
    // Adding a block adds its type-2 count to the layout's.
    layout.AddPacket(block);
    EXPECT_EQ(array(), (std::vector<int32_t>{1, 0, 1}));

    // RemoveAll sets every count back to zero.
    layout.RemoveAll();
    EXPECT_EQ(array(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(same_bits(only({})));

    // A change written into the count vector directly is seen once the packet is told.
    layout.numbers.SetNumber(1, 4);
    // ForgetCounts makes CountArray and CountedTypes read the count vector again, so the SetNumber
    // above becomes visible.
    layout.ForgetCounts();
    EXPECT_EQ(array(), (std::vector<int32_t>{0, 4, 0}));
    EXPECT_TRUE(same_bits(only({1})));
}

TEST_F(PacketTest, CopyIsDeepAndLeavesTheScratchListAndTagBehind) {
    TPacket sheet = Sheet(1000, 500, 2);
    sheet.p_debugInt = 9;
    sheet.rFastUtil = 55.5;
    sheet.IsFullLayout = false;
    sheet.disp_SlotNO = "slot 4";
    sheet.AddPanel(Panel(0, 0, 300, 200, 1));
    sheet.used_parts[0].disp_SlotNO = "A1";
    // The source must hold an old free list, so its absence in the copy below means something.
    ASSERT_FALSE(sheet.p_old_available_rects.empty());

    TPacket target = Sheet(10, 10, 2);
    target.p_debugInt = 3;
    target.disp_SlotNO = "kept";
    target.AddPanel(Panel(0, 0, 5, 5, 0));
    target.used_parts[0].disp_SlotNO = "B2";
    // Copy takes size, counts, free list, panels, rFastUtil and IsFullLayout from sheet, but the
    // checks below show it keeps the target's disp_SlotNO and p_debugInt and leaves
    // p_old_available_rects empty.
    target.Copy(sheet);

    EXPECT_EQ(target.p_cx, 1000);
    EXPECT_EQ(Counts(target), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(FreeList(target), FreeList(sheet));
    ASSERT_EQ(target.used_parts.Count(), 1);
    EXPECT_EQ(target.used_parts[0].disp_SlotNO, ""); // placed panels are stored as new copies
    EXPECT_EQ(target.disp_SlotNO, "kept");
    EXPECT_EQ(target.p_debugInt, 3);
    EXPECT_TRUE(target.p_old_available_rects.empty());
    EXPECT_EQ(target.rFastUtil, 55.5);
    EXPECT_FALSE(target.IsFullLayout);

    // The copy constructor starts those same fields from defaults: empty slot text, p_debugInt 0
    // and no old free list.
    const TPacket constructed(sheet);
    EXPECT_EQ(constructed.disp_SlotNO, "");
    EXPECT_EQ(constructed.p_debugInt, 0);
    EXPECT_TRUE(constructed.p_old_available_rects.empty());
    EXPECT_EQ(FreeList(constructed), FreeList(sheet));

    // The copy is independent of its source.
    target.used_parts[0].p_cx = 1;
    // Changing the copy's panel leaves the source's width at 300, so the two do not share panels.
    EXPECT_EQ(sheet.used_parts[0].p_cx, 300);
}

TEST_F(PacketTest, CopyOfAPanelTakesOnlyThePanelFields) {
    TPacket layout = Sheet(10, 10, 1);
    layout.AddPanel(Panel(0, 0, 5, 5, 0));
    T2DStock stock = Panel(0, 0, 3210, 2250, 4, "Float 4mm");
    // Copy from a T2DStock takes the label and size but keeps the placed panels and counts.
    layout.Copy(stock);
    EXPECT_EQ(layout.p_lab, "Float 4mm");
    EXPECT_EQ(layout.p_cx, 3210);
    EXPECT_EQ(layout.used_parts.Count(), 1);

    // RemoveAll drops panels and counts and rebuilds the free list from the current 3210 x 2250
    // size, not the old 10 x 10.
    layout.RemoveAll();
    EXPECT_TRUE(layout.used_parts.empty());
    EXPECT_EQ(Counts(layout), (std::vector<int32_t>{0}));
    EXPECT_EQ(FreeList(layout), (std::vector<FreeRect>{{0, 0, 3210, 2250}}));

    // A packet built from a panel starts with the panel's whole area as its one free rectangle.
    const TPacket from_panel(stock);
    EXPECT_EQ(FreeList(from_panel), (std::vector<FreeRect>{{0, 0, 3210, 2250}}));
}

// ---------------------------------------------------------------------------------------------
// Rearranging.

TEST_F(PacketTest, SortUsedPartsGoesTopToBottomThenLeftToRightKeepingTies) {
    TPacket sheet = Sheet(1000, 1000);
    for (const auto& [x, y, label] : std::vector<std::tuple<int, int, std::string>>{
             {500, 100, "c"}, {0, 100, "b"}, {700, 0, "a"}, {0, 100, "b2"}, {0, 900, "d"}}) {
        // AddPanelNoAvail leaves the free list alone; only positions matter for the sort.
        sheet.AddPanelNoAvail(Panel(x, y, 10, 10, 0, label));
    }
    // Sorted by y, then by x; b and b2 share (0, 100) and keep their insertion order.
    sheet.SortUsedParts();
    std::vector<std::string> labels;
    for (const T2DStock& p : sheet.used_parts) {
        labels.push_back(p.p_lab);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "b2", "c", "d"}));
}

TEST_F(PacketTest, ReverseAllMirrorsInTheDiagonalAndTwiceRestores) {
    TPacket sheet = Sheet(1000, 500);
    sheet.AddPanel(Panel(0, 0, 300, 200));
    sheet.AddPanel(Panel(300, 0, 100, 150));
    // State before mirroring, to check that two mirrors restore it.
    const TPacket before = sheet;

    // ReverseAll swaps x and y throughout: the sheet becomes 500 x 1000, and the 100 x 150 panel
    // at (300, 0) becomes TRect {0, 300, 150, 400}, read as left, top, right, bottom.
    sheet.ReverseAll();
    EXPECT_EQ(sheet.p_cx, 500);
    EXPECT_EQ(sheet.p_cy, 1000);
    EXPECT_EQ(sheet.used_parts[1].myrect(), (TRect{0, 300, 150, 400}));
    // Each mirrored panel has bReverse set, and the second mirror clears it again.
    EXPECT_TRUE(sheet.used_parts[1].bReverse);
    // The free rectangles are mirrored too.
    EXPECT_EQ(sheet.available_rects[0].myrect(), (TRect{0, 400, 500, 1000}));

    sheet.ReverseAll();
    EXPECT_EQ(sheet.myrect(), before.myrect());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sheet.used_parts[i].myrect(), before.used_parts[i].myrect());
        EXPECT_FALSE(sheet.used_parts[i].bReverse);
    }
    EXPECT_EQ(FreeList(sheet), FreeList(before));
}

TEST_F(PacketTest, MoveCutEdgeNarrowsPacketAndPanelsButNotTheFreeList) {
    TPacket block = Sheet(1000, 500);
    block.AddPanel(Panel(100, 0, 300, 200));
    const std::vector<FreeRect> free = FreeList(block);
    // The cut edge of 15 comes off both sides: 1000 - 2 * 15 = 970 for the packet and 300 - 30 =
    // 270 for the panel, while the offset stays (100, 0).
    block.MoveCutEdge(15);
    EXPECT_EQ(block.p_cx, 970);
    EXPECT_EQ(block.used_parts[0].p_cx, 270);
    EXPECT_EQ(block.used_parts[0].p_offset, (TPoint{100, 0}));
    // The free list is left as it was before the move.
    EXPECT_EQ(FreeList(block), free);
}

} // namespace
} // namespace kerfline::testing
