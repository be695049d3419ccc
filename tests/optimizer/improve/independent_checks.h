#pragma once

// Checks of packed rectangles written for the tests alone: they share no code with the engine or
// the improvement they check.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kerfline::test {

struct Box {
    int64_t left, top, right, bottom;
};

inline bool Inside(const std::vector<Box>& boxes, int64_t width, int64_t height) {
    return std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height &&
               b.left < b.right && b.top < b.bottom;
    });
}

// No two boxes share area; boxes that only touch are apart.
inline bool Apart(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                return false;
            }
        }
    }
    return true;
}

// Whether the boxes within the rectangle can be separated by cuts running from edge to edge of
// the piece being cut: some straight line crossing no box splits them in two groups, and each
// side can be cut the same way.
inline bool GuillotineCuttable(const std::vector<Box>& boxes, const Box& piece) {
    if (boxes.size() <= 1) {
        return true;
    }
    for (int vertical = 0; vertical < 2; ++vertical) {
        std::vector<int64_t> lines;
        for (const Box& b : boxes) {
            lines.push_back(vertical ? b.right : b.bottom);
        }
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        for (int64_t line : lines) {
            std::vector<Box> before;
            std::vector<Box> after;
            bool crossed = false;
            for (const Box& b : boxes) {
                const int64_t low = vertical ? b.left : b.top;
                const int64_t high = vertical ? b.right : b.bottom;
                if (high <= line) {
                    before.push_back(b);
                } else if (low >= line) {
                    after.push_back(b);
                } else {
                    crossed = true;
                    break;
                }
            }
            if (crossed || before.empty() || after.empty()) {
                continue;
            }
            Box first = piece;
            Box second = piece;
            (vertical ? first.right : first.bottom) = line;
            (vertical ? second.left : second.top) = line;
            return GuillotineCuttable(before, first) && GuillotineCuttable(after, second);
        }
    }
    return false;
}

// Every gap between a box and the nearest box or sheet edge it faces (along a line crossing
// both) is none or at least `min_strip`.
inline bool StripsOfAtLeast(const std::vector<Box>& boxes, int64_t width, int64_t height,
                            int64_t min_strip) {
    if (min_strip <= 0) {
        return true;
    }
    auto ok = [&](int64_t gap) { return gap == 0 || gap >= min_strip; };
    for (const Box& a : boxes) {
        int64_t gaps[4] = {a.left, width - a.right, a.top, height - a.bottom};
        for (const Box& b : boxes) {
            if (&a == &b) {
                continue;
            }
            const bool rows_meet = a.top < b.bottom && b.top < a.bottom;
            const bool columns_meet = a.left < b.right && b.left < a.right;
            if (rows_meet && b.right <= a.left) {
                gaps[0] = std::min(gaps[0], a.left - b.right);
            }
            if (rows_meet && b.left >= a.right) {
                gaps[1] = std::min(gaps[1], b.left - a.right);
            }
            if (columns_meet && b.bottom <= a.top) {
                gaps[2] = std::min(gaps[2], a.top - b.bottom);
            }
            if (columns_meet && b.top >= a.bottom) {
                gaps[3] = std::min(gaps[3], b.top - a.bottom);
            }
        }
        if (!ok(gaps[0]) || !ok(gaps[1]) || !ok(gaps[2]) || !ok(gaps[3])) {
            return false;
        }
    }
    return true;
}

} // namespace kerfline::test
