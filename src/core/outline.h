#pragma once

#include "core/geometry_types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

enum TLineType : uint8_t { ltLine = 0, ltArc = 1 };

// One segment of a profile outline. A straight segment uses only the two line ends; an arc only
// the centre, radius, angles and sense. The fields a kind does not use keep their initial values.
//
// Outline frame: origin at the top-left of the bounding box, X to the right, Y downwards. A point
// of an arc at angle a is (centre.x + R cos a, centre.y + R sin a), so angles grow clockwise on
// screen. A `conterclockwise` arc runs from Angle1 through increasing angles to Angle2, otherwise
// through decreasing angles. In the Y-up frame of DXF and G-code output the sense reverses.
struct TExtPoint {
    TLineType linetype = ltLine;
    TPoint LineOffset1;
    TPoint LineOffset2;
    TPoint CirPoint;
    int32_t Radius = 0;
    double Angle1 = 0.0; // radians
    double Angle2 = 0.0; // radians
    bool conterclockwise = false;
    std::string DXF_layer = "0";

    friend bool operator==(const TExtPoint&, const TExtPoint&) = default;
};

// A segment as it starts before anything is set.
inline TExtPoint init_extpoint() {
    return TExtPoint{};
}

// A profile outline: an ordered list of straight and arc segments in fixed-point measures with
// the size of its bounding box. A value type: copies are deep.
class TExtPolyline {
public:
    int32_t p_cx = 0;
    int32_t p_cy = 0;
    std::vector<TExtPoint> segments;

    int32_t cx() const { return p_cx; }
    int32_t cy() const { return p_cy; }
    void set_cx(int32_t value) { p_cx = value; }
    void set_cy(int32_t value) { p_cy = value; }

    int Count() const { return static_cast<int>(segments.size()); }
    bool IsEmpty() const { return segments.empty(); }
    const TExtPoint& operator[](int index) const { return segments[index]; }
    TExtPoint& operator[](int index) { return segments[index]; }
    auto begin() const { return segments.begin(); }
    auto end() const { return segments.end(); }

    // Appends a new segment: for ltLine the two ends, for ltArc centre, radius, angles and sense;
    // the layer in both cases.
    void AddPoint(TLineType m_linetype, TPoint m_LineOffset1, TPoint m_LineOffset2,
                  TPoint m_cirpoint, int32_t m_Radius, double m_angle1, double m_angle2,
                  bool m_conterclockwise, std::string_view m_DXF_layer = "0");
    void AddLine(TPoint m_from, TPoint m_to, std::string_view m_DXF_layer = "0");
    void AddArc(TPoint m_cirpoint, int32_t m_Radius, double m_angle1, double m_angle2,
                bool m_conterclockwise, std::string_view m_DXF_layer = "0");

    // Replaces segments and box size by those of another outline.
    void Copy(const TExtPolyline& p_extpolyline) { *this = p_extpolyline; }
    // Discards all segments (the box size stays until set again).
    void RemoveAll() { segments.clear(); }

    // Mirror across the vertical centre line; cx and cy unchanged.
    void MirrorX();
    // Half turn within the box.
    void Mirror();
    // Quarter turn: (x, y) -> (new cx - y, x), angles + pi/2, sense unchanged; cx and cy swap.
    void Rotate90();

    // a reduced into [0, 2pi) for a > 0 and into (0, 2pi] for a <= 0: 0 gives 2pi, 2pi gives 0.
    static double Angle0to2Pi(double m_angle);
    // Quadrant 0..3 of the reduced angle; the lower quadrant wins on a boundary.
    static int InArc0123(double m_angle);

    // Mean of the segment ends (arc ends from the angles); the box centre for two segments or
    // fewer.
    TPoint GetCenter() const;

    // Normalizes an outline read from a drawing (Y upwards, any origin) into the outline frame and
    // sets cx, cy. Returns an empty text on success, else the message; a failed outline is left
    // partly moved and must not be used.
    std::string FixIt();

    friend bool operator==(const TExtPolyline&, const TExtPolyline&) = default;
};

// Largest coordinate an outline may hold after normalization.
inline constexpr int64_t kOutlineCoordinateLimit = 999999999;

} // namespace kerfline
