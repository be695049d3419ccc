// The cut-line engine keeps its bookkeeping incremental for speed. These tests hold it against the
// merge and ordering rules written out plainly, pass by pass and line by line, on many layouts.
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "tests/output/output_test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>

namespace kerfline {

// The definition sits with the merge tests; it lets a failing ASSERT_EQ on line vectors print each
// line's coordinates.
std::ostream& operator<<(std::ostream& out, const TExtLine& line);

namespace {

using testing::Layout;
using testing::OutputTest;
using testing::Piece;

// A zero-length line counts as both vertical and horizontal.
bool Vertical(const TExtLine& l) {
    return l.pt1.x == l.pt2.x;
}
bool Horizontal(const TExtLine& l) {
    return l.pt1.y == l.pt2.y;
}
// True when either end of a lies on b within half a blade and not past b's ends. The arguments are
// swapped because CutLineTouch takes the segment first.
bool EndTouches(const TExtLine& a, const TExtLine& b) {
    return TMergeLine::CutLineTouch(b.pt1, b.pt2, a.pt1, a.pt2);
}

// Edges along the axes are one cut only when they lie on the same line: tolerance 0.
std::vector<TExtLine> ReferenceMerge(std::vector<TExtLine> input, int32_t maxX, int32_t maxY) {
    std::vector<TExtLine> result;
    // A fixed five passes, each merging the previous pass's output. A chain such as 0-100,
    // 200-300, 100-200 only joins fully once the extended first line meets the second in a later
    // pass.
    for (int pass = 0; pass < 5; ++pass) {
        result.clear();
        std::vector<bool> removed(input.size());
        for (size_t i = 0; i < input.size(); ++i) {
            if (removed[i]) {
                continue;
            }
            TExtLine S = input[i];
            // S grows as it absorbs lines, so a later line can merge with the extended S even if
            // it never overlapped input[i].
            for (size_t j = i + 1; j < input.size(); ++j) {
                if (!removed[j]) {
                    if (const auto merged = MergeSegments(S, input[j], 0)) {
                        S = *merged;
                        removed[j] = true;
                    }
                }
            }
            // Clipping comes after merging; a merged line with nothing left on the sheet is
            // dropped.
            const auto c = ClipSegmentToSheet(S.pt1, S.pt2, maxX, maxY);
            // An axis line lying on any sheet border is dropped. Only pt1 is tested, because both
            // ends share the fixed coordinate.
            if (!c || (Vertical(*c) && (c->pt1.x == 0 || c->pt1.x == maxX)) ||
                (Horizontal(*c) && (c->pt1.y == 0 || c->pt1.y == maxY))) {
                continue;
            }
            result.push_back(*c);
        }
        // result is cleared at the top of each pass, so only the last pass's output is returned.
        input = result;
    }
    return result;
}

// Returns the index of the longest eligible line of one orientation, or none. Ties go to the
// smaller across coordinate, then the smaller along coordinate, then the earlier index.
std::optional<size_t> ReferenceCandidate(const std::vector<TExtLine>& lines, bool vertical,
                                         int32_t departable) {
    const auto own = vertical ? Vertical : Horizontal;
    const auto crossing = vertical ? Horizontal : Vertical;
    // across is the coordinate a line of this orientation keeps fixed (x for verticals). Length
    // uses 64 bits so that the difference of two int32 values cannot overflow.
    const auto across = [&](const TExtLine& l) { return vertical ? l.pt1.x : l.pt1.y; };
    const auto along = [&](const TExtLine& l) { return vertical ? l.pt1.y : l.pt1.x; };
    const auto length = [&](const TExtLine& l) {
        return vertical ? std::llabs(int64_t{l.pt1.y} - l.pt2.y)
                        : std::llabs(int64_t{l.pt1.x} - l.pt2.x);
    };
    std::optional<size_t> best;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TExtLine& L = lines[i];
        if (!own(L)) {
            continue;
        }
        bool eligible = true;
        // A line waits while one of its ends rests on a crossing line that does not end on it in
        // turn. In other words, it ends against a through cut not yet made.
        for (size_t m = 0; m < lines.size() && eligible; ++m) {
            if (m != i && crossing(lines[m]) && EndTouches(L, lines[m]) &&
                !EndTouches(lines[m], L)) {
                eligible = false;
            }
        }
        // With a breaking size set, a parallel line on a different coordinate closer than that
        // size also blocks the line. For example, at size 31 the lines at x 100 and 130 are 30
        // apart, so neither qualifies.
        for (size_t n = 0; n < lines.size() && eligible && departable > 0; ++n) {
            if (own(lines[n]) && across(lines[n]) != across(L) &&
                std::llabs(int64_t{across(L)} - across(lines[n])) < departable) {
                eligible = false;
            }
        }
        if (!eligible) {
            continue;
        }
        if (best) {
            const TExtLine& B = lines[*best];
            if (length(L) < length(B) ||
                (length(L) == length(B) &&
                 (across(L) > across(B) || (across(L) == across(B) && along(L) >= along(B))))) {
                continue;
            }
        }
        best = i;
    }
    return best;
}

std::vector<TExtLine> ReferenceSequence(std::vector<TExtLine> lines, int32_t departable) {
    std::vector<TExtLine> sequence;
    const auto touchesSequence = [&](TPoint p) {
        for (const TExtLine& s : sequence) {
            if (TMergeLine::CutLineTouchPoint(s.pt1, s.pt2, p)) {
                return true;
            }
        }
        return false;
    };
    while (!lines.empty()) {
        const auto v = ReferenceCandidate(lines, true, departable);
        const auto h = ReferenceCandidate(lines, false, departable);
        // When neither orientation has an eligible line, the loop stops and the leftovers are
        // appended unchanged at the end.
        if (!v && !h) {
            break;
        }
        size_t c;
        if (!v || !h) {
            c = v ? *v : *h;
        } else if (EndTouches(lines[*v], lines[*h])) {
            c = *h;
        } else if (EndTouches(lines[*h], lines[*v])) {
            c = *v;
        } else {
            // Otherwise the vertical wins if its second end touches a cut already made. Failing
            // that, the horizontal wins if its second end does. Failing that, the vertical wins
            // only if its first end touches and the horizontal's does not, so with nothing cut yet
            // the horizontal goes first.
            const int cV = touchesSequence(lines[*v].pt1) ? 1 : 0;
            if (touchesSequence(lines[*v].pt2)) {
                c = *v;
            } else {
                const int cH = touchesSequence(lines[*h].pt1) ? 1 : 0;
                c = touchesSequence(lines[*h].pt2) ? *h : (cV > cH ? *v : *h);
            }
        }
        const TExtLine C = lines[c];
        sequence.push_back(C);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(c));
        std::vector<TExtLine> queued;
        // The loop walks backwards so that erasing does not shift lines not yet visited. New
        // pieces are queued rather than appended at once, so they are not checked against C again.
        for (size_t k = lines.size(); k-- > 0;) {
            const TExtLine M = lines[k];
            if (SegmentsParallel(C.pt1, C.pt2, M.pt1, M.pt2)) {
                continue;
            }
            const auto I = LineIntersection(C.pt1, C.pt2, M.pt1, M.pt2);
            // LineIntersection works on infinite lines, so both range checks keep the split to
            // where the segments really meet. For example, a cut at y 200 splits (400,0)-(400,500)
            // into (400,0)-(400,200) and (400,200)-(400,500).
            if (I && CoordinateBetween(*I, C.pt1, C.pt2) && CoordinateBetween(*I, M.pt1, M.pt2)) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
                // A zero-length part is skipped. A line that merely ends on C is therefore
                // re-added whole, but at the end of the list.
                if (M.pt1 != *I) {
                    queued.push_back({M.pt1, *I, 0});
                }
                if (*I != M.pt2) {
                    queued.push_back({*I, M.pt2, 0});
                }
            }
        }
        lines.insert(lines.end(), queued.begin(), queued.end());
    }
    sequence.insert(sequence.end(), lines.begin(), lines.end());
    return sequence;
}

