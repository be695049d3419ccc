/*
 * Exercises TSchemes, a list of candidate layouts in which AddScheme keeps, per sheet type given
 * by p_id, only layouts whose counts no other stored layout contains. AddScheme also offers a
 * free-space tie-break between equal counts, switched by a program-wide flag, and an optional
 * guillotine check. Layouts come from Scheme, a 1000 x 500 sheet whose counts are written
 * directly, so most tests place no panels at all. Later tests cover results: merging repeated
 * layouts, sorting by utilization, and totals of waste, area, cost and usable offcuts.
 */
#include "engine/guillotine.h"
#include "engine/schemes.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kerfline::testing {
namespace {

// The tie-break switch is program-wide; every test starts with it off and leaves it as found.
class SchemesTest : public EngineTest {
protected:
    // saved_ was set when the fixture was built, before this runs, so it holds the value found
    // while the test starts from false.
    void SetUp() override { TSchemes::bFreeSpaceTieBreak = false; }
    // Puts the flag back so one test's setting cannot reach the next.
    void TearDown() override { TSchemes::bFreeSpaceTieBreak = saved_; }

    // A layout of sheet type `sheet` with the given counts, labelled for recognition.
    static TPacket Scheme(const std::vector<int32_t>& counts, const std::string& label,
                          int32_t sheet = 0) {
        // No panels are placed; counts go straight into the count vector, and p_id picks the sheet
        // type AddScheme compares within.
        TPacket layout = Sheet(1000, 500, static_cast<int>(counts.size()));
        layout.p_id = sheet;
        layout.p_lab = label;
        for (size_t i = 0; i < counts.size(); ++i) {
            layout.numbers.SetNumber(static_cast<int>(i), counts[i]);
        }
        return layout;
    }

    static std::vector<std::string> Labels(const TSchemes& set) {
        std::vector<std::string> labels;
        for (const TPacket& layout : set) {
            labels.push_back(layout.p_lab);
        }
        return labels;
    }

private:
    // Initialised at construction, before SetUp changes the flag.
    bool saved_ = TSchemes::bFreeSpaceTieBreak;
};

// ---------------------------------------------------------------------------------------------
// Layouts with equal counts: the free-space tie-break.

struct Side {
    std::vector<int32_t> free_sides; // square free rectangles of these sides, in order
    int32_t offset = 0;              // x of the one placed panel
};

struct TieCase {
    std::string name;
    Side stored;
    Side offered;
    bool offered_wins;
};

class FreeSpaceTieBreak : public SchemesTest, public ::testing::WithParamInterface<TieCase> {
protected:
    // Every layout ends with counts (1, 1): the type-0 panel raises type 0 to 2 and SetNumber sets
    // it back to 1. The free list is then replaced by squares at the origin, so only the
    // free-space figures and the panel's offset differ.
    static TPacket WithFreeSpace(const Side& side, const std::string& label) {
        TPacket layout = Scheme({1, 1}, label);
        layout.AddPanelNoAvail(Panel(side.offset, 0, 10, 10, 0));
        layout.numbers.SetNumber(0, 1);
        layout.available_rects.RemoveAll();
        for (int32_t s : side.free_sides) {
            layout.available_rects.AddPanel(Panel(0, 0, s, s));
        }
        return layout;
    }
};

// Figures in order, with examples from the cases: the largest free rectangle (60 x 60 = 3600 beats
// 2500), then fewer rectangles (2 beats 3), then more free area (2500 + 1600 beats 2500 + 100),
// then the larger offset sum (200 beats 100).
TEST_P(FreeSpaceTieBreak, FirstDifferingFigureDecides) {
    const TieCase& c = GetParam();
    TSchemes set;
    // The first offer into an empty set is stored.
    ASSERT_TRUE(set.AddScheme(WithFreeSpace(c.stored, "stored"), false, 0, false));
    const TPacket offered = WithFreeSpace(c.offered, "offered");

    // Switched off, an equal layout is always refused.
    EXPECT_FALSE(set.AddScheme(offered, false, 0, false));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"stored"}));

    // With the flag on, an equal offer competes on its free space.
    TSchemes::bFreeSpaceTieBreak = true;
    EXPECT_EQ(set.AddScheme(offered, false, 0, false), c.offered_wins);
    EXPECT_EQ(Labels(set), (std::vector<std::string>{c.offered_wins ? "offered" : "stored"}));
    if (c.offered_wins) {
        // A winner replaces the stored layout in place and brings its own free list.
        EXPECT_EQ(FreeList(set[0]), FreeList(offered));
    }
}

