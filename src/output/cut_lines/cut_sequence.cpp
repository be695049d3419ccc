#include "core/job_options.h"
#include "output/cut_lines/cut_touch.h"
#include "output/cut_lines/merge_line.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace kerfline {

namespace {

bool IsVertical(const TExtLine& line) {
    return line.pt1.x == line.pt2.x;
}

bool IsHorizontal(const TExtLine& line) {
    return line.pt1.y == line.pt2.y;
}

int64_t VerticalLength(const TExtLine& l) {
    return std::llabs(int64_t{l.pt1.y} - l.pt2.y);
}

int64_t HorizontalLength(const TExtLine& l) {
    return std::llabs(int64_t{l.pt1.x} - l.pt2.x);
}

// The lines still to be ordered, in list order (removed lines leave a gap, new pieces go to the
// end), with what makes a line ineligible kept up to date as lines come and go: how many crossing
// lines it ends against while they run through, and where the parallel lines lie.
class OpenCuts {
public:
    OpenCuts(const std::vector<TExtLine>& lines, int32_t half, int32_t departable)
        : half_(half), departable_(departable) {
        for (const TExtLine& line : lines) {
            Add(line);
        }
    }

    size_t Size() const { return lines_.size(); }
    bool Alive(size_t i) const { return alive_[i]; }
    const TExtLine& operator[](size_t i) const { return lines_[i]; }
    bool Empty() const { return count_ == 0; }

    void Add(const TExtLine& line) {
        const size_t j = lines_.size();
        lines_.push_back(line);
        alive_.push_back(true);
        blocked_v_.push_back(0);
        blocked_h_.push_back(0);
        ++count_;
        for (size_t i = 0; i < j; ++i) {
            if (alive_[i]) {
                Count(i, j, +1);
                Count(j, i, +1);
            }
        }
        Positions(line, +1);
    }

    void Remove(size_t j) {
        alive_[j] = false;
        --count_;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (alive_[i]) {
                Count(i, j, -1);
            }
        }
        Positions(lines_[j], -1);
    }

    // A vertical line that may be cut now: it ends against no horizontal line running through,
    // and no other vertical cut lies closer than the breaking size.
    bool EligibleVertical(size_t i) const {
        return blocked_v_[i] == 0 && !TooClose(vertical_at_, lines_[i].pt1.x);
    }
    bool EligibleHorizontal(size_t i) const {
        return blocked_h_[i] == 0 && !TooClose(horizontal_at_, lines_[i].pt1.y);
    }

    // An end of `a` lies in the blade band of `b`.
    bool EndTouches(const TExtLine& a, const TExtLine& b) const {
        return TouchesBand(b.pt1, b.pt2, a.pt1, half_) || TouchesBand(b.pt1, b.pt2, a.pt2, half_);
    }

    // Drops the gaps left by removed lines once they outnumber the lines left; the order stays.
    void Compact() {
        if (lines_.size() - count_ <= count_) {
            return;
        }
        size_t to = 0;
        for (size_t from = 0; from < lines_.size(); ++from) {
            if (alive_[from]) {
                lines_[to] = lines_[from];
                blocked_v_[to] = blocked_v_[from];
                blocked_h_[to] = blocked_h_[from];
                alive_[to] = true;
                ++to;
            }
        }
        lines_.resize(to);
        alive_.resize(to);
        blocked_v_.resize(to);
        blocked_h_.resize(to);
    }

    std::vector<TExtLine> Remaining() const {
        std::vector<TExtLine> rest;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (alive_[i]) {
                rest.push_back(lines_[i]);
            }
        }
        return rest;
    }

