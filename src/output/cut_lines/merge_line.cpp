#include "output/cut_lines/merge_line.h"

#include "core/job_options.h"
#include "core/number_text.h"
#include "output/cut_lines/cut_touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kerfline {

namespace {

constexpr int kMergePasses = 5;
// Slanted edges (profile sides) are stored with rounded ends, so the same cut reached from two
// neighbouring pieces can differ by a unit or two; edges along the axes are exact.
constexpr int32_t kSlantedSameCutTolerance = 1;

int32_t Rounded(double value) {
    return static_cast<int32_t>(RoundHalfEven(value));
}

bool InClosedRange(int32_t value, int32_t a, int32_t b) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

// Foot of the perpendicular from `p` on the line A*y + B*x + C = 0, rounded.
TPoint ProjectOntoLine(const LineCoefficients& line, TPoint p) {
    const double A = line.A;
    const double B = line.B;
    const double C = line.C;
    const double norm = A * A + B * B;
    const double x = (A * A * p.x - A * B * p.y - B * C) / norm;
    const double y = (B * B * p.y - A * B * p.x - A * C) / norm;
    return {Rounded(x), Rounded(y)};
}

double ParallelLineDistance(const LineCoefficients& l1, const LineCoefficients& l2) {
    const double d = std::fabs(l1.C - l2.C);
    if (l1.A == 0 || l1.B == 0) {
        return d;
    }
    return d / std::sqrt(l1.A * l1.A + l1.B * l1.B);
}

bool CoefficientsParallel(const LineCoefficients& l1, const LineCoefficients& l2) {
    return std::fabs((l1.A - l2.A) / (l1.A + l2.A + 0.0001)) < 0.01 &&
           std::fabs((l1.B - l2.B) / (l1.B + l2.B + 0.0001)) < 0.01;
}

// Pairs of lines along the axes that MergeSegments would turn down, told apart cheaply: across
// each other, too far apart, or not overlapping along their common direction. Everything else
// (slanted lines, points) goes through the full test.
bool CannotMerge(const TExtLine& S, const TExtLine& T, int32_t tolerance) {
    const auto horizontal = [](const TExtLine& l) { return l.pt1.y == l.pt2.y; };
    const auto vertical = [](const TExtLine& l) {
        return l.pt1.x == l.pt2.x && l.pt1.y != l.pt2.y;
    };
    const bool sH = horizontal(S) && S.pt1.x != S.pt2.x;
    const bool sV = vertical(S);
    const bool tH = horizontal(T) && T.pt1.x != T.pt2.x;
    const bool tV = vertical(T);
    if (!(sH || sV) || !(tH || tV)) {
        return false;
    }
    if (sH != tH) {
        return true;
    }
    const int64_t across =
        sH ? std::llabs(int64_t{S.pt1.y} - T.pt1.y) : std::llabs(int64_t{S.pt1.x} - T.pt1.x);
    if (!(static_cast<double>(across) < tolerance + 1.0)) {
        return true;
    }
    const int32_t s1 = sH ? S.pt1.x : S.pt1.y;
    const int32_t s2 = sH ? S.pt2.x : S.pt2.y;
    const int32_t t1 = sH ? T.pt1.x : T.pt1.y;
    const int32_t t2 = sH ? T.pt2.x : T.pt2.y;
    return std::max(t1, t2) < std::min(s1, s2) || std::min(t1, t2) > std::max(s1, s2);
}

bool OnSheetBorder(const TExtLine& line, int32_t maxX, int32_t maxY) {
    if (line.pt1.x == line.pt2.x && (line.pt1.x == 0 || line.pt1.x == maxX)) {
        return true;
    }
    return line.pt1.y == line.pt2.y && (line.pt1.y == 0 || line.pt1.y == maxY);
}

} // namespace

void TMergeLine::AddLine(TPoint m_pt1, TPoint m_pt2, int32_t cutseqno) {
    src_list.push_back({m_pt1, m_pt2, cutseqno});
}

double TMergeLine::GetCutTotalLength() const {
    double total = 0;
    for (const TExtLine& line : dst_list) {
        total += std::hypot(static_cast<double>(line.pt2.x) - line.pt1.x,
                            static_cast<double>(line.pt2.y) - line.pt1.y);
    }
    return total;
}