// Each case makes the later figures point the other way, so only the first differing one can
// have decided.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpaceTieBreak,
    ::testing::Values(
        TieCase{"LargerLargestRectangleWins", {{50, 10, 10}, 900}, {{60, 10, 10, 10}, 0}, true},
        TieCase{"SmallerLargestRectangleLoses", {{60, 10, 10, 10}, 0}, {{50, 10}, 900}, false},
        TieCase{"FewerRectanglesWin", {{50, 40, 40}, 900}, {{50, 10}, 0}, true},
        TieCase{"MoreRectanglesLose", {{50, 10}, 0}, {{50, 40, 40}, 900}, false},
        TieCase{"MoreFreeAreaWins", {{50, 10}, 900}, {{50, 40}, 0}, true},
        TieCase{"LessFreeAreaLoses", {{50, 40}, 0}, {{50, 10}, 900}, false},
        TieCase{"LargerOffsetSumWins", {{50, 10}, 100}, {{50, 10}, 200}, true},
        TieCase{"SmallerOffsetSumLoses", {{50, 10}, 200}, {{50, 10}, 100}, false},
        TieCase{"FullTieKeepsTheStoredLayout", {{50, 10}, 100}, {{50, 10}, 100}, false}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Domination between different counts.

struct DominationCase {
    std::string name;
    std::vector<std::vector<int32_t>> stored; // labelled s0, s1, ...
    std::vector<int32_t> offered;             // labelled "new"
    // Last AddScheme argument; when true a contained offer is appended instead of refused, though
    // equal counts are still refused with the tie-break off.
    bool brescan;
    bool kept;
    std::vector<std::string> expected;
};

class AddSchemeDomination : public SchemesTest,
                            public ::testing::WithParamInterface<DominationCase> {};

TEST_P(AddSchemeDomination, KeepsOnlyLayoutsNoOtherDominates) {
    const DominationCase& c = GetParam();
    TSchemes set;
    for (size_t i = 0; i < c.stored.size(); ++i) {
        // Pushed through items(), so stored layouts bypass AddScheme and may dominate one another.
        set.items().push_back(Scheme(c.stored[i], "s" + std::to_string(i)));
    }
    EXPECT_EQ(set.AddScheme(Scheme(c.offered, "new"), false, 0, c.brescan), c.kept);
    EXPECT_EQ(Labels(set), c.expected);
}

// The offer takes the place of the first dominated layout met walking from the back, and other
// dominated ones are removed. With {1, 0}, {0, 3}, {0, 1} and offer {1, 1}, index 2 is replaced
// and {1, 0} removed, leaving s1 then new. A dominating layout met later does not undo that
// replacement.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddSchemeDomination,
    ::testing::Values(
        DominationCase{"FirstOfferIsStored", {}, {1, 0}, false, true, {"new"}},
        DominationCase{"ContainedInAStoredOneIsRefused", {{2, 1}}, {1, 1}, false, false, {"s0"}},
        DominationCase{
            "ContainedButRescanningIsAppended", {{2, 1}}, {1, 1}, true, true, {"s0", "new"}},
        DominationCase{"IncomparableIsAppended", {{2, 0}}, {0, 2}, false, true, {"s0", "new"}},
        // Visited from the back: (1, 0) takes the new layout's place, (1, 1) goes.
        DominationCase{"FirstDominatedFromTheBackIsReplacedTheOthersRemoved",
                       {{1, 1}, {1, 0}},
                       {2, 1},
                       false,
                       true,
                       {"new"}},
        DominationCase{"ReplacementKeepsThePlaceOfTheLastDominated",
                       {{1, 0}, {0, 3}, {0, 1}},
                       {1, 1},
                       false,
                       true,
                       {"s1", "new"}},
        // The replacement already made stays when a later visit finds a dominating layout.
        DominationCase{"ReplacementStaysWhenAnEarlierLayoutDominates",
                       {{5, 5}, {1, 0}},
                       {2, 1},
                       false,
                       true,
                       {"s0", "new"}},
        DominationCase{"EqualCountsAreRefusedWithTheSwitchOff",
                       {{3, 0}, {1, 2}},
                       {1, 2},
                       true,
                       false,
                       {"s0", "s1"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SchemesTest, AStoredLayoutChangedAfterwardsIsComparedByItsNewCounts) {
    TSchemes set;
    ASSERT_TRUE(set.AddScheme(Scheme({1, 0}, "stored"), false, 0, false));
    // The stored layout's counts change through set[0] after it was stored.
    set[0].AddPanelNoAvail(Panel(500, 0, 10, 10, 1)); // now (1, 1)
    // Equal to the stored layout as it is now: refused. (Compared with the counts it was stored
    // with, (1, 0), the offer would dominate it and take its place.)
    EXPECT_FALSE(set.AddScheme(Scheme({1, 1}, "offered"), false, 0, false));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"stored"}));
    set[0].RemoveAll(); // (0, 0)
    // At (0, 0) the stored layout is now inside the offer, which replaces it.
    EXPECT_TRUE(set.AddScheme(Scheme({1, 1}, "larger"), false, 0, false));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"larger"}));
}

