#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "tests/output/output_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace kerfline {

std::ostream& operator<<(std::ostream& out, const TExtLine& line) {
    return out << "(" << line.pt1.x << "," << line.pt1.y << ")->(" << line.pt2.x << ","
               << line.pt2.y << ")";
}

namespace {

using testing::Layout;
using testing::OutputTest;
using testing::Piece;

using testing::L;

class MergeTest : public OutputTest {
protected:
    std::vector<TExtLine> MergeLines(const std::vector<TExtLine>& lines, int32_t maxX = 1000,
                                     int32_t maxY = 500) {
        testing::MergeOnSheet(engine, lines, maxX, maxY);
        return engine.Lines();
    }
};

TEST_F(MergeTest, PiecesSideBySideShareOneCutAndLoseTheirBorderEdges) {
    // Blade 0, no trims: the sheet is the full 1000 x 500.
    result.AddToResult(
        Layout(1000, 500, {Piece("A", 0, 0, 300, 500), Piece("B", 300, 0, 300, 500)}));
    BuildLayoutCutLines(engine, result, 0);

    // A's right edge and B's left edge become one cut (running upwards after the merge); the top,
    // bottom and left edges lie on the sheet border.
    EXPECT_EQ(engine.Lines(), (std::vector<TExtLine>{L(300, 0, 300, 500), L(600, 500, 600, 0)}));
    EXPECT_EQ(engine.GetCutCount(), 2);
    EXPECT_DOUBLE_EQ(engine.GetCutTotalLength(), 1000.0);
    EXPECT_EQ(engine.MaxX(), 1000);
    EXPECT_EQ(engine.MaxY(), 500);
}

TEST_F(MergeTest, CornerPieceWithBladeKeepsOnlyItsInnerCutsClippedToTheSheet) {
    options.BLADE_WIDTH = 4;
    // Stored sizes include one blade: the sheet is 1000 x 500, the piece 100 x 50.
    result.AddToResult(Layout(1004, 504, {Piece("A", 0, 0, 104, 54)}));
    BuildLayoutCutLines(engine, result, 0);

    // The kerf-centred edges run from -2 to 102 and 52; the outer two lie outside the sheet, the
    // bottom edge is cut back to X = 1 and runs from its inner end, the right one to Y = 1.
    EXPECT_EQ(engine.Lines(), (std::vector<TExtLine>{L(102, 52, 1, 52), L(102, 52, 102, 1)}));
}

TEST_F(MergeTest, TrimsMoveTheCutsIntoTheFullSheetFrame) {
    options.WIDTH_EDGE = 10;
    options.LENGTH_EDGE = 20;
    result.AddToResult(Layout(1000, 500, {Piece("A", 0, 0, 400, 500)}));
    BuildLayoutCutLines(engine, result, 0);

    EXPECT_EQ(engine.MaxX(), 1020);
    EXPECT_EQ(engine.MaxY(), 540);
    // Every edge of the piece is inside the trimmed sheet, so all four are cuts.
    EXPECT_EQ(engine.Lines(), (std::vector<TExtLine>{L(10, 520, 410, 520), L(410, 520, 410, 20),
                                                     L(10, 20, 410, 20), L(10, 520, 10, 20)}));
}

TEST_F(MergeTest, EdgesCloserThanABladeStayOnTheirOwnKerfs) {
    options.BLADE_WIDTH = 4;
    options.WIDTH_EDGE = 10;
    options.LENGTH_EDGE = 10;
    // A (100 x 50) above B (96 x 50): A's right kerf runs at x = 112, B's at x = 108. Put on
    // one line between them, either kerf would take 2 units off its pane.
    result.AddToResult(Layout(204, 204, {Piece("A", 0, 0, 104, 54), Piece("B", 0, 54, 100, 54)}));
    BuildLayoutCutLines(engine, result, 0);
    std::vector<TExtLine> verticals;
    for (const TExtLine& line : engine.Lines()) {
        if (line.pt1.x == line.pt2.x) {
            verticals.push_back(line);
        }
    }
    // The left edges are one cut; each right edge keeps its own.
    EXPECT_EQ(verticals,
              (std::vector<TExtLine>{L(112, 62, 112, 8), L(8, 8, 8, 116), L(108, 116, 108, 62)}));
}

TEST_F(MergeTest, CutsLyingOnTheSheetBorderAreDropped) {
    const auto lines = MergeLines({L(0, 100, 0, 400), L(1000, 0, 1000, 500), L(0, 0, 700, 0),
                                   L(200, 500, 900, 500), L(500, 0, 500, 500)});
    EXPECT_EQ(lines, (std::vector<TExtLine>{L(500, 0, 500, 500)}));
}

TEST_F(MergeTest, KerfStripsAreNotCut) {
    result.AddToResult(Layout(1000, 500,
                              {Piece("A", 0, 0, 400, 500), Piece("ZEROOFFCUT_1", 400, 0, 1, 500),
                               Piece("Scrap_1", 401, 0, 599, 500)}));
    BuildLayoutCutLines(engine, result, 0);
    // Offcut pieces are cut; the kerf strip between them adds nothing.
    EXPECT_EQ(engine.Lines(), (std::vector<TExtLine>{L(400, 500, 400, 0), L(401, 500, 401, 0)}));
}

TEST_F(MergeTest, OnlyRectanglesGiveCutLines) {
    result.AddToResult(Layout(
        1000, 500, {Piece("C", 0, 0, 200, 200, shCirc), Piece("P", 300, 0, 200, 200, shAnyShape)}));
    BuildLayoutCutLines(engine, result, 0);
    EXPECT_TRUE(engine.Lines().empty());
}

TEST_F(MergeTest, AnEmptyLayoutHasNoCuts) {
    result.AddToResult(Layout(1000, 500, {}));
    BuildLayoutCutLines(engine, result, 0);
    engine.GenCutSeqence();
    EXPECT_EQ(engine.GetCutCount(), 0);
    EXPECT_EQ(engine.GetCutTotalLength(), 0.0);
    EXPECT_THROW(BuildLayoutCutLines(engine, result, 1), std::out_of_range);
}

TEST_F(MergeTest, ChainsJoinedOnlyByALaterPieceMergeInALaterPass) {
    // The first line cannot reach the second until the third has extended it.
    const auto lines = MergeLines({L(0, 50, 100, 50), L(200, 50, 300, 50), L(100, 50, 200, 50)});
    EXPECT_EQ(lines, (std::vector<TExtLine>{L(0, 50, 300, 50)}));
}

TEST_F(MergeTest, TotalLengthIsEuclidean) {
    MergeLines({L(100, 100, 400, 500), L(600, 100, 600, 300)}, 1000, 1000);
    EXPECT_DOUBLE_EQ(engine.GetCutTotalLength(), 500.0 + 200.0);
}

struct MergeCase {
    const char* name;
    TExtLine s;
    TExtLine t;
    int32_t tolerance;
    std::optional<TExtLine> merged;
};

class MergeSegmentsTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeSegmentsTest, MergesOnlyNearParallelOverlappingSegments) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(MergeSegments(c.s, c.t, c.tolerance), c.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeSegmentsTest,
    ::testing::Values(
        MergeCase{"SameVerticalLine", L(300, 500, 300, 0), L(300, 500, 300, 0), 0,
                  L(300, 0, 300, 500)},
        MergeCase{"OverlapExtendsBothWays", L(100, 50, 200, 50), L(0, 50, 300, 50), 0,
                  L(0, 50, 300, 50)},
        MergeCase{"TouchingEndsCount", L(0, 100, 100, 100), L(100, 100, 300, 100), 0,
                  L(0, 100, 300, 100)},
        MergeCase{"CollinearWithGapStayApart", L(0, 100, 100, 100), L(150, 100, 300, 100), 4,
                  std::nullopt},
        // 3 apart with a blade of 4: merged onto the mean line x = 101.5, rounded to even.
        MergeCase{"CloserThanBladePlusOneMeetOnTheMeanLine", L(100, 0, 100, 200),
                  L(103, 50, 103, 300), 4, L(102, 0, 102, 300)},
        MergeCase{"BladePlusOneApartStayApart", L(100, 0, 100, 200), L(105, 0, 105, 200), 4,
                  std::nullopt},
        MergeCase{"NoBladeMergesOnlyTheSameLine", L(100, 0, 100, 200), L(101, 0, 101, 200), 0,
                  std::nullopt},
        MergeCase{"CrossingLinesDoNotMerge", L(0, 100, 200, 100), L(100, 0, 100, 200), 1000,
                  std::nullopt},
        MergeCase{"NegativeToleranceNeverMerges", L(0, 100, 200, 100), L(0, 100, 200, 100), -1,
                  std::nullopt},
        MergeCase{"SlantedParallelLines", L(0, 0, 100, 100), L(50, 50, 200, 200), 0,
                  L(0, 0, 200, 200)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClipCase {
    const char* name;
    TExtLine line;
    std::optional<TExtLine> clipped;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, KeepsThePartOnTheSheet) {
    const ClipCase& c = GetParam();
    EXPECT_EQ(ClipSegmentToSheet(c.line.pt1, c.line.pt2, 1000, 500), c.clipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    ::testing::Values(ClipCase{"BothEndsOnTheSheet", L(0, 0, 1000, 500), L(0, 0, 1000, 500)},
                      ClipCase{"CrossingLeftEdgeRunsFromItsInnerEnd", L(-2, 52, 102, 52),
                               L(102, 52, 1, 52)},
                      ClipCase{"CrossingRightEdge", L(900, 100, 1100, 100), L(900, 100, 1000, 100)},
                      ClipCase{"CrossingTopEdge", L(300, 200, 300, -50), L(300, 200, 300, 1)},
                      ClipCase{"ThroughTheSheetTakesTheCrossingsInEdgeOrder",
                               L(-10, 100, 1010, 100), L(1000, 100, 1, 100)},
                      ClipCase{"OutsideTheSheet", L(-10, -10, -10, 600), std::nullopt},
                      ClipCase{"BesideTheSheet", L(-2, -2, 102, -2), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutGeometry, IntersectionsAndRanges) {
    EXPECT_EQ(LineIntersection({0, 200}, {1000, 200}, {400, 0}, {400, 500}), (TPoint{400, 200}));
    // The infinite lines cross although the segments do not.
    EXPECT_EQ(LineIntersection({0, 200}, {100, 200}, {400, 0}, {400, 100}), (TPoint{400, 200}));
    EXPECT_EQ(LineIntersection({0, 0}, {100, 100}, {0, 100}, {100, 0}), (TPoint{50, 50}));
    EXPECT_EQ(LineIntersection({0, 0}, {100, 0}, {0, 10}, {50, 10}), std::nullopt);
    EXPECT_EQ(LineIntersection({0, 0}, {0, 0}, {0, 10}, {50, 10}), std::nullopt);

    EXPECT_TRUE(SegmentsParallel({0, 0}, {100, 0}, {300, 5}, {200, 5}));
    EXPECT_FALSE(SegmentsParallel({0, 0}, {100, 0}, {0, 0}, {100, 1}));

    EXPECT_TRUE(CoordinateBetween({5, 999}, {0, 0}, {10, 0}));
    EXPECT_FALSE(CoordinateBetween({11, 0}, {0, 0}, {10, 0}));
    EXPECT_TRUE(CoordinateBetween({999, 7}, {3, 10}, {3, 0}));
}

struct TouchCase {
    TPoint pt1, pt2, point;
    bool touches;
};

TEST_F(MergeTest, TouchingMeansWithinHalfABladeAndNotPastTheEnds) {
    options.BLADE_WIDTH = 5; // half a blade is 2
    const TouchCase cases[] = {
        {{100, 0}, {100, 500}, {102, 250}, true},  {{100, 0}, {100, 500}, {103, 250}, false},
        {{100, 500}, {100, 0}, {98, 0}, true},     {{100, 0}, {100, 500}, {100, 501}, false},
        {{0, 100}, {500, 100}, {250, 98}, true},   {{500, 100}, {0, 100}, {250, 97}, false},
        {{0, 100}, {500, 100}, {501, 100}, false}, {{0, 100}, {500, 100}, {0, 102}, true},
    };
    for (const TouchCase& c : cases) {
        EXPECT_EQ(TMergeLine::CutLineTouchPoint(c.pt1, c.pt2, c.point), c.touches)
            << "(" << c.pt1.x << "," << c.pt1.y << ")-(" << c.pt2.x << "," << c.pt2.y << ") point ("
            << c.point.x << "," << c.point.y << ")";
    }
    // Either end of the second segment.
    EXPECT_TRUE(TMergeLine::CutLineTouch({0, 100}, {500, 100}, {300, 900}, {300, 101}));
    EXPECT_FALSE(TMergeLine::CutLineTouch({0, 100}, {500, 100}, {300, 900}, {300, 103}));
}

} // namespace
} // namespace kerfline