void TMergeLine::Merge() {
    // Every edge already runs along the middle of its kerf, so two edges are one cut only when
    // they lie on the same line: moving either would put its kerf into a finished piece.
    const auto tolerance = [](const TExtLine& S, const TExtLine& T) {
        const auto alongAxis = [](const TExtLine& l) {
            return l.pt1.x == l.pt2.x || l.pt1.y == l.pt2.y;
        };
        return alongAxis(S) && alongAxis(T) ? 0 : kSlantedSameCutTolerance;
    };
    for (int pass = 0; pass < kMergePasses; ++pass) {
        dst_list.clear();
        std::vector<bool> removed(src_list.size(), false);
        for (size_t i = 0; i < src_list.size(); ++i) {
            if (removed[i]) {
                continue;
            }
            TExtLine S = src_list[i];
            for (size_t j = i + 1; j < src_list.size(); ++j) {
                if (removed[j]) {
                    continue;
                }
                const int32_t same_cut = tolerance(S, src_list[j]);
                if (CannotMerge(S, src_list[j], same_cut)) {
                    continue;
                }
                if (const auto merged = MergeSegments(S, src_list[j], same_cut)) {
                    S = *merged;
                    removed[j] = true;
                }
            }
            const auto clipped = ClipSegmentToSheet(S.pt1, S.pt2, p_max_X, p_max_Y);
            if (clipped && !OnSheetBorder(*clipped, p_max_X, p_max_Y)) {
                dst_list.push_back({clipped->pt1, clipped->pt2, 0});
            }
        }
        src_list = dst_list;
    }
}

bool TMergeLine::CutLineTouchPoint(TPoint pt1, TPoint pt2, TPoint pt3) {
    return TouchesBand(pt1, pt2, pt3, CurrentJobOptions().BLADE_WIDTH / 2);
}

bool TMergeLine::CutLineTouch(TPoint pt11, TPoint pt12, TPoint pt21, TPoint pt22) {
    return CutLineTouchPoint(pt11, pt12, pt21) || CutLineTouchPoint(pt11, pt12, pt22);
}

LineCoefficients LineCoefficientsOf(TPoint p1, TPoint p2) {
    if (p1.y == p2.y) {
        return {1, 0, -static_cast<double>(p1.y)};
    }
    if (p1.x == p2.x) {
        return {0, 1, -static_cast<double>(p1.x)};
    }
    const double B = -(static_cast<double>(p1.y) - p2.y) / (static_cast<double>(p1.x) - p2.x);
    return {1, B, -static_cast<double>(p1.y) - p1.x * B};
}

std::optional<TExtLine> MergeSegments(const TExtLine& S, const TExtLine& T, int32_t tolerance) {
    if (tolerance < 0) {
        return std::nullopt;
    }
    const LineCoefficients l1 = LineCoefficientsOf(S.pt1, S.pt2);
    const LineCoefficients l2 = LineCoefficientsOf(T.pt1, T.pt2);
    if (!CoefficientsParallel(l1, l2)) {
        return std::nullopt;
    }
    if (!(ParallelLineDistance(l1, l2) < tolerance + 1.0)) {
        return std::nullopt;
    }
    const LineCoefficients mean{(l1.A + l2.A) / 2, (l1.B + l2.B) / 2, (l1.C + l2.C) / 2};
    const TPoint s1 = ProjectOntoLine(mean, S.pt1);
    const TPoint s2 = ProjectOntoLine(mean, S.pt2);
    const TPoint t1 = ProjectOntoLine(mean, T.pt1);
    const TPoint t2 = ProjectOntoLine(mean, T.pt2);

    // Compare along X, or along Y when S stands vertical on the mean line.
    const bool along_x = s1.x != s2.x;
    const auto coord = [along_x](TPoint p) { return along_x ? p.x : p.y; };
    TPoint o1 = s1;
    TPoint o2 = s2;
    if (coord(s2) < coord(s1)) {
        std::swap(o1, o2);
    }
    int32_t lo = coord(o1);
    int32_t hi = coord(o2);
    const int32_t c1 = coord(t1);
    const int32_t c2 = coord(t2);
    const bool overlap = (lo <= c1 && c1 <= hi) || (lo <= c2 && c2 <= hi) ||
                         (c1 <= lo && hi <= c2) || (c2 <= lo && hi <= c1);
    if (!overlap) {
        return std::nullopt;
    }
    if (hi <= c1) {
        o2 = t1;
        hi = c1;
    } else if (lo >= c1) {
        o1 = t1;
        lo = c1;
    }
    if (hi <= c2) {
        o2 = t2;
    } else if (lo >= c2) {
        o1 = t2;
    }
    return TExtLine{o1, o2, 0};
}

