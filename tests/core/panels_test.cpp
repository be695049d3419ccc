#include "core/panels.h"
#include "core/part_counts.h"
#include "tests/core/count_vectors.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace kerfline {
namespace {

TEST(PanelsList, StoresCopiesAndKeepsOrder) {
    T2DStock scratch;
    TPanels list;
    for (const char* label : {"a", "b", "c"}) {
        scratch.p_lab = label;
        scratch.disp_SlotNO = "slot";
        // Entries are copies, so the later relabelling of scratch leaves the list alone, and the
        // slot text is not carried into the copy.
        list.AddPanel(scratch);
    }
    scratch.p_lab = "changed";
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0].p_lab, "a");
    EXPECT_EQ(list[2].p_lab, "c");
    EXPECT_TRUE(list[1].disp_SlotNO.empty());

    TPanels other(list);
    other.AppendPanels(list);
    EXPECT_EQ(other.Count(), 6);
    EXPECT_EQ(other[3].p_lab, "a");
    // Appending a list to itself doubles it from 6 to 12 entries.
    other.AppendPanels(other);
    EXPECT_EQ(other.Count(), 12);

    TPanels replaced = Counts({1, 2, 3, 4, 5});
    replaced[0].disp_SlotNO = "old slot";
    replaced.Copy(list);
    EXPECT_TRUE(replaced[0].disp_SlotNO.empty()); // entries are made anew, not assigned over
    EXPECT_EQ(replaced.Count(), 3);
    EXPECT_EQ(replaced[1].p_lab, "b");
    replaced.Delete(0);
    EXPECT_EQ(replaced[0].p_lab, "b");
    // After the Delete above only two entries remain, so index 2 is out of range.
    EXPECT_THROW(replaced.Delete(2), std::out_of_range);
    replaced.RemoveAll();
    EXPECT_TRUE(replaced.empty());
}

TEST(PanelsCounts, Arithmetic) {
    TPanels counts = Counts({3, 1, 0});
    counts.Plus(PartCounts(Counts({1, 2, 3})));
    EXPECT_EQ(CountsOf(counts), (std::vector<int32_t>{4, 3, 3}));
    counts.Minus(PartCounts(Counts({5, 0, 1})));
    EXPECT_EQ(CountsOf(counts), (std::vector<int32_t>{-1, 3, 2})); // not clamped

    T2DStock two_of_type_1;
    two_of_type_1.p_id = 1;
    two_of_type_1.p_number = 2;
    // The p_number of the entry is added or taken at the index given by p_id: 3 + 2 - 2 - 2 = 1.
    counts.PlusNumberAt(two_of_type_1);
    counts.MinusNumberAt(two_of_type_1);
    counts.MinusNumberAt(two_of_type_1);
    EXPECT_EQ(CountsOf(counts), (std::vector<int32_t>{-1, 1, 2}));
    EXPECT_EQ(counts.GetTotalNumber(), 2);
    // Areas: p_cx 100, 200, 300 by 10.
    EXPECT_DOUBLE_EQ(counts.GetTotalArea(), -1 * 1000.0 + 1 * 2000.0 + 2 * 3000.0);

    T2DStock outside;
    outside.p_id = 3;
    // An index past the end, or lists of different lengths, are refused rather than grown.
    EXPECT_THROW(counts.PlusNumberAt(outside), std::logic_error);
    EXPECT_THROW(counts.Plus(PartCounts(Counts({1}))), std::logic_error);
}

TEST(PanelsCounts, Comparisons) {
    struct Case {
        std::initializer_list<int32_t> s, o;
        bool equal, overflow, large;
    };
    const Case cases[] = {
        {{3, 1}, {3, 2}, false, false, false}, {{3, 1}, {2, 5}, false, true, true},
        {{3, 2}, {3, 2}, true, false, false},  {{0, 4}, {1, 0}, false, true, false},
        {{}, {}, true, false, false},
    };
    for (const Case& c : cases) {
        const TPanels s = Counts(c.s);
        const TPanels o = Counts(c.o);
        const PartCounts layout(s);
        SCOPED_TRACE(::testing::PrintToString(CountsOf(s)) + " vs " +
                     ::testing::PrintToString(CountsOf(o)));
        // IsOverflow holds when some count of the layout exceeds the other list's count at that
        // index, as with 3 > 2 and 4 > 0. Equal lists, including two empty ones, neither differ
        // nor overflow.
        EXPECT_EQ(s.IsEqual(o), c.equal);
        EXPECT_EQ(layout.IsEqual(o), c.equal);
        EXPECT_EQ(layout.IsOverflow(o), c.overflow);
        EXPECT_EQ(layout.IsLarge(PartCounts(o)), c.large);
    }
    // Negative counts count as zero here, and an empty list is zero.
    EXPECT_TRUE(Counts({0, -2}).IsZero());
    EXPECT_FALSE(Counts({0, 1}).IsZero());
    EXPECT_TRUE(Counts({}).IsZero());
}

TEST(PanelsCounts, EmptyListFigures) {
    const TPanels empty;
    // An empty layout has no entry to pair, so it matches any list.
    EXPECT_TRUE(PartCounts().IsEqualX(PartCounts(Counts({1}))));
    EXPECT_FALSE(empty.IsInSheets(0, 0));
    EXPECT_EQ(empty.GetTotalNumber(), 0);
    EXPECT_EQ(empty.GetTotalArea(), 0.0);
    EXPECT_EQ(PartCounts().GetCloseRate(empty, empty, empty, empty, 0.0), 0.0);
}

