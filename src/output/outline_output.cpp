#include "output/outline_output.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/panel.h"
#include "core/profile_register.h"
#include "geometry/outline_offset.h"
#include "output/cut_lines/merge_line.h"
#include "output/cut_lines/sheet_clip.h"
#include "output/dxf/layout_dxf.h"
#include "output/format_text.h"

#include <cmath>
#include <numbers>

namespace kerfline {

namespace {

int64_t Rounded(double value) {
    return static_cast<int64_t>(RoundHalfEven(value));
}

// An outline angle as a DXF angle: negated for the Y-up frame, in degrees.
double DxfDegrees(double angle) {
    return TExtPolyline::Angle0to2Pi(-angle) * 180.0 / std::numbers::pi;
}

std::string Measure(int64_t value) {
    return MeasureConverter().IntToExtStr(static_cast<int32_t>(value));
}

// The angle an arc sweeps, in (0, 2 pi]: an arc ending where it starts is a full circle.
double ArcSweep(const TExtPoint& arc) {
    const double sweep = arc.conterclockwise ? TExtPolyline::Angle0to2Pi(arc.Angle2 - arc.Angle1)
                                             : TExtPolyline::Angle0to2Pi(arc.Angle1 - arc.Angle2);
    return sweep <= 1e-12 || sweep >= 2 * std::numbers::pi ? 2 * std::numbers::pi : sweep;
}

} // namespace

void DXFDraw(const TExtPolyline& outline, TPoint m_offset, TPoint /*m_sheet_offset*/,
             TDXFOut& pTDXFOut, std::string_view m_layer, std::string_view m_lab, bool b_showlabel,
             bool /*b_showLength*/, bool /*b_showXY*/) {
    const double ox = m_offset.x;
    const double oy = m_offset.y;
    pTDXFOut.SetLayer(m_layer);
    for (const TExtPoint& segment : outline) {
        if (segment.linetype == ltLine) {
            pTDXFOut.Line((ox + segment.LineOffset1.x) / 1000, (oy - segment.LineOffset1.y) / 1000,
                          0, (ox + segment.LineOffset2.x) / 1000,
                          (oy - segment.LineOffset2.y) / 1000, 0);
            continue;
        }
        const double d1 = DxfDegrees(segment.Angle1);
        const double d2 = DxfDegrees(segment.Angle2);
        const int64_t span =
            segment.conterclockwise ? Rounded(d1) - Rounded(d2) : Rounded(d2) - Rounded(d1);
        const double cx = ox + segment.CirPoint.x;
        const double cy = oy - segment.CirPoint.y;
        if (span == 0 || span == 360) {
            pTDXFOut.DCircle(cx, cy, 0, segment.Radius);
        } else if (segment.conterclockwise) {
            pTDXFOut.Arc(cx / 1000, cy / 1000, 0, segment.Radius / 1000.0, d2 + 0.001, d1 - 0.001);
        } else {
            pTDXFOut.Arc(cx / 1000, cy / 1000, 0, segment.Radius / 1000.0, d1 + 0.001, d2 - 0.001);
        }
    }
    if (b_showlabel) {
        const int64_t th = Rounded(CurrentJobOptions().DXF_FONT_SIZE);
        const int64_t n = CharacterCount(m_lab);
        const TPoint centre = outline.GetCenter();
        pTDXFOut.SetLayer(Captions().Text("DXF Layer Parts Label", "parts name"));
        // Both shifts are in thousandths, as the drawings have always had them.
        pTDXFOut.DText(static_cast<double>(m_offset.x + centre.x - n * th * 3 / 8) / 1000,
                       static_cast<double>(th / 2 + m_offset.y - centre.y) / 1000, 0,
                       CurrentJobOptions().DXF_FONT_SIZE, 0, m_lab);
    }
}

void GCodeDraw(const TExtPolyline& outline, int32_t m_YLength, TPoint m_offset,
               GCodeTarget& pGCodeFile, std::string_view /*m_lab*/, std::string_view /*m_depth*/,
               std::string_view /*m_heigth*/) {
    const int64_t ox = m_offset.x;
    const int64_t oy = m_offset.y;
    const int64_t Y = m_YLength;
    for (const TExtPoint& segment : outline) {
        if (segment.linetype == ltLine) {
            pGCodeFile.cut_lines.AddLine({static_cast<int32_t>(ox + segment.LineOffset1.x),
                                          static_cast<int32_t>(Y - oy - segment.LineOffset1.y)},
                                         {static_cast<int32_t>(ox + segment.LineOffset2.x),
                                          static_cast<int32_t>(Y - oy - segment.LineOffset2.y)},
                                         0);
            continue;
        }
        const double r = segment.Radius;
        // In the machine frame (Y up) angles are negated and the sense turns round.
        const double cx = static_cast<double>(ox + segment.CirPoint.x);
        const double cy = static_cast<double>(Y - oy - segment.CirPoint.y);
        const bool machine_ccw = !segment.conterclockwise;
        const auto parts =
            ClipArcToSheet(cx, cy, r, -segment.Angle1, ArcSweep(segment), machine_ccw,
                           pGCodeFile.sheet_width, pGCodeFile.sheet_height);
        const double sweep = ArcSweep(segment);
        const bool whole = parts.size() == 1 && parts[0].start == -segment.Angle1 &&
                           parts[0].end == -segment.Angle1 + (machine_ccw ? sweep : -sweep);
        for (const ArcPart& part : parts) {
            // Ends of the whole arc as the outline gives them; a part's from its angles.
            const double start = whole ? -segment.Angle1 : part.start;
            const double end = whole ? -segment.Angle2 : part.end;
            const int64_t sx = Rounded(r * std::cos(-start) + segment.CirPoint.x);
            const int64_t sy = Rounded(r * std::sin(-start) + segment.CirPoint.y);
            const int64_t ex = Rounded(r * std::cos(-end) + segment.CirPoint.x);
            const int64_t ey = Rounded(r * std::sin(-end) + segment.CirPoint.y);
            CurvedCut cut;
            cut.moves.push_back("G0 X" + Measure(ox + sx) + "Y" + Measure(Y - oy - sy));
            // The outline frame has Y downwards, so its counter-clockwise arcs run clockwise here.
            cut.moves.push_back(std::string(segment.conterclockwise ? "G2" : "G3") + " X" +
                                Measure(ox + ex) + "Y" + Measure(Y - oy - ey) + "I" +
                                FormatReal(static_cast<double>(segment.CirPoint.x - sx) / 1000, 3) +
                                "J" +
                                FormatReal(static_cast<double>(sy - segment.CirPoint.y) / 1000, 3));
            cut.length = r * (whole ? sweep : std::fabs(end - start));
            pGCodeFile.curves.push_back(std::move(cut));
        }
    }
}

void DrawProfilePieceDXF(const T2DStock& piece, TPoint m_offset, TPoint m_sheet_offset,
                         TDXFOut& pTDXFOut, std::string_view m_layer, bool b_showlabel,
                         bool b_showlength, bool b_showXY) {
    const TTrapezium* profile = ProfileRegister().GetTrapezium(piece.p_lab);
    if (profile == nullptr) {
        return;
    }
    DXFDraw(profile->GetProfile(piece.p_profile_rm), m_offset, m_sheet_offset, pTDXFOut, m_layer,
            piece.p_lab, b_showlabel, b_showlength, b_showXY);
}

void DrawProfilePieceGCode(const T2DStock& piece, int32_t m_YLength, TPoint m_offset,
                           GCodeTarget& pGCodeFile, std::string_view m_depth,
                           std::string_view m_heigth) {
    const TTrapezium* profile = ProfileRegister().GetTrapezium(piece.p_lab);
    if (profile == nullptr) {
        return;
    }
    // The blade runs half its width outside the outline, as it does round every other piece.
    const int32_t blade = CurrentJobOptions().BLADE_WIDTH;
    GCodeDraw(OffsetOutline(profile->GetCutProfile(piece.p_profile_rm), blade / 2, blade % 2),
              m_YLength, m_offset, pGCodeFile, piece.p_lab, m_depth, m_heigth);
}

} // namespace kerfline