private:
    // Line `m` blocks line `l` when l ends against m and m runs through (no end of m touches l);
    // horizontal lines block vertical candidates, vertical lines horizontal ones.
    void Count(size_t l, size_t m, int delta) {
        const TExtLine& L = lines_[l];
        const TExtLine& M = lines_[m];
        if (FarApart(L, M) || !EndTouches(L, M) || EndTouches(M, L)) {
            return;
        }
        if (IsHorizontal(M)) {
            blocked_v_[l] += delta;
        }
        if (IsVertical(M)) {
            blocked_h_[l] += delta;
        }
    }

    // Lines whose boxes, widened by half a blade, do not meet cannot touch either way.
    bool FarApart(const TExtLine& a, const TExtLine& b) const {
        const int64_t h = half_;
        return int64_t{std::max(a.pt1.x, a.pt2.x)} + h < int64_t{std::min(b.pt1.x, b.pt2.x)} - h ||
               int64_t{std::max(b.pt1.x, b.pt2.x)} + h < int64_t{std::min(a.pt1.x, a.pt2.x)} - h ||
               int64_t{std::max(a.pt1.y, a.pt2.y)} + h < int64_t{std::min(b.pt1.y, b.pt2.y)} - h ||
               int64_t{std::max(b.pt1.y, b.pt2.y)} + h < int64_t{std::min(a.pt1.y, a.pt2.y)} - h;
    }

    void Positions(const TExtLine& line, int delta) {
        if (departable_ <= 0) {
            return;
        }
        if (IsVertical(line)) {
            Update(vertical_at_, line.pt1.x, delta);
        }
        if (IsHorizontal(line)) {
            Update(horizontal_at_, line.pt1.y, delta);
        }
    }

    static void Update(std::multiset<int64_t>& at, int64_t position, int delta) {
        if (delta > 0) {
            at.insert(position);
        } else {
            at.erase(at.find(position));
        }
    }

    // Another parallel line at a different position less than the breaking size away.
    bool TooClose(const std::multiset<int64_t>& at, int64_t position) const {
        if (departable_ <= 0) {
            return false;
        }
        const auto below = at.lower_bound(position);
        if (below != at.begin() && position - *std::prev(below) < departable_) {
            return true;
        }
        const auto above = at.upper_bound(position);
        return above != at.end() && *above - position < departable_;
    }

    int32_t half_;
    int32_t departable_;
    std::vector<TExtLine> lines_;
    std::vector<char> alive_;
    std::vector<int> blocked_v_;
    std::vector<int> blocked_h_;
    size_t count_ = 0;
    std::multiset<int64_t> vertical_at_;
    std::multiset<int64_t> horizontal_at_;
};

// The longest eligible line of one direction; then the smaller position across, then along; the
// first in the list on a full tie.
template <bool kVertical> std::optional<size_t> BestCandidate(const OpenCuts& open) {
    std::optional<size_t> best;
    for (size_t i = 0; i < open.Size(); ++i) {
        if (!open.Alive(i)) {
            continue;
        }
        const TExtLine& L = open[i];
        if (kVertical ? !IsVertical(L) : !IsHorizontal(L)) {
            continue;
        }
        if (kVertical ? !open.EligibleVertical(i) : !open.EligibleHorizontal(i)) {
            continue;
        }
        if (best) {
            const TExtLine& B = open[*best];
            const int64_t lengthL = kVertical ? VerticalLength(L) : HorizontalLength(L);
            const int64_t lengthB = kVertical ? VerticalLength(B) : HorizontalLength(B);
            const int32_t acrossL = kVertical ? L.pt1.x : L.pt1.y;
            const int32_t acrossB = kVertical ? B.pt1.x : B.pt1.y;
            const int32_t alongL = kVertical ? L.pt1.y : L.pt1.x;
            const int32_t alongB = kVertical ? B.pt1.y : B.pt1.x;
            const bool better = lengthL > lengthB ||
                                (lengthL == lengthB &&
                                 (acrossL < acrossB || (acrossL == acrossB && alongL < alongB)));
            if (!better) {
                continue;
            }
        }
        best = i;
    }
    return best;
}

