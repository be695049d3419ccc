#include "engine/guillotine.h"

#include "engine/packet.h"

#include <algorithm>

namespace kerfline {

namespace {

void SortedDistinct(std::vector<int32_t>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

uint32_t IndexOf(const std::vector<int32_t>& values, int32_t value) {
    return static_cast<uint32_t>(std::lower_bound(values.begin(), values.end(), value) -
                                 values.begin());
}

void SetPoint(TPointunit& point, TPointStatus status, TRBStatus x_edge, TRBStatus y_edge) {
    point.m_point = status;
    point.m_xEdge = x_edge;
    point.m_yEdge = y_edge;
}

} // namespace

TGuillotine& ThreadGuillotine() {
    thread_local TGuillotine checker;
    return checker;
}

void TGuillotine::ReleaseScratch() {
    m_map = {};
    m_pending = {};
}

bool TGuillotine::bCanGuillotine(const TPacket& pPacket) {
    const TPanels& panels = pPacket.used_parts;

    m_xArray.assign({0, pPacket.p_cx});
    m_yArray.assign({0, pPacket.p_cy});
    for (const T2DStock& panel : panels) {
        const TRect rect = panel.myrect();
        m_xArray.push_back(rect.left);
        m_xArray.push_back(rect.right);
        m_yArray.push_back(rect.top);
        m_yArray.push_back(rect.bottom);
    }
    SortedDistinct(m_xArray);
    SortedDistinct(m_yArray);
    const size_t nx = m_xArray.size();
    const size_t ny = m_yArray.size();
    if (nx > kMaxGridPoints / ny) {
        return false;
    }

    m_map.assign(nx * ny, TPointunit{});
    auto at = [&](size_t r, size_t c) -> TPointunit& { return m_map[r * nx + c]; };

    // Later panels overwrite what earlier ones set. A vertical cut is stopped by a panel's top
    // edge and interior, a horizontal cut by its left edge and interior.
    for (const T2DStock& panel : panels) {
        const TRect rect = panel.myrect();
        const size_t cl = IndexOf(m_xArray, rect.left);
        const size_t cr = IndexOf(m_xArray, rect.right);
        const size_t rt = IndexOf(m_yArray, rect.top);
        const size_t rb = IndexOf(m_yArray, rect.bottom);

        SetPoint(at(rt, cl), tsEdg, tsPass, tsPass);
        at(rt, cr).m_point = tsEdg;
        at(rt, cr).m_yEdge = tsPass;
        at(rb, cl).m_point = tsEdg;
        at(rb, cl).m_xEdge = tsPass;
        at(rb, cr).m_point = tsEdg;

        for (size_t c = cl + 1; c < cr; ++c) {
            SetPoint(at(rt, c), tsEdg, tsPass, tsNever);
            at(rb, c).m_point = tsEdg;
            at(rb, c).m_xEdge = tsPass;
        }
        for (size_t r = rt + 1; r < rb; ++r) {
            SetPoint(at(r, cl), tsEdg, tsNever, tsPass);
            at(r, cr).m_point = tsEdg;
            at(r, cr).m_yEdge = tsPass;
        }
        for (size_t r = rt + 1; r < rb; ++r) {
            for (size_t c = cl + 1; c < cr; ++c) {
                SetPoint(at(r, c), tsInt, tsNever, tsNever);
            }
        }
    }

    // The sheet border is cut from the start.
    for (size_t c = 0; c < nx; ++c) {
        for (size_t r : {size_t{0}, ny - 1}) {
            at(r, c).m_point = tsCut;
            at(r, c).m_xEdge = tsDone;
        }
    }
    for (size_t r = 0; r < ny; ++r) {
        for (size_t c : {size_t{0}, nx - 1}) {
            at(r, c).m_point = tsCut;
            at(r, c).m_yEdge = tsDone;
        }
    }

    const bool cuttable = Propagate(nx, ny);
    if (m_map.capacity() > kKeptGridPoints || m_pending.capacity() > kKeptGridPoints) {
        ReleaseScratch();
    }
    return cuttable;
}

namespace {

// Cuts the stretch of a line from the cut point `from` towards `step` (+-1 along a row, +-width
// along a column, `steps` points at most) up to the next cut point, when nothing in between stops
// a line and the upper or left end of the stretch lets a line leave it in that direction. The
// points cut are passed to `cut`.
template <bool kVertical, typename Cut>
void CutStretch(TPointunit* map, size_t from, ptrdiff_t step, size_t steps, Cut&& cut) {
    auto way = [](TPointunit p) { return kVertical ? p.m_yEdge : p.m_xEdge; };
    size_t far = from;
    for (size_t n = 0; n < steps; ++n) {
        far = static_cast<size_t>(static_cast<ptrdiff_t>(far) + step);
        const TPointunit point = map[far];
        if (point.m_point == tsCut) {
            const TPointunit near_end = step > 0 ? map[from] : point;
            if (way(near_end) == tsNever) {
                return;
            }
            size_t at = from;
            for (size_t k = 0; k < n; ++k) {
                at = static_cast<size_t>(static_cast<ptrdiff_t>(at) + step);
                cut(at);
            }
            return;
        }
        if (point.m_point == tsInt || (point.m_point == tsEdg && way(point) == tsNever)) {
            return;
        }
    }
}

} // namespace

// Extends cut lines between cut points until nothing changes; true when every panel edge point
// ends up on a cut line.
//
// Along a line, the stretch between two neighbouring cut points is cut when the first of them
// lets a line leave it in that direction and nothing in between stops a line (a panel's inside,
// or its top or left edge across the line's way). Points only ever turn into cut points, so the
// lines cut in the end do not depend on the order in which stretches are cut: each point is
// looked at when it becomes a cut point, towards both neighbours on the lines through it (at
// first the border). A point cut by a line needs looking at only across that line. Once no edge
// point is left the answer is known.
bool TGuillotine::Propagate(size_t nx, size_t ny) {
    size_t uncut = static_cast<size_t>(
        std::count_if(m_map.begin(), m_map.end(), [](TPointunit p) { return p.m_point == tsEdg; }));
    if (uncut == 0) {
        return true;
    }

    m_pending.clear();
    auto look_at = [&](size_t index, uint32_t directions) {
        m_pending.push_back(static_cast<uint32_t>(index) << 2 | directions);
    };
    for (size_t c = 0; c < nx; ++c) {
        look_at(c, kAcross | kDown);
        look_at((ny - 1) * nx + c, kAcross | kDown);
    }
    for (size_t r = 1; r + 1 < ny; ++r) {
        look_at(r * nx, kAcross | kDown);
        look_at(r * nx + nx - 1, kAcross | kDown);
    }

    TPointunit* map = m_map.data();
    const ptrdiff_t width = static_cast<ptrdiff_t>(nx);
    auto cut_down = [&](size_t at) {
        TPointunit& point = map[at];
        uncut -= point.m_point == tsEdg;
        point.m_point = tsCut;
        point.m_yEdge = tsDone;
        look_at(at, kAcross);
    };
    auto cut_across = [&](size_t at) {
        TPointunit& point = map[at];
        uncut -= point.m_point == tsEdg;
        point.m_point = tsCut;
        point.m_xEdge = tsDone;
        look_at(at, kDown);
    };

    while (!m_pending.empty() && uncut > 0) {
        const uint32_t item = m_pending.back();
        m_pending.pop_back();
        const size_t index = item >> 2;
        const size_t r = index / nx;
        const size_t c = index % nx;
        if ((item & kDown) != 0 && c > 0 && c + 1 < nx) {
            CutStretch<true>(map, index, width, ny - 1 - r, cut_down);
            CutStretch<true>(map, index, -width, r, cut_down);
        }
        if ((item & kAcross) != 0 && r > 0 && r + 1 < ny) {
            CutStretch<false>(map, index, 1, nx - 1 - c, cut_across);
            CutStretch<false>(map, index, -1, c, cut_across);
        }
    }
    return uncut == 0;
}

} // namespace kerfline