TEST(PanelsCounts, IsEqualXPairsByLabelAndMaterial) {
    auto entry = [](const char* label, const char* material, int32_t count) {
        T2DStock panel;
        panel.p_lab = label;
        panel.MatType = material;
        panel.p_number = count;
        return panel;
    };
    TPanels s;
    s.AddPanel(entry("a", "glass", 2));
    s.AddPanel(entry("b", "glass", 1));
    TPanels o;
    // Entries are paired by label and material. Entries of the other list without a partner are
    // not compared, and only the first partner found is used.
    o.AddPanel(entry("x", "glass", 9)); // no partner in s: not looked at
    o.AddPanel(entry("b", "glass", 1));
    o.AddPanel(entry("a", "glass", 2));
    o.AddPanel(entry("a", "glass", 7)); // only the first partner counts
    const PartCounts layout(s);
    EXPECT_TRUE(layout.IsEqualX(PartCounts(o)));

    TPanels wrong_material(o);
    // Materials are compared case-sensitively, so "Glass" no longer pairs with "glass".
    wrong_material[2].MatType = "Glass";
    EXPECT_FALSE(layout.IsEqualX(PartCounts(wrong_material)));
    TPanels wrong_count(o);
    wrong_count[1].p_number = 2;
    EXPECT_FALSE(layout.IsEqualX(PartCounts(wrong_count)));
}

TEST(PanelsCounts, IsInSheetsDoesNotTurn) {
    TPanels sheets;
    T2DStock sheet;
    sheet.p_cx = 3000;
    sheet.p_cy = 2000;
    sheets.AddPanel(sheet);
    EXPECT_TRUE(sheets.IsInSheets(3000, 2000));
    // A sheet holds a size only in its own orientation: 2000 x 3000 does not fit a 3000 x 2000
    // sheet.
    EXPECT_FALSE(sheets.IsInSheets(2000, 3000));
    EXPECT_FALSE(sheets.IsInSheets(3001, 10));
}

TEST(PanelsCounts, CloseRate) {
    const PartCounts one(Counts({1}));
    const double expected = (1.0 * 1 * 2 / (5 + 1)) / 1.02 / 2;
    // With these lists the expected rate is 2 / 6 = 0.3333, then / 1.02 = 0.3268, then / 2 =
    // 0.1634.
    EXPECT_DOUBLE_EQ(one.GetCloseRate(Counts({2}), Counts({4}), Counts({1}), Counts({0}), 0.0),
                     expected);
    // Total - available below the minimum: no 1.02 discount.
    EXPECT_DOUBLE_EQ(one.GetCloseRate(Counts({2}), Counts({4}), Counts({1}), Counts({3}), 0.0),
                     (1.0 * 1 * 2 / (5 + 4)) / 2);
    // Needing more than is available stops at once.
    EXPECT_EQ(
        PartCounts(Counts({0, 3}))
            .GetCloseRate(Counts({5, 2}), Counts({5, 5}), Counts({1, 1}), Counts({0, 0}), 0.0),
        -1.0);
}

TEST(PanelsCounts, WeightUpdates) {
    // Average demand 12 / 3 = 4 (integer division).
    TPanels weights = Counts({10, 3, 10'000'000});
    weights.MinusSquare(Counts({2, 6, 1}), Counts({5, 5, 2}), Counts({}), 0.0);
    // 10 * (2/4 + 1) = 15; 3 * (6/4 + 1) = 7.5 -> 8 (tie to even); unlimited stays.
    EXPECT_EQ(CountsOf(weights), (std::vector<int32_t>{15, 8, 10'000'000}));
    // The same weights from a layout's counts.
    TPanels by_layout = Counts({10, 3, 10'000'000});
    // The PartCounts overload reads the same counts and must give the same weights.
    by_layout.MinusSquare(PartCounts(Counts({2, 6, 1})), Counts({5, 5, 2}), Counts({}), 0.0);
    EXPECT_EQ(CountsOf(by_layout), (std::vector<int32_t>{15, 8, 10'000'000}));

    TPanels plus = Counts({10, 5, 10'000'000});
    plus.PlusSquare(PartCounts(Counts({4, 2, 3})), Counts({5, 5, 10}), Counts({}), 0.0);
    // 10 * (1 - 4/20) = 8; 5 * (1 - 2/20) = 4.5 -> 4; unlimited stays.
    EXPECT_EQ(CountsOf(plus), (std::vector<int32_t>{8, 4, 10'000'000}));
}

TEST(PanelsCounts, WeightUpdatesWithNoDemandLeaveTheDivisorAtOne) {
    // Total demand 1 over 3 types averages 0; no demand at all totals 0. Either would divide by
    // zero; the divisor is taken as one piece.
    TPanels weights = Counts({2, 2, 2});
    weights.MinusSquare(Counts({1, 0, 0}), Counts({1, 0, 0}), Counts({}), 0.0);
    // Type 0: 2 x (1 / 1 + 1) = 4. The others have count 0 and keep 2 x (0 + 1) = 2.
    EXPECT_EQ(CountsOf(weights), (std::vector<int32_t>{4, 2, 2}));

    TPanels plus = Counts({2, 2});
    plus.PlusSquare(PartCounts(Counts({0, 0})), Counts({0, 0}), Counts({}), 0.0);
    EXPECT_EQ(CountsOf(plus), (std::vector<int32_t>{2, 2}));

    TPanels none = Counts({3});
    // With no demand list the divisor is also one: 3 x (1 + 1) = 6.
    none.MinusSquare(Counts({1}), Counts({}), Counts({}), 0.0);
    EXPECT_EQ(CountsOf(none), (std::vector<int32_t>{6}));
}

} // namespace
} // namespace kerfline
