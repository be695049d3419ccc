#pragma once

#include "core/geometry_types.h"

#include <algorithm>

namespace kerfline {

// Common part of two half-open rectangles; empty (IsEmpty) when they only touch or are apart.
inline TRect Intersection(const TRect& a, const TRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Both corners of `inner` lie in `outer`, its right and bottom edges counted as inside.
inline bool CornersInside(const TRect& inner, const TRect& outer) {
    auto holds = [&](int32_t x, int32_t y) {
        return outer.left <= x && x <= outer.right && outer.top <= y && y <= outer.bottom;
    };
    return holds(inner.left, inner.top) && holds(inner.right, inner.bottom);
}

inline double RectArea(const TRect& rect) {
    return static_cast<double>(rect.Width()) * rect.Height();
}

} // namespace kerfline
