#include "core/part_counts.h"
#include "tests/core/count_vectors.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kerfline {
namespace {

TEST(PartCounts, CopiesShareThePartsAndKeepTheirOwnCounts) {
    TPanels source = Counts({2, 0, 5});
    source[1].disp_SlotNO = "rack 3";
    const PartCounts counts(source);
    EXPECT_EQ(counts.Numbers(), (std::vector<int32_t>{2, 0, 5}));
    EXPECT_EQ(counts.Part(2).p_lab, "P2");
    // The count lives in PartCounts, so the stored record has p_number 0.
    EXPECT_EQ(counts.Part(2).p_number, 0);     // the count is not in the record
    EXPECT_EQ(counts.Part(1).disp_SlotNO, ""); // entered as a copy, without the slot text

    PartCounts copy = counts;
    copy.SetNumber(0, 7);
    EXPECT_EQ(counts.Number(0), 2);
    EXPECT_EQ(copy.GetTotalNumber(), 12);
    EXPECT_EQ(counts.GetTotalNumber(), 7);
    EXPECT_EQ(&copy.Part(0), &counts.Part(0)); // one record for both

    // EditParts gives this copy records of its own, so the original still reads "glass".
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
    // Appending the same part again adds a second entry: 4 + 4 = 8.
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
    // Adding stops at INT32_MAX instead of wrapping: INT32_MAX - 1 + 3 is held at the top, and
    // taking 3 away gives INT32_MAX - 3.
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

} // namespace
} // namespace kerfline
