#pragma once

#include <vector>

namespace kerfline {

// A point of a tool path in the machine frame (fixed-point units, not rounded).
struct PathPoint {
    double x = 0;
    double y = 0;
};

// The parts of a polyline that lie on the sheet [0, width] x [0, height], each a polyline of its
// own, in the order the tool meets them. A polyline wholly on the sheet comes back unchanged.
std::vector<std::vector<PathPoint>> ClipPolylineToSheet(const std::vector<PathPoint>& points,
                                                        double width, double height);

// The parts of an arc round (cx, cy) of radius r that lie on the sheet, as (start, end) angles in
// the arc's own direction: from `start` through increasing angles when `counter_clockwise`,
// through decreasing angles otherwise, for `sweep` radians (0 < sweep <= 2 pi). An arc wholly on
// the sheet comes back as one part with its own angles.
struct ArcPart {
    double start = 0;
    double end = 0;
};
std::vector<ArcPart> ClipArcToSheet(double cx, double cy, double r, double start, double sweep,
                                    bool counter_clockwise, double width, double height);

} // namespace kerfline
