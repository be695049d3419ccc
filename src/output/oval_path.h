#pragma once

#include "output/cut_lines/sheet_clip.h"

#include <vector>

namespace kerfline {

// The path of a blade round an oval: the ellipse round (cx, cy) with half axes a and b (fixed-point
// units, machine frame, Y up) with every point moved `distance` outwards along its normal. It
// starts and ends at the leftmost point and runs over the top first; its chords stray at most
// `deviation` from the curve (the points are closer where the curve bends sharply), so the kerf
// never reaches into the oval by more than that.
std::vector<PathPoint> OvalBladePath(double cx, double cy, double a, double b, double distance,
                                     double deviation);

} // namespace kerfline
