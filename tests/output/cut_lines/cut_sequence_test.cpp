#include "output/cut_lines/cut_sequence_marks.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "tests/output/output_test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>

namespace kerfline {

std::ostream& operator<<(std::ostream& out, const TExtLine& line);

namespace {

using testing::Layout;
using testing::OutputTest;
using testing::Piece;

using testing::L;

class SequenceTest : public OutputTest {
protected:
    std::vector<TExtLine> Sequence(const std::vector<TExtLine>& lines, int32_t maxX = 1000,
                                   int32_t maxY = 500) {
        testing::MergeOnSheet(engine, lines, maxX, maxY);
        engine.GenCutSeqence();
        return engine.Lines();
    }
};

TEST_F(SequenceTest, ACutEndingOnAThroughCutComesAfterIt) {
    // The vertical cut is listed first and is longer, but it ends on the horizontal one.
    EXPECT_EQ(Sequence({L(400, 200, 400, 2000), L(0, 200, 1000, 200)}, 1000, 2000),
              (std::vector<TExtLine>{L(0, 200, 1000, 200), L(400, 200, 400, 2000)}));
}

TEST_F(SequenceTest, ABlockedCutWaitsForTheCutItEndsOn) {
    // After the bottom cut S0, V would continue from it, but V ends on the short cut M, which
    // runs through; so the unrelated H and then M come first.
    const TExtLine V = L(100, 100, 100, 480);
    const TExtLine M = L(50, 100, 150, 100);
    const TExtLine H = L(300, 200, 900, 200);
    const TExtLine S0 = L(0, 480, 1000, 480);
    EXPECT_EQ(Sequence({V, M, H, S0}), (std::vector<TExtLine>{S0, H, M, V}));
}

TEST_F(SequenceTest, ACrossIsSplitByTheCutChosenFirst) {
    // Neither ends on the other; with nothing cut yet the horizontal one goes first and splits
    // the vertical one, whose pieces follow longest first.
    EXPECT_EQ(
        Sequence({L(400, 0, 400, 500), L(0, 200, 1000, 200)}),
        (std::vector<TExtLine>{L(0, 200, 1000, 200), L(400, 200, 400, 500), L(400, 0, 400, 200)}));
}

TEST_F(SequenceTest, TheFirstChoiceBetweenUnrelatedCutsIsHorizontal) {
    // The vertical cut is longer, and listed first.
    EXPECT_EQ(Sequence({L(100, 100, 100, 450), L(500, 400, 700, 400)}),
              (std::vector<TExtLine>{L(500, 400, 700, 400), L(100, 100, 100, 450)}));
}

TEST_F(SequenceTest, ALaterChoiceContinuesFromTheCutsMade) {
    // After the long horizontal cut, the vertical one that starts on it beats an unrelated
    // horizontal one of the same length.
    EXPECT_EQ(Sequence({L(0, 100, 1000, 100), L(500, 100, 500, 300), L(600, 400, 800, 400)}),
              (std::vector<TExtLine>{L(0, 100, 1000, 100), L(500, 100, 500, 300),
                                     L(600, 400, 800, 400)}));
}

TEST_F(SequenceTest, EqualLengthsGoByPosition) {
    // The two at X = 200 lie on one line with a gap between them.
    EXPECT_EQ(Sequence({L(600, 100, 600, 300), L(200, 250, 200, 450), L(200, 10, 200, 210)}),
              (std::vector<TExtLine>{L(200, 10, 200, 210), L(200, 250, 200, 450),
                                     L(600, 100, 600, 300)}));
}

TEST_F(SequenceTest, CutsCloserThanTheBreakingSizeFollowTheOrderedOnes) {
    // V1 and V2 are 30 apart. V1 is the longest; V2 and V3 are equally long.
    const std::vector<TExtLine> lines{L(100, 0, 100, 500), L(130, 100, 130, 400),
                                      L(600, 100, 600, 400)};
    struct Case {
        int32_t departable;
        std::vector<TExtLine> sequence;
    };
    const Case cases[] = {
        {0, {lines[0], lines[1], lines[2]}},
        {30, {lines[0], lines[1], lines[2]}},
        // Neither of the two close cuts may be made: they come after, in list order.
        {31, {lines[2], lines[0], lines[1]}},
    };
    for (const Case& c : cases) {
        options.DEPARTABLE_SIZE = c.departable;
        EXPECT_EQ(Sequence(lines), c.sequence) << "breaking size " << c.departable;
    }
}

TEST_F(SequenceTest, SlantedLinesComeLastInTheirOrder) {
    EXPECT_EQ(
        Sequence({L(10, 10, 200, 300), L(0, 400, 1000, 400), L(300, 10, 600, 20)}),
        (std::vector<TExtLine>{L(0, 400, 1000, 400), L(10, 10, 200, 300), L(300, 10, 600, 20)}));
}

TEST_F(SequenceTest, ASteepLineIsSplitOnlyWhereTheCutCrossesIt) {
    // The steep line ends 8 above the horizontal cut; extended, it would meet the cut at x 826
    // (rounded), within its X range. Split there, it would gain a piece lying off it.
    const std::vector<TExtLine> sequence =
        Sequence({L(0, 375, 1000, 375), L(913, 2381, 826, 383)}, 1000, 3000);
    EXPECT_EQ(sequence, (std::vector<TExtLine>{L(0, 375, 1000, 375), L(913, 2381, 826, 383)}));
}

// A guillotine layout made by cutting the sheet recursively, edge to edge.
void SplitGuillotine(std::mt19937& random, int32_t x, int32_t y, int32_t cx, int32_t cy, int depth,
                     std::vector<T2DStock>& pieces) {
    const bool can_split_x = cx >= 200;
    const bool can_split_y = cy >= 200;
    if (depth == 0 || (!can_split_x && !can_split_y) || random() % 5 == 0) {
        // Leave the rectangle whole, or put a piece in its corner (the rest stays uncut).
        if (random() % 3 == 0) {
            pieces.push_back(Piece("P", x, y, cx - static_cast<int32_t>(random() % (cx / 2)),
                                   cy - static_cast<int32_t>(random() % (cy / 2))));
        } else {
            pieces.push_back(Piece("P", x, y, cx, cy));
        }
        return;
    }
    const bool along_x = can_split_x && (!can_split_y || random() % 2 == 0);
    if (along_x) {
        const int32_t first =
            100 + static_cast<int32_t>(random() % static_cast<uint32_t>(cx - 199));
        SplitGuillotine(random, x, y, first, cy, depth - 1, pieces);
        SplitGuillotine(random, x + first, y, cx - first, cy, depth - 1, pieces);
    } else {
        const int32_t first =
            100 + static_cast<int32_t>(random() % static_cast<uint32_t>(cy - 199));
        SplitGuillotine(random, x, y, cx, first, depth - 1, pieces);
        SplitGuillotine(random, x, y + first, cx, cy - first, depth - 1, pieces);
    }
}

bool EndsAgainst(const TExtLine& a, const TExtLine& b) {
    const bool crossing = (a.pt1.x == a.pt2.x) != (b.pt1.x == b.pt2.x);
    return crossing && TMergeLine::CutLineTouch(b.pt1, b.pt2, a.pt1, a.pt2) &&
           !TMergeLine::CutLineTouch(a.pt1, a.pt2, b.pt1, b.pt2);
}

TEST_F(SequenceTest, GuillotineLayoutsAreCutThroughCutsFirst) {
    std::mt19937 random(2024);
    for (int blade : {0, 4}) {
        options.BLADE_WIDTH = blade;
        for (int round = 0; round < 60; ++round) {
            std::vector<T2DStock> pieces;
            SplitGuillotine(random, 0, 0, 3210 + blade, 2250 + blade, 6, pieces);
            result.RemoveAll();
            result.AddToResult(Layout(3210 + blade, 2250 + blade, pieces));
            BuildLayoutCutLines(engine, result, 0);
            const double merged_length = engine.GetCutTotalLength();
            engine.GenCutSeqence();
            const auto& sequence = engine.Lines();

            // Splitting keeps every bit of every cut.
            EXPECT_NEAR(engine.GetCutTotalLength(), merged_length, 1e-6);
            for (size_t i = 0; i < sequence.size(); ++i) {
                for (size_t j = i + 1; j < sequence.size(); ++j) {
                    ASSERT_FALSE(EndsAgainst(sequence[i], sequence[j]))
                        << "blade " << blade << " round " << round << ": cut " << i + 1 << " "
                        << sequence[i] << " ends against later cut " << j + 1 << " " << sequence[j];
                }
            }
        }
    }
}

TEST(CutSequenceMarks, ColoursCycleThroughNine) {
    const CutColor blue{0, 0, 255};
    const CutColor black{0, 0, 0};
    EXPECT_EQ(CutSequenceColor(1), blue);
    EXPECT_EQ(CutSequenceColor(2), (CutColor{0, 128, 128}));
    EXPECT_EQ(CutSequenceColor(8), (CutColor{255, 0, 0}));
    EXPECT_EQ(CutSequenceColor(9), black);
    EXPECT_EQ(CutSequenceColor(10), blue);
    EXPECT_EQ(CutSequenceColor(18), black);
}

TEST_F(SequenceTest, MarksNumberTheCutsAtBothEnds) {
    Sequence({L(0, 200, 1000, 200), L(400, 200, 400, 500)});
    const auto marks = CutSequenceMarks(engine, 0.5, 12, {10, 20});
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].number, 1);
    EXPECT_EQ(marks[0].color, CutSequenceColor(1));
    EXPECT_EQ(marks[0].from, (TPoint{10, 120}));
    EXPECT_EQ(marks[0].to, (TPoint{510, 120}));
    // Horizontal: the second number moves back along X only.
    EXPECT_EQ(marks[0].first_number, (TPoint{10, 120}));
    EXPECT_EQ(marks[0].second_number, (TPoint{510 - 12, 120}));
    EXPECT_EQ(marks[1].number, 2);
    EXPECT_EQ(marks[1].first_number, (TPoint{210, 120}));
    EXPECT_EQ(marks[1].second_number, (TPoint{210, 270 - 12}));
}

} // namespace
} // namespace kerfline