// Part types 3 and 259 share a bit of the type set kept beside the counts (it holds 256 bits);
// counts of such types are still told apart, and a stored layout is still found dominated by or
// dominating the offered one when the bits alone could not say.
struct WideCase {
    std::string name;
    std::vector<std::pair<int, int32_t>> stored;  // (part type, count)
    std::vector<std::pair<int, int32_t>> offered; // (part type, count)
    bool kept;
    std::vector<std::string> expected;
};

class AddSchemeWidePartList : public SchemesTest, public ::testing::WithParamInterface<WideCase> {
protected:
    static TPacket Wide(const std::vector<std::pair<int, int32_t>>& counts,
                        const std::string& label) {
        // Three hundred part types, more than the 256 bits of the type set.
        std::vector<int32_t> all(300, 0);
        for (const auto& [type, count] : counts) {
            all[static_cast<size_t>(type)] = count;
        }
        return Scheme(all, label);
    }
};

TEST_P(AddSchemeWidePartList, ComparesTheCountsOfTypesSharingABit) {
    const WideCase& c = GetParam();
    TSchemes set;
    ASSERT_TRUE(set.AddScheme(Wide(c.stored, "stored"), false, 0, false));
    EXPECT_EQ(set.AddScheme(Wide(c.offered, "new"), false, 0, false), c.kept);
    EXPECT_EQ(Labels(set), c.expected);
}

// (3, 1) against (259, 1) is incomparable, so both stay; a stored (3, 1), (259, 2) contains (259,
// 1); an offer holding both types dominates (259, 1); the last type, 299, is compared like any
// other.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddSchemeWidePartList,
    ::testing::Values(
        WideCase{"SameBitOtherTypeIsAppended", {{3, 1}}, {{259, 1}}, true, {"stored", "new"}},
        WideCase{"SameBitBothTypesStoredContainsTheOffer",
                 {{3, 1}, {259, 2}},
                 {{259, 1}},
                 false,
                 {"stored"}},
        WideCase{"SameBitOfferDominates", {{259, 1}}, {{3, 1}, {259, 1}}, true, {"new"}},
        WideCase{"LastTypeOfTheListCounts", {{299, 2}}, {{299, 1}}, false, {"stored"}},
        WideCase{"DisjointTypesAreAppended", {{10, 1}}, {{11, 1}}, true, {"stored", "new"}}),
    [](const auto& info) { return info.param.name; });

