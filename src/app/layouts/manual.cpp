#include "app/layouts/manual.h"

#include "core/job_options.h"
#include "core/number_text.h"
#include "engine/packet.h"
#include "output/cut_lines/layout_cut_lines.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace kerfline {

namespace {

int32_t Rounded(double value) {
    return static_cast<int32_t>(RoundHalfEven(value));
}

int64_t Squared(int64_t value) {
    return value * value;
}

void CopySlotTexts(TPacket& target, const TPacket& source) {
    for (int i = 0; i < target.used_parts.Count() && i < source.used_parts.Count(); ++i) {
        target.used_parts[i].disp_SlotNO = source.used_parts[i].disp_SlotNO;
    }
}

} // namespace

int PickPiece(const TPacket& layout, int x, int y, double rate) {
    for (int i = 0; i < layout.used_parts.Count(); ++i) {
        const T2DStock& piece = layout.used_parts[i];
        if (!piece.LabelContainsOffcutPrefix() && piece.BeInMove(x, y, rate)) {
            return i;
        }
    }
    return -1;
}

TRect PieceScreenRect(const T2DStock& piece, double rate) {
    const double x = piece.p_offset.x;
    const double y = piece.p_offset.y;
    return {Rounded(rate * x), Rounded(rate * y), Rounded(rate * (piece.real_cx() + x)),
            Rounded(rate * (piece.real_cy() + y))};
}

TRect FocusRect(int x, int y, const TRect& shape, int off_x, int off_y, bool turned) {
    const int w = shape.Width();
    const int h = shape.Height();
    if (turned) {
        return {x - off_y, y - off_x, x - off_y + h, y - off_x + w};
    }
    return {x - off_x, y - off_y, x - off_x + w, y - off_y + h};
}

bool AutoFillInRect(TPacket& layout, int tag, bool turned, const TRect& m_rect,
                    double real_disp_rate) {
    // Offcut pieces follow the parts, so the walk from the end takes all of them before it meets
    // the moved part.
    std::optional<T2DStock> moving;
    std::vector<T2DStock>& placed = layout.used_parts.items();
    for (int i = static_cast<int>(placed.size()) - 1; i >= 0; --i) {
        T2DStock& piece = placed[static_cast<size_t>(i)];
        if (IsZeroOffcut(piece) || IsOffcutPiece(piece)) {
            placed.erase(placed.begin() + i);
            continue;
        }
        if (i == tag) {
            layout.numbers.MinusNumberAt(piece);
            layout.ForgetCounts();
            // Moved, not copied: the part keeps its rack slot text.
            moving = std::move(piece);
            placed.erase(placed.begin() + i);
            break;
        }
    }
    layout.GenAllAvailableRects();
    if (!moving) {
        return false;
    }
    if (turned) {
        moving->reverse();
    }
    const int64_t pw = moving->p_cx;
    const int64_t ph = moving->p_cy;

    const int32_t blade = CurrentJobOptions().BLADE_WIDTH;
    const int64_t d_left = Rounded(m_rect.left * real_disp_rate);
    const int64_t d_top = Rounded(m_rect.top * real_disp_rate);
    const int64_t d_right = int64_t{Rounded(m_rect.right * real_disp_rate)} + blade;
    const int64_t d_bottom = int64_t{Rounded(m_rect.bottom * real_disp_rate)} + blade;

    int64_t best = Squared(layout.p_cx) + Squared(layout.p_cy);
    std::optional<TPoint> chosen;
    for (const T2DStock& free : layout.available_rects) {
        if (free.p_cx < pw || free.p_cy < ph) {
            continue;
        }
        const int64_t fx = free.p_offset.x;
        const int64_t fy = free.p_offset.y;
        const int64_t fr = fx + free.p_cx;
        const int64_t fb = fy + free.p_cy;
        const struct {
            int64_t distance;
            int64_t x;
            int64_t y;
        } corners[] = {
            {Squared(d_left - fx) + Squared(d_top - fy), fx, fy},
            {Squared(d_right - fr) + Squared(d_top - fy), fr - pw, fy},
            {Squared(d_left - fx) + Squared(d_bottom - fb), fx, fb - ph},
            {Squared(d_right - fr) + Squared(d_bottom - fb), fr - pw, fb - ph},
        };
        for (const auto& corner : corners) {
            if (corner.distance < best) {
                best = corner.distance;
                chosen = TPoint{static_cast<int32_t>(corner.x), static_cast<int32_t>(corner.y)};
            }
        }
    }
    if (!chosen) {
        if (turned) {
            moving->reverse();
        }
        layout.AddPanel(*moving);
        layout.used_parts.items().back().disp_SlotNO = moving->disp_SlotNO;
        return false;
    }
    moving->p_offset = *chosen;
    layout.AddPanel(*moving);
    layout.used_parts.items().back().disp_SlotNO = moving->disp_SlotNO;
    return true;
}

TPacket ExactLayoutCopy(const TPacket& layout) {
    TPacket copy(layout);
    CopySlotTexts(copy, layout);
    copy.disp_SlotNO = layout.disp_SlotNO;
    return copy;
}

void RestoreLayout(TPacket& layout, const TPacket& saved) {
    layout.Copy(saved);
    CopySlotTexts(layout, saved);
}

} // namespace kerfline
