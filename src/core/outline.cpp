/*
 * Builds, normalises and transforms profile outlines made of line and arc segments. AddLine and
 * AddArc both append through AddPoint. FixIt takes an outline read from a drawing and makes every
 * arc run through increasing angles. It then measures the bounding box including arc extremes,
 * moves the box corner to the origin, flips Y and stores the box size in p_cx and p_cy. MirrorX,
 * Mirror and Rotate90 reflect or turn segments inside that box, so they rely on p_cx and p_cy
 * being set, and each reduces arc angles again through Angle0to2Pi.
 */
#include "core/outline.h"

#include "core/captions.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace kerfline {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

int64_t Rounded(double value) {
    return static_cast<int64_t>(RoundHalfEven(value));
}

// Integer point of the arc at `angle`, rounded half-even (a coordinate of 2.5 gives 2). FixIt uses
// it for arc ends only; the extremes come exactly from centre and radius.
std::pair<int64_t, int64_t> ArcPoint(const TExtPoint& arc, double angle) {
    return {arc.CirPoint.x + Rounded(arc.Radius * std::cos(angle)),
            arc.CirPoint.y + Rounded(arc.Radius * std::sin(angle))};
}

// Starts empty, so that points beyond the coordinate limit still widen it and are then refused.
struct Box {
    int64_t min_x = std::numeric_limits<int64_t>::max();
    int64_t min_y = std::numeric_limits<int64_t>::max();
    int64_t max_x = std::numeric_limits<int64_t>::min();
    int64_t max_y = std::numeric_limits<int64_t>::min();

    // The first call sets all four bounds, because each min starts at the largest value and each
    // max at the smallest.
    void Include(int64_t x, int64_t y) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
};

// Both a box size and each moved coordinate must pass this before being narrowed to int32.
bool Outside(int64_t value) {
    return value > kOutlineCoordinateLimit || value < -kOutlineCoordinateLimit;
}

} // namespace

void TExtPolyline::AddPoint(TLineType m_linetype, TPoint m_LineOffset1, TPoint m_LineOffset2,
                            TPoint m_cirpoint, int32_t m_Radius, double m_angle1, double m_angle2,
                            bool m_conterclockwise, std::string_view m_DXF_layer) {
    // Fields the chosen kind does not use keep their initial values, so equal segments compare
    // equal under the defaulted operator==.
    TExtPoint segment = init_extpoint();
    segment.linetype = m_linetype;
    if (m_linetype == ltLine) {
        segment.LineOffset1 = m_LineOffset1;
        segment.LineOffset2 = m_LineOffset2;
    } else {
        segment.CirPoint = m_cirpoint;
        segment.Radius = m_Radius;
        segment.Angle1 = m_angle1;
        segment.Angle2 = m_angle2;
        segment.conterclockwise = m_conterclockwise;
    }
    segment.DXF_layer = std::string(m_DXF_layer);
    segments.push_back(std::move(segment));
}

void TExtPolyline::AddLine(TPoint m_from, TPoint m_to, std::string_view m_DXF_layer) {
    AddPoint(ltLine, m_from, m_to, {}, 0, 0.0, 0.0, false, m_DXF_layer);
}

void TExtPolyline::AddArc(TPoint m_cirpoint, int32_t m_Radius, double m_angle1, double m_angle2,
                          bool m_conterclockwise, std::string_view m_DXF_layer) {
    AddPoint(ltArc, {}, {}, m_cirpoint, m_Radius, m_angle1, m_angle2, m_conterclockwise,
             m_DXF_layer);
}

double TExtPolyline::Angle0to2Pi(double m_angle) {
    // trunc counts whole turns toward zero. A positive angle loses them: 5pi gives turns 2 and
    // then pi. A non-positive angle gains one turn more: -pi/2 gives turns 0 and then 3pi/2, and
    // -2pi gives turns -1 and then 2pi.
    const double turns = std::trunc(m_angle / kTwoPi);
    if (m_angle > 0.0) {
        return m_angle - kTwoPi * turns;
    }
    return m_angle + kTwoPi * (1.0 - turns);
}