// The set keeps what it compares first of every stored layout beside the list; a layout changed
// through the list's own access, or a list reordered, is read anew at the next offer.
TEST_F(SchemesTest, ChangesMadeThroughTheListAreSeenByTheNextOffer) {
    TSchemes set;
    ASSERT_TRUE(set.AddScheme(Scheme({1, 0, 0}, "a"), false, 0, false));
    ASSERT_TRUE(set.AddScheme(Scheme({0, 1, 0}, "b"), false, 0, false));
    // A p_id changed through items() moves "a" to sheet type 1, so offers on sheet type 0 no
    // longer meet it.
    set.items()[0].p_id = 1; // "a" now belongs to another sheet type
    EXPECT_TRUE(set.AddScheme(Scheme({1, 1, 0}, "c"), false, 0, false)); // replaces "b" only
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"a", "c"}));

    // Counts changed during iteration are read at the next offer, so "d" (0, 1, 1) is refused as
    // inside "c" (1, 1, 1).
    for (TPacket& layout : set) {
        if (layout.p_lab == "c") {
            layout.AddPanelNoAvail(Panel(500, 0, 10, 10, 2)); // now (1, 1, 1)
        }
    }
    EXPECT_FALSE(set.AddScheme(Scheme({0, 1, 1}, "d"), false, 0, false)); // inside "c"
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"a", "c"}));

    // Deleting "a" moves "c" to index 0; "e" (2, 1, 1) then dominates it, leaving "e" alone.
    set.Delete(0);
    EXPECT_TRUE(set.AddScheme(Scheme({2, 1, 1}, "e"), false, 0, false));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"e"}));
}

TEST_F(SchemesTest, LayoutsOfDifferentSheetTypesDoNotAffectEachOther) {
    TSchemes set;
    EXPECT_TRUE(set.AddScheme(Scheme({2, 1}, "a", 0), false, 0, false));
    // Sheet type 1 is compared on its own, so (1, 1) is kept although "a" (2, 1) contains it.
    EXPECT_TRUE(set.AddScheme(Scheme({1, 1}, "b", 1), false, 0, false));
    EXPECT_TRUE(set.AddScheme(Scheme({3, 3}, "c", 1), false, 0, false)); // replaces b only
    // (2, 1) lies inside "c" (3, 3), but the rescan flag appends it.
    EXPECT_TRUE(set.AddScheme(Scheme({2, 1}, "d", 1), false, 0, true));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(SchemesTest, InGuillotineModeAnUncuttableLayoutIsNeverStored) {
    TSchemes set;
    set.items().push_back(Scheme({1, 0}, "stored"));

    // The four panels wind round the centre, so no single cut crosses the whole layout; TRect
    // {200, 0, 300, 200} is a 100 x 200 panel at (200, 0).
    TPacket pinwheel = Scheme({5, 5}, "pinwheel");
    for (const TRect& r : std::vector<TRect>{
             {0, 0, 200, 100}, {200, 0, 300, 200}, {100, 200, 300, 300}, {0, 100, 100, 300}}) {
        pinwheel.AddPanelNoAvail(Panel(r.left, r.top, r.Width(), r.Height(), 0));
    }
    TGuillotine checker;
    // The second argument turns the guillotine check on; the pinwheel fails it, and the stored
    // layout stays although (5, 5) would dominate (1, 0).
    EXPECT_FALSE(set.AddScheme(pinwheel, true, 0, false, checker));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"stored"}));

    // Without the check the same layout dominates.
    EXPECT_TRUE(set.AddScheme(pinwheel, false, 0, false, checker));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"pinwheel"}));

    // A full-width 1000 x 200 strip above a 300 x 300 panel splits straight across at y = 200, so
    // it passes the check and (9, 9) replaces the pinwheel.
    TPacket rows = Scheme({9, 9}, "rows");
    rows.AddPanelNoAvail(Panel(0, 0, 1000, 200, 0));
    rows.AddPanelNoAvail(Panel(0, 200, 300, 300, 0));
    EXPECT_TRUE(set.AddScheme(rows, true, 0, false));
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"rows"}));
}

