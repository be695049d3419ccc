#pragma once

#include "core/geometry_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

class TDXFOut;

// One straight cut. The cut order is the order of the engine's list; `CutSeqNO` is always 0.
struct TExtLine {
    TPoint pt1;
    TPoint pt2;
    int32_t CutSeqNO = 0;

    friend bool operator==(const TExtLine&, const TExtLine&) = default;
};

// The cut-line engine: collects the edges of the pieces of one layout, each along the middle of its
// kerf, merges the edges that lie on the same line and overlap or touch (neighbouring pieces share
// a cut), drops the cuts along the sheet border and orders the rest so that a cut ending on
// another cut comes after it. Edges on different lines stay apart however close they are: moving
// one onto the other would move its kerf into a finished piece.
//
// Coordinates are fixed-point measures in the frame of the full sheet (trims included), with the
// sheet spanning [0, MaxX] x [0, MaxY]. The blade width and the breaking size are read from the
// current job options when the lines are ordered.
//
// Calling order: RemoveAll, SetMaxX/SetMaxY, AddLine..., Merge, GenCutSeqence, then read Lines()
// or write them with GenGCode.
class TMergeLine {
public:
    void AddLine(TPoint m_pt1, TPoint m_pt2, int32_t cutseqno = 0);
    // Discards the input lines; the result stays until the next Merge.
    void RemoveAll() { src_list.clear(); }

    int32_t MaxX() const { return p_max_X; }
    int32_t MaxY() const { return p_max_Y; }
    void SetMaxX(int32_t value) { p_max_X = value; }
    void SetMaxY(int32_t value) { p_max_Y = value; }

    // Five passes of merging and clipping; the result replaces the input lines. Edges along the
    // axes merge only on the same line; slanted edges within a unit of it (their ends are rounded).
    void Merge();
    // Reorders the result into the cut sequence.
    void GenCutSeqence();

    const std::vector<TExtLine>& InputLines() const { return src_list; }
    // The merged lines, or the cut sequence after GenCutSeqence.
    const std::vector<TExtLine>& Lines() const { return dst_list; }

    int GetCutCount() const { return static_cast<int>(dst_list.size()); }
    // Sum of the Euclidean lengths of the result lines, in fixed-point units, not rounded.
    double GetCutTotalLength() const;

    // Either end of segment 2 lies in the blade band of segment 1.
    static bool CutLineTouch(TPoint pt11, TPoint pt12, TPoint pt21, TPoint pt22);
    // `pt3` lies in the blade band (half a blade each side, not past the ends) of pt1-pt2.
    static bool CutLineTouchPoint(TPoint pt1, TPoint pt2, TPoint pt3);

    // Walks the result list from the tool's rest position (0, 0), driving each cut from its end
    // nearer to the previous tool position: G-code lines into `p_stringlist` (`cnc_or_dxf` true,
    // with plunge and retract moves when `z_axis`) or LINE entities into `dxf` (false).
    void GenGCode(bool cnc_or_dxf, std::vector<std::string>& p_stringlist, TDXFOut* dxf,
                  std::string_view m_depth, std::string_view m_heigth, bool z_axis) const;
    // One straight cut from (x1, y1) to (x2, y2), shortened by `i_GCode_N` at both ends when it is
    // axis-parallel.
    static void QuillonCutLine(bool cnc_or_dxf, std::vector<std::string>& p_stringlist,
                               TDXFOut* dxf, std::string_view s_safe, std::string_view s_drill,
                               int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               std::string_view s_z_speed, std::string_view s_xy_speed,
                               std::string_view s_dot_0000, int32_t i_GCode_N, bool z_axis);

private:
    std::vector<TExtLine> src_list;
    int32_t p_max_X = 0;
    int32_t p_max_Y = 0;
    std::vector<TExtLine> dst_list;
};

// The geometry the engine is built from, exposed for the tests and for other users of cut lines.

// A line as A*y + B*x + C = 0 through `p1` and `p2`: horizontal (A 1, B 0), vertical (A 0, B 1) or
// A 1 with the slope in B.
struct LineCoefficients {
    double A = 0;
    double B = 0;
    double C = 0;
};
LineCoefficients LineCoefficientsOf(TPoint p1, TPoint p2);

// Two nearly parallel segments less than `tolerance` + 1 apart that overlap or touch along their
// length, as one segment on their mean line; nothing when they do not merge.
std::optional<TExtLine> MergeSegments(const TExtLine& S, const TExtLine& T, int32_t tolerance);

// The part of P1-P2 on the sheet [0, maxX] x [0, maxY]: unchanged when both ends are on it, else
// cut back to the box (1, 1, maxX, maxY); nothing when no part of it is on the sheet. Clipping can
// reverse the direction of the segment.
std::optional<TExtLine> ClipSegmentToSheet(TPoint P1, TPoint P2, int32_t maxX, int32_t maxY);

// Same or opposite direction. A segment of zero length counts as parallel to everything.
bool SegmentsParallel(TPoint P, TPoint Q, TPoint R, TPoint S);
// The crossing of the two infinite lines, rounded; nothing for parallel or zero-length segments.
std::optional<TPoint> LineIntersection(TPoint P, TPoint Q, TPoint E1, TPoint E2);
// I lies within the range of A-B along Y (vertical A-B) or along X (any other).
bool CoordinateBetween(TPoint I, TPoint A, TPoint B);

// The program's one cut-line engine, used by the view, printing, reports and exports in turn on
// the user-interface thread.
TMergeLine& CutLineEngine();

} // namespace kerfline