// An angle of exactly 0 reduces to 2pi and so lands in quadrant 3, not 0.
int TExtPolyline::InArc0123(double m_angle) {
    const double b = Angle0to2Pi(m_angle);
    if (b >= 0.0 && b <= kPi / 2.0) {
        return 0;
    }
    if (b <= kPi) {
        return 1;
    }
    if (b <= 3.0 * kPi / 2.0) {
        return 2;
    }
    return 3;
}

// A reflection: x becomes p_cx - x, and an arc point at angle a moves to pi - a, since cos(pi - a)
// = -cos a and sin(pi - a) = sin a. The sense of travel reverses.
void TExtPolyline::MirrorX() {
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            segment.LineOffset1.x = p_cx - segment.LineOffset1.x;
            segment.LineOffset2.x = p_cx - segment.LineOffset2.x;
        } else {
            segment.CirPoint.x = p_cx - segment.CirPoint.x;
            segment.Angle1 = Angle0to2Pi(kPi - segment.Angle1);
            segment.Angle2 = Angle0to2Pi(kPi - segment.Angle2);
            segment.conterclockwise = !segment.conterclockwise;
        }
    }
}

// A half turn: both coordinates reflect through the box and angles advance by pi. A rotation keeps
// the sense of travel, so conterclockwise stays.
void TExtPolyline::Mirror() {
    const auto turn = [this](TPoint& point) {
        point.x = p_cx - point.x;
        point.y = p_cy - point.y;
    };
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            turn(segment.LineOffset1);
            turn(segment.LineOffset2);
        } else {
            turn(segment.CirPoint);
            segment.Angle1 = Angle0to2Pi(segment.Angle1 + kPi);
            segment.Angle2 = Angle0to2Pi(segment.Angle2 + kPi);
        }
    }
}

// p_cx and p_cy swap first so that the closing MirrorX reflects across the new width. Swapping the
// axes sends a to pi/2 - a and reverses the sense; MirrorX reverses it back and gives pi/2 + a.
void TExtPolyline::Rotate90() {
    std::swap(p_cx, p_cy);
    const auto swap_axes = [](TPoint& point) { std::swap(point.x, point.y); };
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            swap_axes(segment.LineOffset1);
            swap_axes(segment.LineOffset2);
        } else {
            swap_axes(segment.CirPoint);
            segment.Angle1 = Angle0to2Pi(kPi / 2.0 - segment.Angle1);
            segment.Angle2 = Angle0to2Pi(kPi / 2.0 - segment.Angle2);
            segment.conterclockwise = !segment.conterclockwise;
        }
    }
    MirrorX();
}

// With three or more segments this is the mean of every segment's two ends. Sums run in int64 and
// the division truncates: x ends summing to 20 over 6 ends give 3.
TPoint TExtPolyline::GetCenter() const {
    if (segments.size() <= 2) {
        return {p_cx / 2, p_cy / 2};
    }
    int64_t sum_x = 0;
    int64_t sum_y = 0;
    for (const TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            sum_x += int64_t{segment.LineOffset1.x} + segment.LineOffset2.x;
            sum_y += int64_t{segment.LineOffset1.y} + segment.LineOffset2.y;
        } else {
            sum_x += 2 * int64_t{segment.CirPoint.x} +
                     Rounded(segment.Radius * std::cos(segment.Angle1)) +
                     Rounded(segment.Radius * std::cos(segment.Angle2));
            sum_y += 2 * int64_t{segment.CirPoint.y} +
                     Rounded(segment.Radius * std::sin(segment.Angle1)) +
                     Rounded(segment.Radius * std::sin(segment.Angle2));
        }
    }
    const auto ends = 2 * static_cast<int64_t>(segments.size());
    return {static_cast<int32_t>(sum_x / ends), static_cast<int32_t>(sum_y / ends)};
}

