/*
 * Tests CutTree, which splits a sheet into nested columns and rows whose leaves are pieces and
 * leftovers. A seeded random sequence of inserts and removals checks after every step that the
 * leaves tile the sheet and that each split node is a full, alternating cut. It also checks that
 * pieces never move or change node, and that removing them all gives back one leftover covering
 * the sheet. Fixed cases show where the leftovers of a single insert lie, and parameterised cases
 * check Allows against a breaking size. Geometry is checked with the helpers in the test
 * namespace, not with CutTree's own code.
 */
#include "optimizer/improve/cut_tree.h"
#include "tests/optimizer/improve/independent_checks.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace kerfline::improve {
namespace {

using Kind = CutTree::Kind;

// Turns every node of one kind into a box with exclusive right and bottom edges. Widening to
// int64_t before adding keeps x + w from overflowing int32_t.
std::vector<test::Box> Boxes(const CutTree& tree, Kind kind) {
    std::vector<test::Box> boxes;
    for (const CutTree::Node& n : tree.nodes()) {
        if (n.kind == kind) {
            boxes.push_back({n.x, n.y, int64_t{n.x} + n.w, int64_t{n.y} + n.h});
        }
    }
    return boxes;
}

// Sums the box areas in int64_t. The boxes are already known to lie apart and inside the sheet, so
// a sum equal to the sheet's area proves they cover it exactly.
int64_t Area(const std::vector<test::Box>& boxes) {
    int64_t sum = 0;
    for (const test::Box& b : boxes) {
        sum += (b.right - b.left) * (b.bottom - b.top);
    }
    return sum;
}

// The leaves cover the sheet exactly, every inner node is split completely along its own axis
// into at least two children of the other kind, and no two leftovers lie side by side.
void ExpectWellFormed(const CutTree& tree) {
    std::vector<test::Box> leaves = Boxes(tree, Kind::kLeftover);
    const std::vector<test::Box> pieces = Boxes(tree, Kind::kPiece);
    leaves.insert(leaves.end(), pieces.begin(), pieces.end());
    ASSERT_TRUE(test::Inside(leaves, tree.width(), tree.height()));
    ASSERT_TRUE(test::Apart(leaves));
    ASSERT_EQ(Area(leaves), int64_t{tree.width()} * tree.height());
    // Only the pieces must be separable by edge-to-edge cuts. Leftovers only have to fill the
    // gaps.
    ASSERT_TRUE(test::GuillotineCuttable(pieces, {0, 0, tree.width(), tree.height()}));

    for (size_t i = 0; i < tree.nodes().size(); ++i) {
        const CutTree::Node& n = tree.nodes()[i];
        if (n.kind != Kind::kColumns && n.kind != Kind::kRows) {
            continue;
        }
        const bool columns = n.kind == Kind::kColumns;
        // Running position along the split axis. Each child must start where the previous one
        // ended and span the whole node across that axis.
        int32_t along = columns ? n.x : n.y;
        int children = 0;
        int32_t previous = -1;
        // Children form a singly linked list through first and next, ended by -1.
        for (int32_t c = n.first; c != -1; c = tree.node(c).next) {
            const CutTree::Node& child = tree.node(c);
            ASSERT_EQ(child.parent, static_cast<int32_t>(i));
            ASSERT_NE(child.kind, n.kind) << "a node of the same kind inside node " << i;
            ASSERT_EQ(columns ? child.x : child.y, along);
            ASSERT_EQ(columns ? child.y : child.x, columns ? n.y : n.x);
            ASSERT_EQ(columns ? child.h : child.w, columns ? n.h : n.w);
            along += columns ? child.w : child.h;
            if (previous != -1) {
                ASSERT_FALSE(tree.node(previous).kind == Kind::kLeftover &&
                             child.kind == Kind::kLeftover)
                    << "two leftovers side by side under node " << i;
            }
            previous = c;
            ++children;
        }
        // The children's extents must add up to the node's own. For example, a columns node at x 0
        // and width 100 with children 30 and 70 ends at 100.
        ASSERT_EQ(along, columns ? n.x + n.w : n.y + n.h);
        // A split node with one child would be a cut that divides nothing.
        ASSERT_GE(children, 2);
    }
}

struct Placed {
    int32_t x, y, w, h;
};

struct RandomCase {
    std::string name;
    uint32_t seed;
    int32_t width;
    int32_t height;
    // Caps each side of a random box, below the free leftover's own side.
    int32_t largest; // largest box side
};

class CutTreeRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(CutTreeRandom, InsertionsAndRemovalsKeepATreeOfCutsCoveringTheSheet) {
    const RandomCase& c = GetParam();
    std::mt19937 random(c.seed);
    CutTree tree(c.width, c.height);
    // Keyed by node index. The check below relies on a piece's index staying the same through
    // later inserts and removals.
    std::map<int32_t, Placed> placed; // node -> where the piece went
    int32_t next_piece = 0;
    for (int step = 0; step < 400; ++step) {
        // About one step in three removes a random placed piece, when there is one.
        if (!placed.empty() && random() % 3 == 0) {
            auto it = placed.begin();
            std::advance(it, random() % placed.size());
            tree.Remove(it->first);
            placed.erase(it);
        } else {
            std::vector<int32_t> leftovers;
            for (size_t i = 0; i < tree.nodes().size(); ++i) {
                if (tree.nodes()[i].kind == Kind::kLeftover) {
                    leftovers.push_back(static_cast<int32_t>(i));
                }
            }
            ASSERT_FALSE(leftovers.empty());
            const int32_t leftover = leftovers[random() % leftovers.size()];
            const CutTree::Node l = tree.node(leftover);
            // w is drawn from 1 to min(leftover width, largest), so the box always fits the chosen
            // leftover. For example, a 40-wide leftover with largest 30 gives w in 1..30.
            const int32_t w = 1 + static_cast<int32_t>(random() % std::min(l.w, c.largest));
            const int32_t h = 1 + static_cast<int32_t>(random() % std::min(l.h, c.largest));
            const FirstCut cut = random() % 2 ? FirstCut::kColumn : FirstCut::kRow;
            const int32_t node = tree.Insert(leftover, w, h, cut, next_piece++, false);
            ASSERT_EQ(tree.node(node).kind, Kind::kPiece);
            placed[node] = {l.x, l.y, w, h};
        }
        ASSERT_NO_FATAL_FAILURE(ExpectWellFormed(tree)) << "after step " << step;
        // Every piece stays where it was put, under the node it was given.
        for (const auto& [node, where] : placed) {
            const CutTree::Node& n = tree.node(node);
            ASSERT_EQ(n.kind, Kind::kPiece);
            ASSERT_EQ(n.x, where.x);
            ASSERT_EQ(n.y, where.y);
            ASSERT_EQ(n.w, where.w);
            ASSERT_EQ(n.h, where.h);
        }
    }
    // Removing every piece must merge all leftovers back into one root that covers the sheet.
    for (const auto& [node, where] : placed) {
        tree.Remove(node);
    }
    const CutTree::Node& root = tree.node(tree.root());
    EXPECT_EQ(root.kind, Kind::kLeftover);
    EXPECT_EQ(root.w, c.width);
    EXPECT_EQ(root.h, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CutTreeRandom,
    ::testing::Values(RandomCase{"SmallBoxesOnASquareSheet", 1, 100, 100, 30},
                      RandomCase{"LargeBoxesOnASquareSheet", 2, 100, 100, 100},
                      RandomCase{"ManyTinyBoxesOnALongSheet", 3, 3210, 250, 12},
                      RandomCase{"BoxesAsLargeAsTheFreeSpace", 4, 40, 60, 60},
                      RandomCase{"AnotherMix", 5, 1000, 700, 400}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

// A 30 by 20 box cut by a column first on a 100 by 50 sheet gives column 0..30, holding the piece
// above the leftover (0,20)-(30,50), and the leftover column (30,0)-(100,50).
TEST(CutTree, ABoxCutByAColumnLeavesTheColumnsRestBelowItAndTheOtherColumnBeside) {
    CutTree tree(100, 50);
    tree.Insert(tree.root(), 30, 20, FirstCut::kColumn, 7, true);
    std::vector<test::Box> leftovers = Boxes(tree, Kind::kLeftover);
    std::sort(leftovers.begin(), leftovers.end(),
              [](const test::Box& a, const test::Box& b) { return a.left < b.left; });
    ASSERT_EQ(leftovers.size(), 2u);
    EXPECT_EQ((std::vector<int64_t>{leftovers[0].left, leftovers[0].top, leftovers[0].right,
                                    leftovers[0].bottom}),
              (std::vector<int64_t>{0, 20, 30, 50}));
    EXPECT_EQ((std::vector<int64_t>{leftovers[1].left, leftovers[1].top, leftovers[1].right,
                                    leftovers[1].bottom}),
              (std::vector<int64_t>{30, 0, 100, 50}));
    const std::vector<test::Box> pieces = Boxes(tree, Kind::kPiece);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].right, 30);
    EXPECT_EQ(pieces[0].bottom, 20);
}

// A row cut first gives row 0..20, holding the piece beside the leftover (30,0)-(100,20), and the
// leftover row (0,20)-(100,50).
TEST(CutTree, ABoxCutByARowLeavesTheRowsRestBesideItAndTheOtherRowBelow) {
    CutTree tree(100, 50);
    tree.Insert(tree.root(), 30, 20, FirstCut::kRow, 7, false);
    std::vector<test::Box> leftovers = Boxes(tree, Kind::kLeftover);
    std::sort(leftovers.begin(), leftovers.end(),
              [](const test::Box& a, const test::Box& b) { return a.top < b.top; });
    ASSERT_EQ(leftovers.size(), 2u);
    EXPECT_EQ(leftovers[0].left, 30);
    EXPECT_EQ(leftovers[0].bottom, 20);
    EXPECT_EQ(leftovers[1].top, 20);
    EXPECT_EQ(leftovers[1].right, 100);
}

struct StripCase {
    std::string name;
    int32_t w, h, min_strip;
    bool allowed;
};

class CutTreeStrips : public ::testing::TestWithParam<StripCase> {};

// Allows must give the same answer whichever cut comes first.
TEST_P(CutTreeStrips, ABoxLeavesNoStripNarrowerThanTheBreakingSize) {
    const StripCase& c = GetParam();
    const CutTree tree(100, 50);
    for (FirstCut cut : {FirstCut::kColumn, FirstCut::kRow}) {
        EXPECT_EQ(tree.Allows(tree.root(), c.w, c.h, cut, c.min_strip), c.allowed);
    }
}

// Sheet 100 by 50, breaking size 20. An 80 by 30 box leaves strips of exactly 20 and 20, which is
// allowed. A width of 90 leaves 10 beside the box and a height of 45 leaves 5 below it, so both
// are refused. An exact fit leaves no strip at all. A breaking size of 0 accepts any strip, but a
// box larger than the sheet is still refused.
INSTANTIATE_TEST_SUITE_P(
    Gaps, CutTreeStrips,
    ::testing::Values(StripCase{"ExactFitLeavesNoStrip", 100, 50, 20, true},
                      StripCase{"WideEnoughStrips", 80, 30, 20, true},
                      StripCase{"NarrowStripBeside", 90, 30, 20, false},
                      StripCase{"NarrowStripBelow", 80, 45, 20, false},
                      StripCase{"AnyStripWithoutABreakingSize", 99, 49, 0, true},
                      StripCase{"TooWide", 101, 10, 0, false},
                      StripCase{"TooHigh", 10, 51, 0, false}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

} // namespace
} // namespace kerfline::improve