// ---------------------------------------------------------------------------------------------
// Results.

TEST_F(SchemesTest, AddToResultMergesEqualLayoutsByLabelAndPartNames) {
    TSchemes result;
    // p_number is how many sheets use this layout.
    TPacket layout = Scheme({1, 2}, "Float");
    layout.p_number = 2;
    result.AddToResult(layout);

    // Equal counts, listed in another order: matched by part label and material.
    TPacket same = Scheme({1, 2}, "Float");
    // PartCounts is rebuilt from the swapped panels, so each count stays with its own type.
    TPanels swapped = same.numbers.ToPanels();
    std::swap(swapped[0], swapped[1]);
    same.numbers = PartCounts(std::move(swapped));
    same.p_number = 3;
    same.p_cx = 1; // its geometry is not taken over
    // The 3 is added to the stored 2, and the stored layout keeps its geometry, p_cx 1000.
    result.AddToResult(same);
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(result[0].p_number, 5);
    EXPECT_EQ(result[0].p_cx, 1000);

    TPacket never_cut = Scheme({1, 2}, "Float");
    never_cut.p_number = 0;
    // A layout used zero times is not added.
    result.AddToResult(never_cut);
    EXPECT_EQ(result.Count(), 1);

    TPacket other_sheet = Scheme({1, 2}, "Tinted");
    other_sheet.p_number = 1;
    // Another label is appended, and so are other counts under the same label.
    result.AddToResult(other_sheet);
    TPacket other_counts = Scheme({1, 3}, "Float");
    other_counts.p_number = 1;
    result.AddToResult(other_counts);
    EXPECT_EQ(Labels(result), (std::vector<std::string>{"Float", "Tinted", "Float"}));
    EXPECT_EQ(result[0].p_number, 5);
}

TEST_F(SchemesTest, SortUtilizationPutsTheBestFirstAndKeepsTies) {
    TSchemes set;
    // Part types are 100 x 100 on a 1000 x 500 sheet: each piece is 2 %.
    for (const auto& [pieces, label] : std::vector<std::pair<int32_t, std::string>>{
             {5, "10a"}, {15, "30a"}, {10, "20"}, {15, "30b"}, {5, "10b"}}) {
        // One part type per layout; 5, 15 and 10 pieces give 10, 30 and 20 %.
        set.items().push_back(Scheme({pieces}, label));
    }
    // SortUtilization fills rFastUtil and sorts it descending; equal figures keep their order, so
    // 30a stays before 30b and 10a before 10b.
    set.SortUtilization();
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"30a", "30b", "20", "10a", "10b"}));
    EXPECT_DOUBLE_EQ(set[0].rFastUtil, 30.0);
    EXPECT_DOUBLE_EQ(set[4].rFastUtil, 10.0);
}

TEST_F(SchemesTest, TotalsOfAResult) {
    // GetTotalSheetArea takes the blade width off each sheet dimension: 990 x 490 and 1990 x 990.
    options.BLADE_WIDTH = 10;
    TSchemes result;
    // An empty result gives zero for both figures.
    EXPECT_EQ(result.GetURate(), 0.0);
    EXPECT_EQ(result.GetWaste(), 0.0);

    TPacket first = Sheet(1000, 500);
    first.AddPanel(Panel(0, 0, 300, 200, 0));
    first.p_number = 2;
    first.p_cost = 7;
    TPacket second = Sheet(2000, 1000);
    second.AddPanel(Panel(0, 0, 2000, 500, 0));
    second.p_number = 1;
    second.p_cost = 20;
    result.items().push_back(first);
    result.items().push_back(second);

    const double used1 = 60000.0 / (500000.0 + 0.1) * 100.0;
    const double used2 = 1000000.0 / (2000000.0 + 0.1) * 100.0;
    const double waste1 = 500000.0 * (100.0 - used1) / 100.0;
    const double waste2 = 2000000.0 * (100.0 - used2) / 100.0;
    // Waste and used area are weighted by p_number, so the first layout counts twice.
    EXPECT_DOUBLE_EQ(result.GetWaste(), 2 * waste1 + waste2);
    EXPECT_DOUBLE_EQ(result.GetURate(), ((500000.0 - waste1) * 2 + (2000000.0 - waste2)) * 100.0 /
                                            (500000.0 * 2 + 2000000.0 + 0.000001));
    EXPECT_DOUBLE_EQ(result.GetTotalSheetArea(), 990.0 * 490.0 * 2 + 1990.0 * 990.0);
    // Cost times p_number: 7 * 2 + 20 = 34.
    EXPECT_DOUBLE_EQ(result.GetTotalCost(), 7.0 * 2 + 20.0);
}