// The message is looked up once and returned from all three failure points.
std::string TExtPolyline::FixIt() {
    const std::string outside_message = Captions().Text(
        "MSG_DXF_ERROR_OUTSIDE", "DXF polyline dimension must be less than 999.999");

    if (segments.empty()) {
        p_cx = 0;
        p_cy = 0;
        return {};
    }
    Box box;
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            box.Include(segment.LineOffset1.x, segment.LineOffset1.y);
            box.Include(segment.LineOffset2.x, segment.LineOffset2.y);
            continue;
        }
        // A clockwise arc is the same curve as a counterclockwise one with its ends swapped, so
        // afterwards every arc runs through increasing angles.
        if (!segment.conterclockwise) {
            segment.conterclockwise = true;
            std::swap(segment.Angle1, segment.Angle2);
        }
        const auto [start_x, start_y] = ArcPoint(segment, segment.Angle1);
        const auto [end_x, end_y] = ArcPoint(segment, segment.Angle2);
        box.Include(start_x, start_y);
        box.Include(end_x, end_y);
        // Start and end in one quadrant with the end before the start: the arc runs almost all
        // the way round and passes every extreme point.
        const bool wrap = InArc0123(segment.Angle1) == InArc0123(segment.Angle2) &&
                          segment.Angle2 < segment.Angle1;
        // wrap is decided first, while Angle2 is still unlifted. Lifting Angle2 by a full turn
        // makes Angle1..Angle2 increasing even across angle 0, and equal angles become a full
        // circle. For example, 7pi/4..pi/4 becomes 7pi/4..9pi/4, and the extreme at theta 0 is
        // then found as theta + 2pi.
        if (segment.Angle2 <= segment.Angle1) {
            segment.Angle2 += kTwoPi;
        }
        const int64_t cx = segment.CirPoint.x;
        const int64_t cy = segment.CirPoint.y;
        const int64_t r = segment.Radius;
        const std::pair<int64_t, int64_t> extremes[4] = {
            {cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            const double theta = quadrant * kPi / 2.0;
            const bool passed =
                wrap || (segment.Angle1 <= theta && theta <= segment.Angle2) ||
                (segment.Angle1 <= theta + kTwoPi && theta + kTwoPi <= segment.Angle2);
            if (passed) {
                box.Include(extremes[quadrant].first, extremes[quadrant].second);
            }
        }
        // Angle1 is reduced later, by the Y flip.
        segment.Angle2 = Angle0to2Pi(segment.Angle2);
    }

    const int64_t width = box.max_x - box.min_x;
    const int64_t height = box.max_y - box.min_y;
    // A box beyond the coordinate range cannot be held in fixed point at all.
    if (Outside(width) || Outside(height)) {
        return outside_message;
    }
    p_cx = static_cast<int32_t>(width);
    p_cy = static_cast<int32_t>(height);

    // Moving by the box minimum puts the box corner at (0, 0). Line ends then stay within the
    // checked box, but the centre of a short arc can lie far outside its box, so each value is
    // checked again.
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            const int64_t x1 = segment.LineOffset1.x - box.min_x;
            const int64_t y1 = segment.LineOffset1.y - box.min_y;
            const int64_t x2 = segment.LineOffset2.x - box.min_x;
            const int64_t y2 = segment.LineOffset2.y - box.min_y;
            if (Outside(x1) || Outside(y1) || Outside(x2) || Outside(y2)) {
                return outside_message;
            }
            segment.LineOffset1 = {static_cast<int32_t>(x1), static_cast<int32_t>(y1)};
            segment.LineOffset2 = {static_cast<int32_t>(x2), static_cast<int32_t>(y2)};
        } else {
            const int64_t x = segment.CirPoint.x - box.min_x;
            const int64_t y = segment.CirPoint.y - box.min_y;
            if (Outside(x) || Outside(y)) {
                return outside_message;
            }
            segment.CirPoint = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
        }
    }

    // y becomes p_cy - y to turn the drawing's Y-up frame into Y-down. An angle a becomes -a,
    // since sin(-a) = -sin a. The reflection reverses the sense, so every arc leaves FixIt with
    // conterclockwise false.
    for (TExtPoint& segment : segments) {
        if (segment.linetype == ltLine) {
            segment.LineOffset1.y = p_cy - segment.LineOffset1.y;
            segment.LineOffset2.y = p_cy - segment.LineOffset2.y;
        } else {
            segment.CirPoint.y = p_cy - segment.CirPoint.y;
            segment.Angle1 = Angle0to2Pi(-segment.Angle1);
            segment.Angle2 = Angle0to2Pi(-segment.Angle2);
            segment.conterclockwise = !segment.conterclockwise;
        }
    }
    return {};
}

} // namespace kerfline