// Pieces scattered over a 2000 x 1500 sheet: a grid of cells, each holding a piece of its own
// random size and place, so cuts meet in T-junctions, crosses, near misses and pinwheels.
std::vector<T2DStock> ScatteredPieces(std::mt19937& random, int32_t blade) {
    std::vector<T2DStock> pieces;
    // The grid has 8 by 6 cells, and about a quarter of them stay empty. The offset (at most
    // 60000) plus the shrink (at most 90000) keep every piece inside its cell before the blade is
    // added.
    const int32_t cell = 250000;
    for (int32_t x = 0; x + cell <= 2000000; x += cell) {
        for (int32_t y = 0; y + cell <= 1500000; y += cell) {
            if (random() % 4 == 0) {
                continue;
            }
            // Steps of 10 mm, so that gaps of exactly the breaking size occur.
            const auto step = [&](uint32_t n) {
                return static_cast<int32_t>(random() % n) * 10000;
            };
            const int32_t dx = random() % 2 ? 0 : step(7);
            const int32_t dy = random() % 2 ? 0 : step(7);
            const int32_t cx = cell - dx - (random() % 2 ? 0 : step(10));
            const int32_t cy = cell - dy - (random() % 2 ? 0 : step(10));
            pieces.push_back(Piece("P", x + dx, y + dy, cx + blade, cy + blade));
        }
    }
    return pieces;
}

TEST_F(OutputTest, MergeAndSequenceFollowTheRulesAsWritten) {
    std::mt19937 random(99);
    // Four blade and breaking-size combinations share one random stream, so each combination sees
    // its own 25 layouts.
    for (const int32_t blade : {0, 4000}) {
        for (const int32_t departable : {0, 30000}) {
            options.BLADE_WIDTH = blade;
            options.DEPARTABLE_SIZE = departable;
            for (int round = 0; round < 25; ++round) {
                result.RemoveAll();
                result.AddToResult(
                    Layout(2000000 + blade, 1500000 + blade, ScatteredPieces(random, blade)));
                // The frame is set to the sheet without the blade, and the input lines are copied
                // before Merge. The reference therefore merges exactly the edges the engine
                // received.
                engine.RemoveAll();
                engine.SetMaxX(2000000);
                engine.SetMaxY(1500000);
                for (const T2DStock& piece : result[0].used_parts) {
                    CutSequence(piece, engine, 0, {0, 0});
                }
                const std::vector<TExtLine> input = engine.InputLines();
                engine.Merge();
                const std::vector<TExtLine> merged = ReferenceMerge(input, 2000000, 1500000);
                // The comparison is exact, so order and direction must match as well as
                // coordinates.
                ASSERT_EQ(engine.Lines(), merged) << "blade " << blade << " round " << round;
                engine.GenCutSeqence();
                ASSERT_EQ(engine.Lines(), ReferenceSequence(merged, departable))
                    << "blade " << blade << " breaking size " << departable << " round " << round;
            }
        }
    }
}

} // namespace
} // namespace kerfline