struct OffcutAreaCase {
    std::string label;
    int32_t cx, cy;
    bool counts_as_is;  // with non-rotatable offcuts
    bool counts_turned; // with rotatable offcuts
};

// The cases show that the label must start with "Scrap_" exactly, so "Scrap", "OldScrap_1" and
// "scrap_4" fail. The piece must reach 200 x 100, bounds included; with rotatable offcuts a turned
// 150 x 300 counts too, but 150 x 150 and 199 x 150 never do.
TEST_F(SchemesTest, UsableOffcutAreaCountsLargeEnoughPrefixedPieces) {
    const std::vector<OffcutAreaCase> cases{
        {"Scrap_1", 300, 150, true, true},   {"Scrap_2", 150, 300, false, true},
        {"Scrap_3", 150, 150, false, false}, {"ZEROOFFCUT_1", 300, 300, false, false},
        {"Scrap", 300, 300, false, false},   {"OldScrap_1", 300, 300, false, false},
        {"Scrap_x_2", 300, 300, true, true}, {"scrap_4", 300, 300, false, false},
        {"Scrap_5", 200, 100, true, true},   {"Scrap_6", 199, 150, false, false},
    };
    for (const OffcutAreaCase& c : cases) {
        for (const bool rotatable : {false, true}) {
            // The offcut setting is read from options, so each case is checked both ways.
            options.OFFCUT_LEN_ROTATABLE = rotatable;
            TSchemes result;
            TPacket layout = Sheet(1000, 500);
            layout.p_number = 3;
            layout.AddPanel(Panel(0, 0, 100, 100, 0, "part"));
            layout.AddOffcutPanel(Panel(500, 0, c.cx, c.cy, -1, c.label));
            result.items().push_back(layout);

            const bool counts = rotatable ? c.counts_turned : c.counts_as_is;
            // A counted offcut adds its area once per sheet: 3 * 300 * 150 = 135000 for Scrap_1.
            const double expected = counts ? 3.0 * c.cx * c.cy : 0.0;
            EXPECT_DOUBLE_EQ(result.GetAllUsableOffcutArea(200, 100), expected)
                << c.label << (rotatable ? " rotatable" : "");
            // Counted offcut area is added to the used area of the 3 sheets before dividing by
            // their total area.
            EXPECT_DOUBLE_EQ(result.GetURateIncludeOffcuts(200, 100),
                             (3 * (500000.0 - layout.GetWaste()) + expected) * 100.0 /
                                 (3 * 500000.0 + 0.000001))
                << c.label;
        }
    }
}

TEST_F(SchemesTest, CopiesAreDeep) {
    TSchemes set;
    set.items().push_back(Scheme({1}, "a"));
    // The copy is independent of set.
    TSchemes copy(set);
    // Appending a set to itself doubles it to two entries.
    copy.AppendSchemes(copy);
    copy[0].p_lab = "changed";
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Labels(copy), (std::vector<std::string>{"changed", "a"}));
    // Copy replaces the whole list with the source's entries.
    set.Copy(copy);
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"changed", "a"}));
    set.Delete(0);
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"a"}));
    // Only index 0 is left, so Delete(1) throws.
    EXPECT_THROW(set.Delete(1), std::out_of_range);
}

} // namespace
} // namespace kerfline::testing
