/*
 * Tests SheetsLowerBound on a 10 x 10 sheet. Known cases check it against counts that follow from
 * the piece sizes alone. Random sets of up to eight pieces check it against an exhaustive
 * edge-to-edge packing: the bound may never exceed the true fewest and must equal it in more than
 * half the rounds.
 */
#include "optimizer/improve/lower_bound.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kerfline::improve {
namespace {

// The fewest sheets by exhaustive search, for a handful of pieces: a set of pieces fits a sheet
// when some arrangement by edge-to-edge cuts has a bounding box within it (the smallest boxes of
// every subset are built from those of its two halves, side by side or one above the other).
int64_t FewestSheets(const std::vector<PieceKind>& pieces, int32_t width, int32_t height) {
    // Each entry counts as one piece whatever its required count, as in the random cases, which
    // set required to 1; all is 2^n - 1, at most 255 for eight pieces.
    const size_t n = pieces.size();
    const uint32_t all = (1u << n) - 1;
    using Size = std::pair<int32_t, int32_t>;
    std::vector<std::vector<Size>> boxes(all + 1);
    // Keeps only sizes that fit the sheet and that no listed size matches or beats both ways: a
    // dominated size is dropped and a new one removes every size it dominates.
    auto keep = [&](std::vector<Size>& list, Size s) {
        if (s.first > width || s.second > height) {
            return;
        }
        for (const Size& t : list) {
            if (t.first <= s.first && t.second <= s.second) {
                return;
            }
        }
        std::erase_if(list,
                      [&](const Size& t) { return s.first <= t.first && s.second <= t.second; });
        list.push_back(s);
    };
    for (uint32_t mask = 1; mask <= all; ++mask) {
        // A single bit: __builtin_ctz gives the piece's index, and its size is kept both ways when
        // it can turn.
        if ((mask & (mask - 1)) == 0) {
            const PieceKind& p = pieces[static_cast<size_t>(__builtin_ctz(mask))];
            keep(boxes[mask], {p.w, p.h});
            if (p.can_turn) {
                keep(boxes[mask], {p.h, p.w});
            }
            continue;
        }
        // Every nonempty proper subset; part < rest skips the mirror split, so each pair of halves
        // is joined once, side by side and stacked.
        for (uint32_t part = (mask - 1) & mask; part > 0; part = (part - 1) & mask) {
            const uint32_t rest = mask ^ part;
            if (part < rest) {
                continue;
            }
            for (const Size& a : boxes[part]) {
                for (const Size& b : boxes[rest]) {
                    keep(boxes[mask], {a.first + b.first, std::max(a.second, b.second)});
                    keep(boxes[mask], {std::max(a.first, b.first), a.second + b.second});
                }
            }
        }
    }
    // sheets[mask] is the fewest sheets for that subset; it starts above any real count so the
    // first one found replaces it.
    std::vector<int64_t> sheets(all + 1, 1 << 20);
    sheets[0] = 0;
    for (uint32_t mask = 1; mask <= all; ++mask) {
        // mask & (~mask + 1) keeps the lowest bit, so 0b0110 gives 0b0010; taking only groups that
        // hold that piece counts each split into sheets in a single order.
        const uint32_t lowest = mask & (~mask + 1);
        for (uint32_t part = mask; part > 0; part = (part - 1) & mask) {
            // A nonempty box list means the group fits on one sheet.
            if ((part & lowest) && !boxes[part].empty()) {
                sheets[mask] = std::min(sheets[mask], 1 + sheets[mask ^ part]);
            }
        }
    }
    return sheets[all];
}

std::vector<PieceKind> Pieces(std::initializer_list<std::pair<int32_t, int32_t>> sizes,
                              int32_t copies, bool turn) {
    std::vector<PieceKind> pieces;
    for (const auto& [w, h] : sizes) {
        PieceKind p;
        p.w = w;
        p.h = h;
        p.can_turn = turn;
        p.required = copies;
        pieces.push_back(p);
    }
    return pieces;
}

struct KnownCase {
    std::string name;
    std::vector<PieceKind> pieces;
    int64_t sheets;
};

class LowerBoundKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(LowerBoundKnown, ProvesTheSheetsThePiecesNeed) {
    const KnownCase& c = GetParam();
    // On 10 x 10: two 6 x 6 pieces exceed 10 both ways, so five need five; eight 5 x 5 fill two
    // sheets by area; 6 x 4 fit one across but two stacked, so four need two; 4 x 6 fit two side
    // by side but not stacked, so five need three.
    EXPECT_EQ(SheetsLowerBound(c.pieces, 10, 10), c.sheets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowerBoundKnown,
    ::testing::Values(KnownCase{"PiecesLargerThanHalfBothWaysNeverShareASheet",
                                Pieces({{6, 6}}, 5, true), 5},
                      KnownCase{"AreaDecidesForSmallPieces", Pieces({{5, 5}}, 8, false), 2},
                      KnownCase{"WidePiecesCanOnlyBeStacked", Pieces({{6, 4}}, 4, false), 2},
                      KnownCase{"HighPiecesCanOnlyStandSideBySide", Pieces({{4, 6}}, 5, false), 3},
                      KnownCase{"NothingRequiredNeedsNoSheet", Pieces({{3, 3}}, 0, false), 0}),
    [](const ::testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

struct RandomCase {
    std::string name;
    uint32_t seed;
    bool turn;
    int32_t smallest;
};

class LowerBoundRandom : public ::testing::TestWithParam<RandomCase> {};

TEST_P(LowerBoundRandom, NeverClaimsMoreSheetsThanTheBestPacking) {
    const RandomCase& c = GetParam();
    std::mt19937 random(c.seed);
    int tight = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<PieceKind> pieces;
        const int n = 3 + static_cast<int>(random() % 6);
        for (int i = 0; i < n; ++i) {
            PieceKind p;
            // Sides run from smallest to 10, so with smallest 4 no more than two pieces fit along
            // any side.
            p.w = c.smallest + static_cast<int32_t>(random() % (11 - c.smallest));
            p.h = c.smallest + static_cast<int32_t>(random() % (11 - c.smallest));
            p.can_turn = c.turn;
            p.required = 1;
            pieces.push_back(p);
        }
        const int64_t bound = SheetsLowerBound(pieces, 10, 10);
        const int64_t best = FewestSheets(pieces, 10, 10);
        ASSERT_LE(bound, best) << "round " << round;
        // Counts the rounds where the bound equals the true fewest.
        tight += bound == best;
    }
    // A bound that is never reached would stop no search early.
    EXPECT_GT(tight, 30);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LowerBoundRandom,
                         ::testing::Values(RandomCase{"FixedAnySize", 11, false, 1},
                                           RandomCase{"TurningAnySize", 12, true, 1},
                                           RandomCase{"FixedLarge", 13, false, 4},
                                           RandomCase{"TurningLarge", 14, true, 4}),
                         [](const ::testing::TestParamInfo<RandomCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace kerfline::improve
