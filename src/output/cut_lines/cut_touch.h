#pragma once

#include "core/geometry_types.h"

#include <cstdint>
#include <utility>

namespace kerfline {

// `point` lies within `half` of the segment across it and within its ends along it (the segment
// counts as vertical when its ends share X, else its band is taken across Y).
inline bool TouchesBand(TPoint pt1, TPoint pt2, TPoint point, int32_t half) {
    TPoint first = pt1;
    TPoint second = pt2;
    if (first.x > second.x || first.y > second.y) {
        std::swap(first, second);
    }
    const int64_t X = point.x;
    const int64_t Y = point.y;
    if (first.x == second.x) {
        return int64_t{first.x} - half <= X && X <= int64_t{first.x} + half && first.y <= Y &&
               Y <= second.y;
    }
    return first.x <= X && X <= second.x && int64_t{first.y} - half <= Y &&
           Y <= int64_t{second.y} + half;
}

} // namespace kerfline
