#include "optimizer/improve/lower_bound.h"

#include <algorithm>

namespace kerfline::improve {

namespace {

using Wide = __int128;

// Threshold values tried per axis; any subset of them gives a valid bound.
constexpr size_t kMostThresholds = 48;

struct Box {
    int32_t w;
    int32_t h;
    bool turn;
    int64_t count;
    Wide area;
};

// Whether the test holds for the box however it may lie.
template <typename Test> bool EveryWay(const Box& box, Test test) {
    return test(box.w, box.h) && (!box.turn || test(box.h, box.w));
}

Wide CeilDiv(Wide a, Wide b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

// Distinct values at most `most`, with 0, thinned out evenly when there are too many.
std::vector<int64_t> Thresholds(std::vector<int64_t> values, int64_t most) {
    values.push_back(0);
    std::erase_if(values, [&](int64_t v) { return v > most; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() <= kMostThresholds) {
        return values;
    }
    std::vector<int64_t> thinned;
    for (size_t i = 0; i < kMostThresholds; ++i) {
        thinned.push_back(values[i * (values.size() - 1) / (kMostThresholds - 1)]);
    }
    return thinned;
}

// Pieces longer than half the sheet across can only be stacked: a one-dimensional bound on the
// heights they need at least, however they lie.
Wide StackBound(const std::vector<Box>& boxes, int64_t across, int64_t along, bool by_width) {
    std::vector<std::pair<int64_t, int64_t>> heights; // least height, count
    for (const Box& box : boxes) {
        if (!EveryWay(box, [&](int64_t w, int64_t h) { return 2 * (by_width ? w : h) > across; })) {
            continue;
        }
        int64_t least = by_width ? box.h : box.w;
        if (box.turn) {
            least = std::min<int64_t>(least, by_width ? box.w : box.h);
        }
        heights.emplace_back(least, box.count);
    }
    if (heights.empty()) {
        return 0;
    }
    std::vector<int64_t> values;
    for (const auto& [h, count] : heights) {
        values.push_back(h);
    }
    Wide best = 0;
    for (int64_t alpha : Thresholds(values, along / 2)) {
        Wide n1 = 0;
        Wide n2 = 0;
        Wide sum2 = 0;
        Wide sum3 = 0;
        for (const auto& [h, count] : heights) {
            if (h > along - alpha) {
                n1 += count;
            } else if (2 * h > along) {
                n2 += count;
                sum2 += Wide{h} * count;
            } else if (h >= alpha) {
                sum3 += Wide{h} * count;
            }
        }
        const Wide room = n2 * along - sum2;
        best = std::max(best, n1 + n2 + CeilDiv(sum3 - room, along));
    }
    return best;
}

// A dual feasible function on one axis: sizes that fit together in the sheet keep their sum at
// most 1 after it, so the products of two such functions over the pieces of a sheet sum to at
// most 1 as well.
struct Scale {
    enum class Kind { kLarge, kSteps } kind;
    int64_t parameter; // the small-size limit, or the number of steps
};

long double Apply(const Scale& scale, int64_t size, int64_t capacity) {
    if (scale.kind == Scale::Kind::kLarge) {
        // Sizes above capacity - e count whole, sizes below e nothing.
        const int64_t e = scale.parameter;
        if (size > capacity - e) {
            return 1.0L;
        }
        if (size < e) {
            return 0.0L;
        }
        return static_cast<long double>(size) / capacity;
    }
    // Sizes rounded down to k-ths of the sheet, exact multiples of 1/(k+1) kept.
    const int64_t k = scale.parameter;
    const Wide scaled = Wide{k + 1} * size;
    if (scaled % capacity == 0) {
        return static_cast<long double>(size) / capacity;
    }
    return static_cast<long double>(scaled / capacity) / k;
}

std::vector<Scale> Scales(const std::vector<int64_t>& sizes, int64_t capacity) {
    std::vector<Scale> scales;
    for (int64_t e : Thresholds(sizes, capacity / 2)) {
        scales.push_back({Scale::Kind::kLarge, e});
    }
    for (int64_t k = 1; k <= 8; ++k) {
        scales.push_back({Scale::Kind::kSteps, k});
    }
    return scales;
}

// The best bound the products of two scales give.
Wide ScaledAreaBound(const std::vector<Box>& boxes, const std::vector<int64_t>& xs,
                     const std::vector<int64_t>& ys, int64_t width, int64_t height) {
    const std::vector<Scale> across = Scales(xs, width);
    const std::vector<Scale> along = Scales(ys, height);
    Wide best = 0;
    std::vector<long double> fx(boxes.size() * 2);
    for (const Scale& f : across) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            fx[2 * i] = Apply(f, boxes[i].w, width);
            fx[2 * i + 1] = Apply(f, boxes[i].h, width);
        }
        for (const Scale& g : along) {
            long double sum = 0.0L;
            for (size_t i = 0; i < boxes.size(); ++i) {
                long double value = fx[2 * i] * Apply(g, boxes[i].h, height);
                if (boxes[i].turn) {
                    value = std::min(value, fx[2 * i + 1] * Apply(g, boxes[i].w, height));
                }
                sum += value * static_cast<long double>(boxes[i].count);
            }
            // Rounding may only make the bound weaker.
            const long double sheets = sum * (1.0L - 1e-12L) - 1e-9L;
            best = std::max(best, static_cast<Wide>(sheets) + (sheets > 0 ? 1 : 0));
        }
    }
    return best;
}

} // namespace

int64_t SheetsLowerBound(const std::vector<PieceKind>& kinds, int32_t width, int32_t height) {
    std::vector<Box> boxes;
    Wide total = 0;
    std::vector<int64_t> xs;
    std::vector<int64_t> ys;
    for (const PieceKind& kind : kinds) {
        if (kind.required <= 0) {
            continue;
        }
        const Box box{kind.w, kind.h, kind.can_turn && kind.w != kind.h, kind.required,
                      Wide{kind.Area()}};
        boxes.push_back(box);
        total += box.area * box.count;
        xs.push_back(kind.w);
        ys.push_back(kind.h);
        if (box.turn) {
            xs.push_back(kind.h);
            ys.push_back(kind.w);
        }
    }
    const Wide sheet = Wide{width} * height;
    if (boxes.empty() || sheet <= 0) {
        return 0;
    }
    Wide best = CeilDiv(total, sheet);

    // Pieces larger than half the sheet both ways never share a sheet; pieces larger than
    // (width - p) x (height - q) leave no room for a piece of at least p x q beside them.
    for (int64_t p : Thresholds(xs, width / 2)) {
        for (int64_t q : Thresholds(ys, height / 2)) {
            Wide alone = 0;
            Wide big = 0;
            Wide big_area = 0;
            Wide rest_area = 0;
            for (const Box& box : boxes) {
                if (EveryWay(box, [&](int64_t w, int64_t h) {
                        return w > width - p && h > height - q;
                    })) {
                    alone += box.count;
                } else if (EveryWay(box, [&](int64_t w, int64_t h) {
                               return 2 * w > width && 2 * h > height;
                           })) {
                    big += box.count;
                    big_area += box.area * box.count;
                } else if (EveryWay(box, [&](int64_t w, int64_t h) { return w >= p && h >= q; })) {
                    rest_area += box.area * box.count;
                }
            }
            const Wide room = big * sheet - big_area;
            best = std::max(best, alone + big + CeilDiv(rest_area - room, sheet));
        }
    }
    best = std::max(best, ScaledAreaBound(boxes, xs, ys, width, height));
    best = std::max(best, StackBound(boxes, width, height, true));
    best = std::max(best, StackBound(boxes, height, width, false));
    return static_cast<int64_t>(best);
}

} // namespace kerfline::improve
