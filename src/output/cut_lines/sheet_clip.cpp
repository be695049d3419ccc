/*
 * Cuts tool paths down to the part that lies on the sheet [0, width] x [0, height]. Polylines are
 * clipped segment by segment with the Liang-Barsky parameters of ClipSegment. The on-sheet pieces
 * are strung into runs that break wherever the path leaves the sheet. Arcs are split at every
 * angle where their circle crosses the lines through the sheet's four edges, and each piece
 * between two such angles is kept or dropped by testing its midpoint.
 */
#include "output/cut_lines/sheet_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kerfline {

namespace {

bool OnSheet(PathPoint p, double width, double height) {
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

// The part of the segment a-b on the sheet, as parameters 0 <= t0 <= t1 <= 1 (Liang-Barsky);
// false when none of it is.
bool ClipSegment(PathPoint a, PathPoint b, double width, double height, double& t0, double& t1) {
    // Each edge narrows [t0, t1]. Where p is negative the segment enters across that edge, so t
    // raises t0; where it is positive the segment leaves, so t lowers t1. Example: a (-10, 5), b
    // (10, 5) on a 20 x 10 sheet. The left edge gives t0 = 0.5, and the right edge's t = 1.5
    // leaves t1 at 1, so the part kept runs from (0, 5) to (10, 5).
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x, width - a.x, a.y, height - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is wholly outside it when q is negative, and is
        // otherwise not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t0 <= t1;
}

PathPoint Along(PathPoint a, PathPoint b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace

std::vector<std::vector<PathPoint>> ClipPolylineToSheet(const std::vector<PathPoint>& points,
                                                        double width, double height) {
    std::vector<std::vector<PathPoint>> runs;
    if (std::all_of(points.begin(), points.end(),
                    [&](PathPoint p) { return OnSheet(p, width, height); })) {
        if (!points.empty()) {
            runs.push_back(points);
        }
        return runs;
    }
    std::vector<PathPoint> run;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        double t0;
        double t1;
        // A segment with nothing on the sheet, or one that only touches it at a single point (t0
        // equal to t1), ends the current run; a run of one point is never kept.
        if (!ClipSegment(points[i], points[i + 1], width, height, t0, t1) || t0 == t1) {
            if (run.size() > 1) {
                runs.push_back(std::move(run));
            }
            run.clear();
            continue;
        }
        // The segment enters from off the sheet (t0 above 0), or no run is open. A new run starts
        // at the entry point, and a run still open is flushed first.
        if (t0 > 0 || run.empty()) {
            if (run.size() > 1) {
                runs.push_back(std::move(run));
            }
            run.clear();
            run.push_back(Along(points[i], points[i + 1], t0));
        }
        run.push_back(Along(points[i], points[i + 1], t1));
        // The segment leaves the sheet before its end, so the run closes at the exit point.
        if (t1 < 1) {
            runs.push_back(std::move(run));
            run.clear();
        }
    }
    if (run.size() > 1) {
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<ArcPart> ClipArcToSheet(double cx, double cy, double r, double start, double sweep,
                                    bool counter_clockwise, double width, double height) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double direction = counter_clockwise ? 1.0 : -1.0;
    const auto angle_at = [&](double along) { return start + direction * along; };
    const auto point_at = [&](double along) {
        const double a = angle_at(along);
        return PathPoint{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    // Where the circle crosses the sheet's edges, as distances along the arc.
    std::vector<double> breaks{0.0, sweep};
    const auto add_crossings = [&](double offset, bool vertical_edge) {
        // cos(a) = offset / r for a vertical edge, sin(a) = offset / r for a horizontal one.
        const double ratio = offset / r;
        if (ratio < -1 || ratio > 1) {
            return;
        }
        const double base = vertical_edge ? std::acos(ratio) : std::asin(ratio);
        const double angles[] = {vertical_edge ? base : base,
                                 vertical_edge ? -base : std::numbers::pi - base};
        for (const double a : angles) {
            // The crossing angle is measured from `start` in the arc's own direction and brought
            // into [0, 2 pi). Only crossings strictly inside the sweep become breaks, since 0 and
            // sweep are in the list already.
            double along = std::fmod(direction * (a - start), kTwoPi);
            if (along < 0) {
                along += kTwoPi;
            }
            if (along > 0 && along < sweep) {
                breaks.push_back(along);
            }
        }
    };
    add_crossings(0 - cx, true);
    add_crossings(width - cx, true);
    add_crossings(0 - cy, false);
    add_crossings(height - cy, false);
    std::sort(breaks.begin(), breaks.end());
    // With no crossing inside the sweep, the arc is on the sheet or off it as a whole.
    if (breaks.size() == 2 && OnSheet(point_at(sweep / 2), width, height)) {
        return {{start, angle_at(sweep)}};
    }
    std::vector<std::pair<double, double>> kept;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double from = breaks[i];
        const double to = breaks[i + 1];
        // A tangent circle gives two equal crossings; the empty piece between them is skipped
        // here.
        if (to - from <= 1e-12 || !OnSheet(point_at((from + to) / 2), width, height)) {
            continue;
        }
        // Crossings are taken with the infinite lines of the edges, so some lie off the sheet with
        // kept pieces on both sides; those pieces are joined here.
        if (!kept.empty() && kept.back().second == from) {
            kept.back().second = to;
        } else {
            kept.emplace_back(from, to);
        }
    }
    // A full circle is one piece where its end meets its start.
    if (kept.size() > 1 && sweep >= kTwoPi && kept.front().first == 0 &&
        kept.back().second == sweep) {
        // The last piece is moved before the start. With kept [0, 1] and [5, 2 pi] the result is
        // [5 - 2 pi, 1], about [-1.28, 1], which angle_at turns into angles before `start`.
        kept.front().first = kept.back().first - sweep;
        kept.pop_back();
    }
    std::vector<ArcPart> parts;
    for (const auto& [from, to] : kept) {
        parts.push_back({angle_at(from), angle_at(to)});
    }
    return parts;
}

} // namespace kerfline
