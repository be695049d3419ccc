/*
 * Tests GoalSearch. Given a Problem of sheet kinds and piece kinds, it tries within a work budget
 * to find a Packing that uses strictly less material than a limit. Run may stop early once a given
 * floor is reached, and it throws WorkStopped after a StopRequest. ExpectValid checks each packing
 * on its own with the test-namespace helpers: boxes inside the sheet, apart, guillotine-cuttable
 * and with wide enough strips, plus piece counts and sheet use. Fixed cases cover exact tiling, an
 * unreachable limit, the floor, stopping, tier order and optional pieces. Seeded random problems
 * check validity, staying under the limit, and repeatability.
 */
#include "optimizer/improve/goal_search.h"
#include "tests/optimizer/improve/independent_checks.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kerfline::improve {
namespace {

// A sheet's material is its area in int64_t, and the number that may be used equals its stock.
SheetKind Sheet(int32_t w, int32_t h, int32_t stock, int tier = 0) {
    SheetKind s;
    s.w = w;
    s.h = h;
    s.stock = stock;
    s.most = stock;
    s.tier = tier;
    s.material = int64_t{w} * h;
    return s;
}

PieceKind Piece(int32_t w, int32_t h, int32_t required, bool turn = false, int32_t optional = 0) {
    PieceKind p;
    p.w = w;
    p.h = h;
    p.can_turn = turn;
    p.required = required;
    p.optional = optional;
    return p;
}

// Counts the sheets used of each kind, by kind index.
std::vector<int32_t> SheetsUsed(const Problem& problem, const Packing& packing) {
    std::vector<int32_t> used(problem.sheets.size(), 0);
    for (const PackedSheet& sheet : packing) {
        ++used[static_cast<size_t>(sheet.sheet)];
    }
    return used;
}

// Every sheet holds its pieces within it, apart, separable by edge-to-edge cuts and with no strip
// narrower than the breaking size; every required piece is there, no more optional ones than
// allowed, and no more sheets of a kind than may be used.
void ExpectValid(const Problem& problem, const Packing& packing) {
    std::vector<int64_t> count(problem.kinds.size(), 0);
    for (const PackedSheet& packed : packing) {
        const SheetKind& sheet = problem.sheets[static_cast<size_t>(packed.sheet)];
        std::vector<test::Box> boxes;
        for (const Placement& p : packed.pieces) {
            const PieceKind& kind = problem.kinds[static_cast<size_t>(p.kind)];
            // A piece may be turned only if its kind allows turning. A turned piece swaps its
            // width and height.
            ASSERT_TRUE(!p.turned || kind.can_turn);
            const int32_t w = p.turned ? kind.h : kind.w;
            const int32_t h = p.turned ? kind.w : kind.h;
            boxes.push_back({p.x, p.y, int64_t{p.x} + w, int64_t{p.y} + h});
            ++count[static_cast<size_t>(p.kind)];
        }
        // A packed sheet must hold at least one piece.
        ASSERT_FALSE(boxes.empty()) << "an empty sheet";
        ASSERT_TRUE(test::Inside(boxes, sheet.w, sheet.h));
        ASSERT_TRUE(test::Apart(boxes));
        ASSERT_TRUE(test::GuillotineCuttable(boxes, {0, 0, sheet.w, sheet.h}));
        ASSERT_TRUE(test::StripsOfAtLeast(boxes, sheet.w, sheet.h, problem.min_strip));
    }
    for (size_t k = 0; k < problem.kinds.size(); ++k) {
        ASSERT_GE(count[k], problem.kinds[k].required) << "kind " << k;
        ASSERT_LE(count[k], problem.kinds[k].required + problem.kinds[k].optional) << "kind " << k;
    }
    const std::vector<int32_t> used = SheetsUsed(problem, packing);
    for (size_t s = 0; s < problem.sheets.size(); ++s) {
        ASSERT_LE(used[s], problem.sheets[s].most) << "sheet kind " << s;
    }
}

// Converts a count of sheets per kind into the Material value that Run compares against its limit.
Material Sheets(const Problem& problem, std::vector<int32_t> used) {
    return MaterialOf(problem, used);
}

// 4 pieces of 5x5 (100), one of 5x10 (50) and five of 2x5 (50) total 200, exactly two 10x10
// sheets. The limit of 4 sheets allows 3, but the search must reach the tight 2.
TEST(GoalSearch, PacksPiecesThatTileTwoSheetsIntoTwo) {
    Problem problem;
    problem.sheets = {Sheet(10, 10, 100)};
    problem.kinds = {Piece(5, 5, 4), Piece(5, 10, 1), Piece(2, 5, 5, true)};
    const auto packing = GoalSearch(problem, 1).Run(Sheets(problem, {4}), 2'000'000, std::nullopt);
    ASSERT_TRUE(packing.has_value());
    ExpectValid(problem, *packing);
    EXPECT_EQ(packing->size(), 2u);
}

TEST(GoalSearch, FindsNothingBelowWhatThePiecesNeed) {
    Problem problem;
    problem.sheets = {Sheet(10, 10, 100)};
    // Two 6x6 pieces cannot share a 10x10 sheet in either direction, so five pieces need five
    // sheets, which is not below the limit of 5.
    problem.kinds = {Piece(6, 6, 5, true)}; // larger than half the sheet both ways
    EXPECT_FALSE(
        GoalSearch(problem, 1).Run(Sheets(problem, {5}), 500'000, std::nullopt).has_value());
}

TEST(GoalSearch, StopsAtTheFloor) {
    Problem problem;
    problem.sheets = {Sheet(10, 10, 100)};
    problem.kinds = {Piece(5, 5, 8)};
    GoalSearch search(problem, 1);
    // Eight 5x5 pieces fill two sheets exactly. Work below the budget shows the search stopped at
    // the floor instead of using up the budget.
    const auto packing = search.Run(Sheets(problem, {8}), 100'000'000, Sheets(problem, {2}));
    ASSERT_TRUE(packing.has_value());
    EXPECT_EQ(packing->size(), 2u);
    EXPECT_LT(search.work(), 100'000'000);
}

TEST(GoalSearch, EndsWhenAStopIsRequested) {
    Problem problem;
    problem.sheets = {Sheet(10, 10, 100)};
    problem.kinds = {Piece(6, 6, 5, true)}; // never fewer than five sheets: the search goes on
    StopRequest stop;
    GoalSearch search(problem, 1, &stop);
    // Without a request the run just fails within its budget. After Request, the same call throws.
    EXPECT_FALSE(search.Run(Sheets(problem, {5}), 200'000, std::nullopt).has_value());
    stop.Request();
    EXPECT_THROW(search.Run(Sheets(problem, {5}), 200'000, std::nullopt), WorkStopped);
}

TEST(GoalSearch, UsesTheFirstTierBeforeTheNext) {
    Problem problem;
    problem.tiers = 2;
    // Two rack offcuts used first, then new sheets of the same size.
    problem.sheets = {Sheet(10, 10, 50, 1), Sheet(10, 10, 2, 0)};
    problem.kinds = {Piece(10, 5, 6)};
    const auto packing =
        GoalSearch(problem, 3).Run(Sheets(problem, {3, 0}), 2'000'000, std::nullopt);
    ASSERT_TRUE(packing.has_value());
    ExpectValid(problem, *packing);
    EXPECT_EQ(SheetsUsed(problem, *packing), (std::vector<int32_t>{1, 2}));
}

TEST(GoalSearch, AddsOptionalPiecesOnlyWhereTheSheetsHaveRoom) {
    Problem problem;
    problem.sheets = {Sheet(10, 10, 100)};
    // Each 10x6 piece leaves a 10x4 gap that one optional piece fills. The other three optional
    // pieces are left out, because adding them would need a third sheet.
    problem.kinds = {Piece(10, 6, 2), Piece(10, 4, 0, false, 5)};
    const auto packing = GoalSearch(problem, 5).Run(Sheets(problem, {3}), 1'000'000, std::nullopt);
    ASSERT_TRUE(packing.has_value());
    ExpectValid(problem, *packing);
    ASSERT_EQ(packing->size(), 2u);
    size_t pieces = 0;
    for (const PackedSheet& sheet : *packing) {
        pieces += sheet.pieces.size();
    }
    EXPECT_EQ(pieces, 4u); // each sheet takes one 10 x 4 beside its 10 x 6
}

struct RandomCase {
    std::string name;
    uint32_t seed;
    bool turn;
    int32_t min_strip;
    int sheet_kinds;
};

class GoalSearchRandom : public ::testing::TestWithParam<RandomCase> {
protected:
    // Sheet kinds measure 400..799 by 350..649. Kind 0 has stock 100 and the others 3, and kind 0
    // gets the highest tier, c.sheet_kinds - 1. There are 16 piece kinds with sides 30..349, 0..5
    // required and 0..2 optional.
    Problem MakeProblem() const {
        const RandomCase& c = GetParam();
        std::mt19937 random(c.seed);
        Problem problem;
        problem.min_strip = c.min_strip;
        problem.tiers = c.sheet_kinds;
        for (int s = 0; s < c.sheet_kinds; ++s) {
            problem.sheets.push_back(Sheet(400 + static_cast<int32_t>(random() % 400),
                                           350 + static_cast<int32_t>(random() % 300),
                                           s == 0 ? 100 : 3, c.sheet_kinds - 1 - s));
        }
        for (int k = 0; k < 16; ++k) {
            problem.kinds.push_back(
                Piece(30 + static_cast<int32_t>(random() % 320),
                      30 + static_cast<int32_t>(random() % 320), static_cast<int32_t>(random() % 6),
                      c.turn && random() % 3 != 0, static_cast<int32_t>(random() % 3)));
        }
        return problem;
    }
};

TEST_P(GoalSearchRandom, EveryPackingIsValidAndBelowTheLimit) {
    const Problem problem = MakeProblem();
    std::vector<int32_t> generous(problem.sheets.size(), 0);
    // Forty sheets of kind 0 is far more than 16 kinds of up to 5 pieces need, so the search
    // should always find a packing below it.
    generous[0] = 40;
    const Material limit = Sheets(problem, generous);
    GoalSearch search(problem, 7);
    const auto packing = search.Run(limit, 3'000'000, std::nullopt);
    ASSERT_TRUE(packing.has_value());
    ExpectValid(problem, *packing);
    // The result must use strictly less material than the limit, the same rule that made the fixed
    // impossible case fail.
    EXPECT_LT(Sheets(problem, SheetsUsed(problem, *packing)), limit);
    EXPECT_GE(packing->size(), 3u) << "a problem this small tests little";
}

TEST_P(GoalSearchRandom, TheSameSeedAndBudgetGiveTheSamePacking) {
    const Problem problem = MakeProblem();
    std::vector<int32_t> generous(problem.sheets.size(), 0);
    generous[0] = 40;
    // Two searches built the same way with the same budget must give the same sheets in the same
    // order, with every placement equal.
    auto run = [&] {
        return GoalSearch(problem, 11).Run(Sheets(problem, generous), 1'000'000, std::nullopt);
    };
    const auto first = run();
    const auto second = run();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(first->size(), second->size());
    for (size_t s = 0; s < first->size(); ++s) {
        const PackedSheet& a = (*first)[s];
        const PackedSheet& b = (*second)[s];
        ASSERT_EQ(a.sheet, b.sheet);
        ASSERT_EQ(a.pieces.size(), b.pieces.size());
        for (size_t p = 0; p < a.pieces.size(); ++p) {
            EXPECT_EQ(a.pieces[p].kind, b.pieces[p].kind);
            EXPECT_EQ(a.pieces[p].x, b.pieces[p].x);
            EXPECT_EQ(a.pieces[p].y, b.pieces[p].y);
            EXPECT_EQ(a.pieces[p].turned, b.pieces[p].turned);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, GoalSearchRandom,
    ::testing::Values(RandomCase{"FixedOneSheetSize", 21, false, 0, 1},
                      RandomCase{"TurningOneSheetSize", 22, true, 0, 1},
                      RandomCase{"TurningThreeSheetSizes", 23, true, 0, 3},
                      RandomCase{"FixedTwoSheetSizesWithABreakingSize", 24, false, 25, 2},
                      RandomCase{"TurningWithABreakingSize", 25, true, 40, 1}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

} // namespace
} // namespace kerfline::improve