// Where `C` crosses `M`, both ends included; nothing for parallel lines. Lines along the axes
// (nearly all of them) are answered directly, with the same result as the general test.
std::optional<TPoint> Crossing(const TExtLine& C, const TExtLine& M) {
    const bool cV = IsVertical(C) && !IsHorizontal(C);
    const bool cH = IsHorizontal(C) && !IsVertical(C);
    const bool mV = IsVertical(M) && !IsHorizontal(M);
    const bool mH = IsHorizontal(M) && !IsVertical(M);
    if ((cV || cH) && (mV || mH)) {
        if (cV == mV) {
            return std::nullopt;
        }
        const TExtLine& vertical = cV ? C : M;
        const TExtLine& horizontal = cV ? M : C;
        const TPoint I{vertical.pt1.x, horizontal.pt1.y};
        if (!CoordinateBetween(I, C.pt1, C.pt2) || !CoordinateBetween(I, M.pt1, M.pt2)) {
            return std::nullopt;
        }
        return I;
    }
    if (SegmentsParallel(C.pt1, C.pt2, M.pt1, M.pt2)) {
        return std::nullopt;
    }
    const auto I = LineIntersection(C.pt1, C.pt2, M.pt1, M.pt2);
    // A slanted line holds the crossing only within both of its ranges: a steep one can pass the
    // test along X with a rounded crossing beyond its end, and would be split off a piece that
    // lies outside it (and is then cut twice).
    const auto within = [&](const TExtLine& line) {
        return CoordinateBetween(*I, line.pt1, line.pt2) &&
               std::min(line.pt1.y, line.pt2.y) <= I->y && I->y <= std::max(line.pt1.y, line.pt2.y);
    };
    if (!I || !within(C) || !within(M)) {
        return std::nullopt;
    }
    return I;
}

bool PointTouchesAny(TPoint point, const std::vector<TExtLine>& lines, int32_t half) {
    for (const TExtLine& line : lines) {
        if (TouchesBand(line.pt1, line.pt2, point, half)) {
            return true;
        }
    }
    return false;
}

} // namespace

void TMergeLine::GenCutSeqence() {
    const JobOptions& options = CurrentJobOptions();
    const int32_t half = options.BLADE_WIDTH / 2;
    OpenCuts open(dst_list, half, options.DEPARTABLE_SIZE);
    std::vector<TExtLine> sequence;
    std::vector<TExtLine> pieces;
    while (!open.Empty()) {
        open.Compact();
        const auto v = BestCandidate<true>(open);
        const auto h = BestCandidate<false>(open);
        if (!v && !h) {
            break;
        }
        size_t chosen;
        if (!h) {
            chosen = *v;
        } else if (!v) {
            chosen = *h;
        } else {
            const TExtLine& V = open[*v];
            const TExtLine& H = open[*h];
            if (open.EndTouches(V, H)) {
                chosen = *h;
            } else if (open.EndTouches(H, V)) {
                chosen = *v;
            } else {
                // Prefer the cut that continues from the cuts already made.
                const int cV = PointTouchesAny(V.pt1, sequence, half) ? 1 : 0;
                if (PointTouchesAny(V.pt2, sequence, half)) {
                    chosen = *v;
                } else {
                    const int cH = PointTouchesAny(H.pt1, sequence, half) ? 1 : 0;
                    if (PointTouchesAny(H.pt2, sequence, half)) {
                        chosen = *h;
                    } else {
                        chosen = cV > cH ? *v : *h;
                    }
                }
            }
        }
        const TExtLine C = open[chosen];
        sequence.push_back(C);
        open.Remove(chosen);

        // The cut just made splits every line it crosses.
        pieces.clear();
        for (size_t k = open.Size(); k-- > 0;) {
            if (!open.Alive(k)) {
                continue;
            }
            const TExtLine M = open[k];
            const auto I = Crossing(C, M);
            if (!I) {
                continue;
            }
            open.Remove(k);
            if (M.pt1 != *I) {
                pieces.push_back({M.pt1, *I, 0});
            }
            if (*I != M.pt2) {
                pieces.push_back({*I, M.pt2, 0});
            }
        }
        for (const TExtLine& piece : pieces) {
            open.Add(piece);
        }
    }
    // Lines no rule could place (blocked, too close to a parallel cut, slanted) follow in order.
    const std::vector<TExtLine> rest = open.Remaining();
    sequence.insert(sequence.end(), rest.begin(), rest.end());
    dst_list = std::move(sequence);
}

} // namespace kerfline
