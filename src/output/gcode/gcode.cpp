/*
 * Turns a layout's placed pieces into machine cut programs and cut drawings. LayoutMachineCuts
 * sends each piece that is not a zero offcut through GCodeDraw. Rectangles become four edge lines
 * in the shared TMergeLine engine, circles and ovals become CurvedCut move lists clipped to the
 * sheet, and profiles go to DrawProfilePieceGCode. BuildLayoutGCode merges and orders the engine's
 * lines, then writes the curved cuts first and the straight ones after. BuildLayoutCutDXF reads
 * the engine as that program left it, so ExportLayoutsGCode builds each layout's drawing right
 * after its program and stops at the first file it cannot write.
 */
#include "output/gcode/gcode.h"

#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "files/atomic_file.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "output/cut_lines/sheet_clip.h"
#include "output/format_text.h"
#include "output/layout_block.h"
#include "output/outline_output.h"
#include "output/oval_path.h"

#include <cmath>
#include <numbers>

namespace kerfline {

namespace {

// The full-circle angle; DrawCircle compares a clip result with exactly 0 and kTwoPi to tell an
// untouched circle from a clipped one.
constexpr double kTwoPi = 2 * std::numbers::pi;
// How far (fixed-point units) a chord of an oval's path may stray from the curve.
constexpr double kOvalDeviation = 1.0;

// Puts a real coordinate back on the integer grid through RoundHalfEven, so arc end points
// computed with cos and sin land on whole units.
int64_t Rounded(double value) {
    return static_cast<int64_t>(RoundHalfEven(value));
}

// Narrows to 32 bits, then formats the value in the job's external measure; every coordinate of
// the circle moves and straight cuts is printed this way.
std::string Measure(int64_t value) {
    return MeasureConverter().IntToExtStr(static_cast<int32_t>(value));
}

// Squared distance in 64 bits, so int32 coordinates cannot overflow; only comparisons need it, so
// no root is taken: (3,4) to (0,0) gives 25.
int64_t SquaredDistance(TPoint a, TPoint b) {
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

// Sums the straight segments between consecutive points; an empty or one-point run gives 0.
double ChordLength(const std::vector<PathPoint>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return length;
}

// A full counter-clockwise circle starting and ending at its rightmost point (R, cy), radius r;
// where it reaches off the sheet, the arcs that lie on it.
void DrawCircle(int64_t R, int64_t cy, int64_t r, GCodeTarget& target) {
    // The centre lies one radius left of the rightmost point: R=5000, r=2000 gives cx=3000.
    const int64_t cx = R - r;
    const auto parts =
        ClipArcToSheet(static_cast<double>(cx), static_cast<double>(cy), static_cast<double>(r), 0,
                       kTwoPi, true, target.sheet_width, target.sheet_height);
    // An unclipped circle is one G3 from the rightmost point back to itself, with the centre
    // offset I-r J0 and length 2πr.
    if (parts.size() == 1 && parts[0].start == 0 && parts[0].end == kTwoPi) {
        const std::string centreY = Measure(cy);
        target.curves.push_back({{"G0 X" + Measure(R) + "Y" + centreY,
                                  "G3 X" + Measure(R) + "Y" + centreY + "I-" + Measure(r) + "J0"},
                                 kTwoPi * static_cast<double>(r)});
        return;
    }
    // Each clipped arc gets its own rapid move and counter-clockwise G3, with end points from the
    // part's angles and I/J as the centre minus the start; for cx=3000, cy=1000, r=2000 and the
    // part 0..π/2 this gives start (5000,1000), end (3000,3000), I-2000 J0 and length about
    // 3141.6.
    for (const ArcPart& part : parts) {
        const int64_t sx = cx + Rounded(static_cast<double>(r) * std::cos(part.start));
        const int64_t sy = cy + Rounded(static_cast<double>(r) * std::sin(part.start));
        const int64_t ex = cx + Rounded(static_cast<double>(r) * std::cos(part.end));
        const int64_t ey = cy + Rounded(static_cast<double>(r) * std::sin(part.end));
        target.curves.push_back({{"G0 X" + Measure(sx) + "Y" + Measure(sy),
                                  "G3 X" + Measure(ex) + "Y" + Measure(ey) + "I" +
                                      Measure(cx - sx) + "J" + Measure(cy - sy)},
                                 static_cast<double>(r) * (part.end - part.start)});
    }
}

// The path round an oval whose real (cut) box is L..R x yB..yT, half a blade outside it. Its
// chords keep within a unit of the curve, so no kerf reaches into the oval or its neighbours.
void DrawEllipse(double L, double R, double yB, double yT, double half, GCodeTarget& target) {
    // Semi-axes of the real box; a zero, negative or NaN extent fails the test below and draws
    // nothing.
    const double a = (R - L) / 2;
    const double b = (yT - yB) / 2;
    if (!(a > 0) || !(b > 0)) {
        return;
    }
    // OvalBladePath gives the blade path from the oval's centre, semi-axes, half blade and the
    // allowed chord deviation.
    const std::vector<PathPoint> points =
        OvalBladePath((L + R) / 2, (yT + yB) / 2, a, b, half, kOvalDeviation);
    // Divides by 1000 and prints five decimals, the same scaling the DXF lines use.
    const auto move = [](const char* code, PathPoint p) {
        return std::string(code) + " X" + FormatReal(p.x / 1000, 5) + "Y" +
               FormatReal(p.y / 1000, 5);
    };
    // Each run that stays on the sheet becomes a separate cut with its own rapid move and length.
    for (const std::vector<PathPoint>& run :
         ClipPolylineToSheet(points, target.sheet_width, target.sheet_height)) {
        CurvedCut cut;
        cut.moves.push_back(move("G0", run.front()));
        // The whole oval repeats its start as its first cutting move, as it always has.
        for (size_t i = run.size() == points.size() ? 0 : 1; i < run.size(); ++i) {
            cut.moves.push_back(move("G1", run[i]));
        }
        // The length is measured along this run's chords only, so a clipped oval counts just its
        // on-sheet parts.
        cut.length = ChordLength(run);
        target.curves.push_back(std::move(cut));
    }
}

} // namespace

void TMergeLine::QuillonCutLine(bool cnc_or_dxf, std::vector<std::string>& p_stringlist,
                                TDXFOut* dxf, std::string_view s_safe, std::string_view s_drill,
                                int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                std::string_view s_z_speed, std::string_view s_xy_speed,
                                std::string_view s_dot_0000, int32_t i_GCode_N, bool z_axis) {
    // Shorten an axis-parallel cut at both ends.
    if (x1 == x2) {
        // The direction decides which end moves inward: y1=0, y2=10000 and i_GCode_N=500 give
        // 500..9500; a diagonal line is left as it is.
        if (y1 <= y2) {
            y1 += i_GCode_N;
            y2 -= i_GCode_N;
        } else {
            y1 -= i_GCode_N;
            y2 += i_GCode_N;
        }
    } else if (y1 == y2) {
        if (x1 <= x2) {
            x1 += i_GCode_N;
            x2 -= i_GCode_N;
        } else {
            x1 -= i_GCode_N;
            x2 += i_GCode_N;
        }
    }
    // In drawing mode the line goes to the DXF in units of 1/1000 and nothing is added to the
    // list.
    if (!cnc_or_dxf) {
        if (dxf != nullptr) {
            dxf->Line(x1 / 1000.0, y1 / 1000.0, 0, x2 / 1000.0, y2 / 1000.0, 0);
        }
        return;
    }
    // s_dot_0000 follows every printed value and s_safe, s_drill and the speed strings are put in
    // as given; the lift and plunge are written only with the Z axis.
    const std::string dot(s_dot_0000);
    if (z_axis) {
        p_stringlist.push_back("G0 Z" + std::string(s_safe) + dot);
    }
    p_stringlist.push_back("G0 X" + Measure(x1) + dot + "Y" + Measure(y1) + dot);
    if (z_axis) {
        p_stringlist.push_back(std::string(s_z_speed) + "G1 Z" + std::string(s_drill) + dot);
    }
    p_stringlist.push_back(std::string(s_xy_speed) + "G1 X" + Measure(x2) + dot + "Y" +
                           Measure(y2) + dot);
}

// Walks dst_list in its stored order with the tool starting at the origin, passing the height as
// the safe Z and the depth as the drill Z, with no shortening and no speed prefixes.
void TMergeLine::GenGCode(bool cnc_or_dxf, std::vector<std::string>& p_stringlist, TDXFOut* dxf,
                          std::string_view m_depth, std::string_view m_heigth, bool z_axis) const {
    TPoint tool{0, 0};
    for (const TExtLine& cut : dst_list) {
        // Drive each cut from the end nearer to where the tool is; a tie starts at pt2.
        TPoint from = cut.pt2;
        TPoint to = cut.pt1;
        // Example: with the tool at (0,0), a cut from pt1=(1000,0) to pt2=(5000,0) starts at pt1,
        // since 1000000 < 25000000.
        if (SquaredDistance(cut.pt1, tool) < SquaredDistance(cut.pt2, tool)) {
            from = cut.pt1;
            to = cut.pt2;
        }
        QuillonCutLine(cnc_or_dxf, p_stringlist, dxf, m_heigth, m_depth, from.x, from.y, to.x, to.y,
                       "", "", "", 0, z_axis);
        // The next cut's direction is chosen from where this one ended.
        tool = to;
    }
}

void GCodeDraw(const T2DStock& piece, int32_t m_YLength, TPoint m_offset, GCodeTarget& pGCodeFile,
               std::string_view m_depth, std::string_view m_heigth) {
    if (piece.p_shape == shAnyShape) {
        DrawProfilePieceGCode(piece, m_YLength,
                              {m_offset.x + piece.p_offset.x, m_offset.y + piece.p_offset.y},
                              pGCodeFile, m_depth, m_heigth);
        return;
    }
    // Integer half blade; the kerf box starts half a blade left of and above the piece's placed
    // corner.
    const int32_t half = CurrentJobOptions().BLADE_WIDTH / 2;
    const int32_t L = m_offset.x + piece.p_offset.x - half;
    const int32_t R = L + piece.p_cx;
    // Flips Y into the machine's Y-up frame: m_YLength=2000000, a placed top of 100000 and
    // half=2000 give yT=1902000, and with p_cy=504000, yB=1398000.
    const int32_t yT = m_YLength - (m_offset.y + piece.p_offset.y - half);
    const int32_t yB = yT - piece.p_cy;
    // A rectangle's edges go to the engine unordered; merging and sequencing happen later in the
    // caller.
    if (piece.p_shape == shRect) {
        TMergeLine& engine = pGCodeFile.cut_lines;
        engine.AddLine({L, yB}, {R, yB}, 0);
        engine.AddLine({R, yB}, {R, yT}, 0);
        engine.AddLine({L, yT}, {R, yT}, 0);
        engine.AddLine({L, yB}, {L, yT}, 0);
        return;
    }
    // Equal real sizes mean a circle; its centre and radius come from the kerf box, summed in 64
    // bits so the addition cannot overflow.
    if (piece.real_cx() == piece.real_cy()) {
        DrawCircle(R, (int64_t{yT} + yB) / 2, (int64_t{yT} - yB) / 2, pGCodeFile);
        return;
    }
    // The oval itself: its real box, without the kerf.
    const double left = int64_t{m_offset.x} + piece.p_offset.x;
    // Computed in 64 bits without the half blade, so the box passed on is the piece itself and
    // DrawEllipse adds the kerf.
    const double top = int64_t{m_YLength} - (int64_t{m_offset.y} + piece.p_offset.y);
    DrawEllipse(left, left + piece.real_cx(), top - piece.real_cy(), top,
                CurrentJobOptions().BLADE_WIDTH / 2.0, pGCodeFile);
}

void WriteCurvedCuts(const std::vector<CurvedCut>& curves, std::vector<std::string>& output,
                     bool z_axis, std::string_view depth, std::string_view height) {
    for (size_t i = 0; i < curves.size(); ++i) {
        const CurvedCut& cut = curves[i];
        // The tool may stand anywhere when the program starts: lift it before the first rapid
        // move; every cut ends lifted.
        if (z_axis && i == 0) {
            // Only the first cut needs a lift first, because each cut ends with its own retract.
            output.push_back("G0 Z" + std::string(height));
        }
        output.push_back(cut.moves.front());
        if (z_axis) {
            output.push_back("G1 Z " + std::string(depth));
        }
        // The cutting moves follow the plunge; the first entry, the rapid move, was already
        // written.
        output.insert(output.end(), cut.moves.begin() + 1, cut.moves.end());
        if (z_axis) {
            output.push_back("G0 Z " + std::string(height));
        }
    }
}

std::vector<CurvedCut> LayoutMachineCuts(const TPacket& layout, TMergeLine& engine) {
    const JobOptions& options = CurrentJobOptions();
    // The engine is cleared and resized for each layout, so nothing from an earlier layout or the
    // view's sequence remains.
    engine.RemoveAll();
    const int32_t Y = FullSheetHeight(layout);
    engine.SetMaxX(FullSheetWidth(layout));
    engine.SetMaxY(Y);
    std::vector<CurvedCut> curves;
    // The sheet width is read back from the engine after SetMaxX, so clipping and the engine use
    // the same bounds.
    GCodeTarget target{engine, curves, engine.MaxX(), Y};
    // Offcuts are cut free whether or not the layout view shows them: the program holds the cuts
    // the printed cut sequence shows.
    for (const T2DStock& piece : layout.used_parts) {
        if (!IsZeroOffcut(piece)) {
            // Edge trims are the offset, and the depth and height are blank because GCodeDraw does
            // not use them.
            GCodeDraw(piece, Y, {options.WIDTH_EDGE, options.LENGTH_EDGE}, target, "", "");
        }
    }
    return curves;
}

std::vector<std::string> BuildLayoutGCode(const OutputContext& context, std::string_view depth,
                                          std::string_view height, int index,
                                          std::string_view signal) {
    const OutputSettings& settings = context.settings;
    const TPacket& layout = LayoutAt(context.result, index);
    std::vector<std::string> output = settings.gcode_prefix;
    const std::vector<std::string> block = BuildLayoutBlock(context, index);
    // The signal is put in front of each block line to make it a comment; a blank signal leaves
    // the block out.
    if (!TrimBlanks(signal).empty()) {
        for (const std::string& line : block) {
            output.push_back(std::string(signal) + line);
        }
    }

    // BuildLayoutBlock above rebuilds this engine for the view, so the machine cuts must be laid
    // in after it.
    TMergeLine& engine = context.cut_lines;
    const std::vector<CurvedCut> curves = LayoutMachineCuts(layout, engine);
    // Merge and sequence before GenGCode, which writes dst_list in the order it holds.
    engine.Merge();
    engine.GenCutSeqence();
    WriteCurvedCuts(curves, output, settings.z_axis, depth, height);
    engine.GenGCode(true, output, nullptr, depth, height, settings.z_axis);
    // The final lift comes before the return home, so the move to X0Y0 is made with the tool
    // raised.
    if (settings.z_axis) {
        output.push_back("G0 Z" + std::string(height));
    }
    output.emplace_back("G0 X0Y0");
    output.insert(output.end(), settings.gcode_suffix.begin(), settings.gcode_suffix.end());
    return output;
}

ExportOutcome ExportLayoutGCode(const OutputContext& context, const std::string& base,
                                std::string_view depth, std::string_view height, int index,
                                std::string_view signal) {
    const std::vector<std::string> program =
        BuildLayoutGCode(context, depth, height, index, signal);
    const std::string name = LayoutFileName(base, index, ".gnc");
    // The lines are joined with CRLF and written atomically; on failure the file name is left
    // empty and the error is returned.
    if (std::string error = WriteFileAtomically(name, JoinLinesCrLf(program)); !error.empty()) {
        return {{}, std::move(error)};
    }
    return {name, {}};
}

TDXFOut BuildLayoutCutDXF(const OutputContext& context, int index) {
    const TPacket& layout = LayoutAt(context.result, index);
    const double th = CurrentJobOptions().DXF_FONT_SIZE;
    const double W = FullSheetWidth(layout) / 1000.0;
    const double Y = FullSheetHeight(layout) / 1000.0;
    TDXFOut out(0, 0, 0, 0, 0, 0, W, Y + 100 * th, th, 3);
    out.Header();
    out.SetLayer("CNC");
    // In drawing mode GenGCode sends every line to the DXF, so this list stays empty.
    std::vector<std::string> unused;
    context.cut_lines.GenGCode(false, unused, &out, context.settings.drill_depth,
                               context.settings.safety_height, context.settings.z_axis);
    out.Trailer();
    return out;
}

ExportOutcome ExportLayoutCutDXF(const OutputContext& context, const std::string& base,
                                 std::string_view /*depth*/, std::string_view /*height*/,
                                 int index) {
    const TDXFOut drawing = BuildLayoutCutDXF(context, index);
    // Base "job" and index 0 give "job_CNC_1.dxf".
    const std::string name = base + "_CNC_" + std::to_string(index + 1) + ".dxf";
    if (std::string error = drawing.SaveToFile(name); !error.empty()) {
        return {{}, std::move(error)};
    }
    return {name, {}};
}

ExportAllOutcome ExportLayoutsGCode(const OutputContext& context, const std::string& base,
                                    bool with_cut_dxf) {
    ExportAllOutcome outcome;
    // With no layouts nothing is written.
    if (context.result.empty()) {
        outcome.error = LayoutListEmptyMessage();
        return outcome;
    }
    const OutputSettings& settings = context.settings;
    for (int i = 0; i < context.result.Count(); ++i) {
        ExportOutcome program =
            ExportLayoutGCode(context, base, settings.drill_depth, settings.safety_height, i,
                              settings.comment_signal);
        // The names of the files already written stay in the outcome next to the error.
        if (!program) {
            outcome.error = std::move(program.error);
            return outcome;
        }
        outcome.file_names.push_back(std::move(program.file_name));
        if (!with_cut_dxf) {
            continue;
        }
        ExportOutcome drawing =
            ExportLayoutCutDXF(context, base, settings.drill_depth, settings.safety_height, i);
        if (!drawing) {
            outcome.error = std::move(drawing.error);
            return outcome;
        }
        outcome.file_names.push_back(std::move(drawing.file_name));
    }
    return outcome;
}

} // namespace kerfline
