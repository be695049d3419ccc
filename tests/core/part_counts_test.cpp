#include "core/part_counts.h"
#include "tests/core/count_vectors.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace kerfline {
namespace {

TEST(PartCounts, CopiesShareThePartsAndKeepTheirOwnCounts) {
    TPanels source = Counts({2, 0, 5});
    source[1].disp_SlotNO = "rack 3";
    const PartCounts counts(source);
    EXPECT_EQ(counts.Numbers(), (std::vector<int32_t>{2, 0, 5}));
    EXPECT_EQ(counts.Part(2).p_lab, "P2");
    EXPECT_EQ(counts.Part(2).p_number, 0);     // the count is not in the record
    EXPECT_EQ(counts.Part(1).disp_SlotNO, ""); // entered as a copy, without the slot text

    PartCounts copy = counts;
    copy.SetNumber(0, 7);
    EXPECT_EQ(counts.Number(0), 2);
    EXPECT_EQ(copy.GetTotalNumber(), 12);
    EXPECT_EQ(counts.GetTotalNumber(), 7);
    EXPECT_EQ(&copy.Part(0), &counts.Part(0)); // one record for both

    copy.EditParts()[0].MatType = "mirror";
    EXPECT_EQ(counts.Part(0).MatType, "glass");
    EXPECT_EQ(copy.Part(0).MatType, "mirror");

    const PartCounts zero = counts.Zeroed();
    EXPECT_EQ(zero.Numbers(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(zero.GetTotalNumber(), 0);
    copy.Zero();
    EXPECT_EQ(copy.GetTotalNumber(), 0);
    EXPECT_EQ(&zero.Part(1), &counts.Part(1));

    const TPanels back = counts.ToPanels();
    EXPECT_EQ(CountsOf(back), (std::vector<int32_t>{2, 0, 5}));
    for (int i = 0; i < back.Count(); ++i) {
        EXPECT_EQ(back[i].p_lab, source[i].p_lab);
        EXPECT_EQ(back[i].p_id, source[i].p_id);
        EXPECT_EQ(back[i].p_cx, source[i].p_cx);
    }

    PartCounts appended;
    T2DStock extra = source[2];
    extra.p_number = 4;
    appended.Append(extra);
    EXPECT_EQ(appended.Count(), 1);
    EXPECT_EQ(appended.Number(0), 4);
    appended.Append(extra);
    EXPECT_EQ(appended.GetTotalNumber(), 8);
    EXPECT_EQ(appended.Part(0).p_lab, "P2");
}

TEST(PartCounts, CountsByPartTypeWithinTheRange) {
    PartCounts counts(Counts({1, std::numeric_limits<int32_t>::max() - 1}));
    T2DStock three_of_type_1;
    three_of_type_1.p_id = 1;
    three_of_type_1.p_number = 3;
    counts.PlusNumberAt(three_of_type_1);
    EXPECT_EQ(counts.Number(1), std::numeric_limits<int32_t>::max()); // stops at the top
    counts.MinusNumberAt(three_of_type_1);
    EXPECT_EQ(counts.Number(1), std::numeric_limits<int32_t>::max() - 3);
    EXPECT_EQ(counts.GetTotalNumber(), std::numeric_limits<int32_t>::max() - 2);

    T2DStock outside;
    outside.p_id = 2;
    EXPECT_THROW(counts.PlusNumberAt(outside), std::logic_error);
    outside.p_id = -1;
    EXPECT_THROW(counts.MinusNumberAt(outside), std::logic_error);
    EXPECT_THROW((void)PartCounts(Counts({1, 2})).IsEqual(Counts({1})), std::logic_error);
    EXPECT_THROW(Counts({1, 2}).Plus(PartCounts(Counts({1}))), std::logic_error);
}

// The count arithmetic reads a count vector kept as shared records exactly as one kept as panel
// records: over random vectors, every operation answers the same either way.
TEST(PartCounts, AnswersAsTheSameCountsKeptAsPanelRecords) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> count(0, 4);
    for (int round = 0; round < 300; ++round) {
        const size_t types = 1 + static_cast<size_t>(round % 6);
        auto draw = [&] {
            std::vector<int32_t> values(types);
            for (int32_t& v : values) {
                v = count(random);
            }
            return values;
        };
        const TPanels mine = Counts(draw());
        const TPanels other = Counts(draw());
        const TPanels totals = Counts(draw());
        const TPanels powers = Counts(draw());
        const TPanels minimums = Counts(draw());
        const PartCounts shared(mine);
        const PartCounts shared_other(other);
        SCOPED_TRACE(::testing::PrintToString(CountsOf(mine)) + " vs " +
                     ::testing::PrintToString(CountsOf(other)));

        EXPECT_EQ(shared.IsEqual(other), mine.IsEqual(other));
        EXPECT_EQ(shared.IsOverflow(other), mine.IsOverflow(other));
        EXPECT_EQ(shared.IsLarge(shared_other), mine.IsLarge(other));
        EXPECT_EQ(shared.IsEqualX(shared_other), mine.IsEqualX(other));
        EXPECT_EQ(shared.GetTotalNumber(), mine.GetTotalNumber());
        EXPECT_EQ(shared.GetCloseRate(other, totals, powers, minimums, 0.0),
                  mine.GetCloseRate(other, totals, powers, minimums, 0.0));

        TPanels by_records(other);
        TPanels by_shared(other);
        by_records.Plus(mine);
        by_shared.Plus(shared);
        EXPECT_EQ(CountsOf(by_shared), CountsOf(by_records));
        by_records.Minus(totals);
        by_shared.Minus(PartCounts(totals));
        EXPECT_EQ(CountsOf(by_shared), CountsOf(by_records));
        by_records.MinusSquare(mine, totals, totals, 0.0);
        by_shared.MinusSquare(shared, totals, totals, 0.0);
        EXPECT_EQ(CountsOf(by_shared), CountsOf(by_records));
        by_records.PlusSquare(mine, totals, totals, 0.0);
        by_shared.PlusSquare(shared, totals, totals, 0.0);
        EXPECT_EQ(CountsOf(by_shared), CountsOf(by_records));
    }
}

} // namespace
} // namespace kerfline
