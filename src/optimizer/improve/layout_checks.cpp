/*
 * Checks a finished layout without relying on how it was built: every panel lies inside the sheet,
 * no two panels share area, and every gap a panel faces is either zero or at least the minimum
 * strip. Each check returns false at the first panel that fails, and the improvement stage's Valid
 * runs all three before a layout may replace the result.
 */
#include "optimizer/improve/layout_checks.h"

#include "engine/packet.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace kerfline {

// A panel with zero or negative width or height fails even if its rectangle lies inside; edges may
// lie exactly on the sheet border.
bool PanelsInsideSheet(const TPacket& layout) {
    return std::all_of(
        layout.used_parts.begin(), layout.used_parts.end(), [&](const T2DStock& panel) {
            const TRect r = panel.myrect();
            return panel.p_cx > 0 && panel.p_cy > 0 && r.left >= 0 && r.top >= 0 &&
                   int64_t{r.right} <= layout.p_cx && int64_t{r.bottom} <= layout.p_cy;
        });
}

bool PanelsApart(const TPacket& layout) {
    const auto& panels = layout.used_parts.items();
    std::vector<size_t> order(panels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return panels[a].p_offset.x < panels[b].p_offset.x; });
    // Sweep from the left: only panels that start before this one ends can meet it.
    for (size_t i = 0; i < order.size(); ++i) {
        const TRect a = panels[order[i]].myrect();
        for (size_t j = i + 1; j < order.size(); ++j) {
            const TRect b = panels[order[j]].myrect();
            // Panels are ordered by x offset, so the inner loop stops at the first one starting at
            // or past this panel's right edge.
            if (b.left >= a.right) {
                break;
            }
            // Both comparisons are strict, so panels that only share an edge pass.
            if (b.top < a.bottom && a.top < b.bottom) {
                return false;
            }
        }
    }
    return true;
}

bool StripsBreakable(const TPacket& layout, int32_t min_strip) {
    // A non-positive minimum allows any gap.
    if (min_strip <= 0) {
        return true;
    }
    const auto& panels = layout.used_parts.items();
    // With min_strip 30, a 10-wide gap fails while gaps of 0 or 30 pass.
    auto breakable = [&](int64_t gap) { return gap == 0 || gap >= min_strip; };
    for (const T2DStock& p : panels) {
        const TRect a = p.myrect();
        // The nearest obstacle on each side: a panel overlapping along the other axis, or the
        // sheet edge.
        int64_t left = a.left;
        int64_t right = int64_t{layout.p_cx} - a.right;
        int64_t up = a.top;
        int64_t down = int64_t{layout.p_cy} - a.bottom;
        for (const T2DStock& q : panels) {
            if (&q == &p) {
                continue;
            }
            const TRect b = q.myrect();
            // Only panels overlapping vertically can face this one on the left or right; the check
            // further down does the same horizontally for above and below.
            if (b.top < a.bottom && a.top < b.bottom) {
                if (b.right <= a.left) {
                    left = std::min<int64_t>(left, a.left - b.right);
                } else if (b.left >= a.right) {
                    right = std::min<int64_t>(right, b.left - a.right);
                }
            }
            if (b.left < a.right && a.left < b.right) {
                if (b.bottom <= a.top) {
                    up = std::min<int64_t>(up, a.top - b.bottom);
                } else if (b.top >= a.bottom) {
                    down = std::min<int64_t>(down, b.top - a.bottom);
                }
            }
        }
        if (!breakable(left) || !breakable(right) || !breakable(up) || !breakable(down)) {
            return false;
        }
    }
    return true;
}

} // namespace kerfline