bool SegmentsParallel(TPoint P, TPoint Q, TPoint R, TPoint S) {
    const double ux = static_cast<double>(Q.x) - P.x;
    const double uy = static_cast<double>(Q.y) - P.y;
    const double vx = static_cast<double>(S.x) - R.x;
    const double vy = static_cast<double>(S.y) - R.y;
    const double lu = std::hypot(ux, uy);
    const double lv = std::hypot(vx, vy);
    if (lu == 0 || lv == 0) {
        return true;
    }
    const double ax = ux / lu;
    const double ay = uy / lu;
    const double bx = vx / lv;
    const double by = vy / lv;
    return (std::fabs(ax - bx) < 0.001 && std::fabs(ay - by) < 0.001) ||
           (std::fabs(ax + bx) < 0.001 && std::fabs(ay + by) < 0.001);
}

std::optional<TPoint> LineIntersection(TPoint P, TPoint Q, TPoint E1, TPoint E2) {
    if (P == Q || E1 == E2 || SegmentsParallel(P, Q, E1, E2)) {
        return std::nullopt;
    }
    // B*x + A*y = -C for both lines, solved by Cramer's rule.
    const LineCoefficients l1 = LineCoefficientsOf(P, Q);
    const LineCoefficients l2 = LineCoefficientsOf(E1, E2);
    const double det = l1.B * l2.A - l1.A * l2.B;
    if (det == 0) {
        return std::nullopt;
    }
    const double x = (-l1.C * l2.A + l2.C * l1.A) / det;
    const double y = (-l2.C * l1.B + l1.C * l2.B) / det;
    return TPoint{Rounded(x), Rounded(y)};
}

bool CoordinateBetween(TPoint I, TPoint A, TPoint B) {
    if (A.x == B.x) {
        return InClosedRange(I.y, A.y, B.y);
    }
    return InClosedRange(I.x, A.x, B.x);
}

std::optional<TExtLine> ClipSegmentToSheet(TPoint P1, TPoint P2, int32_t maxX, int32_t maxY) {
    const auto on_sheet = [&](TPoint p) {
        return 0 <= p.x && p.x <= maxX && 0 <= p.y && p.y <= maxY;
    };
    const auto in_box = [&](TPoint p) { return 1 <= p.x && p.x < maxX && 1 <= p.y && p.y < maxY; };
    // The edges of the clip box (1, 1, maxX, maxY) in the order top, right, bottom, left.
    const TPoint topLeft{1, 1};
    const TPoint topRight{maxX, 1};
    const TPoint bottomRight{maxX, maxY};
    const TPoint bottomLeft{1, maxY};
    const std::pair<TPoint, TPoint> edges[] = {{topLeft, topRight},
                                               {topRight, bottomRight},
                                               {bottomLeft, bottomRight},
                                               {topLeft, bottomLeft}};
    const auto crossing = [&](const std::pair<TPoint, TPoint>& edge) -> std::optional<TPoint> {
        const auto I = LineIntersection(P1, P2, edge.first, edge.second);
        if (I && CoordinateBetween(*I, P1, P2) && CoordinateBetween(*I, edge.first, edge.second)) {
            return I;
        }
        return std::nullopt;
    };

    const bool in1 = on_sheet(P1);
    const bool in2 = on_sheet(P2);
    if (in1 && in2) {
        return TExtLine{P1, P2, 0};
    }
    if (in1 || in2) {
        const TPoint stays = in1 ? P1 : P2;
        for (const auto& edge : edges) {
            const auto I = crossing(edge);
            if (I && *I != P1 && *I != P2) {
                return TExtLine{stays, *I, 0};
            }
        }
        // No crossing although one end is on the sheet: only a slanted line whose rounded crossing
        // misses the segment gets here. Keep it whole rather than lose a cut.
        if (in_box(P1) || in_box(P2)) {
            return TExtLine{P1, P2, 0};
        }
    }
    std::optional<TPoint> first;
    for (const auto& edge : edges) {
        const auto I = crossing(edge);
        if (!I) {
            continue;
        }
        if (!first) {
            first = I;
        } else if (*I != *first) {
            return TExtLine{*first, *I, 0};
        }
    }
    return std::nullopt;
}

TMergeLine& CutLineEngine() {
    static TMergeLine engine;
    return engine;
}

} // namespace kerfline
