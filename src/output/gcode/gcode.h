#pragma once

#include "core/geometry_types.h"
#include "output/dxf/dxf_writer.h"
#include "output/gcode/gcode_target.h"
#include "output/output_settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

class T2DStock;
class TPacket;

// Contributes one placed piece in the machine's Y-up frame (`m_YLength` the full sheet height),
// every cut half a blade outside the piece: a rectangle's four kerf-centred edges as cut lines, a
// circle as one full "G3" move, another circular piece as the point walk round its oval, a
// profile as its cutting outline moved out. A cut reaching off the sheet keeps its parts on it.
// The depth and height are not used: the program adds the plunges and retracts.
void GCodeDraw(const T2DStock& piece, int32_t m_YLength, TPoint m_offset, GCodeTarget& pGCodeFile,
               std::string_view m_depth, std::string_view m_heigth);

// Every cut of a layout's program: the straight ones into `engine` (set to the full sheet, not
// yet merged), the others returned in piece order. Offcuts are cut free whatever the layout view
// shows; kerf strips are not cut.
std::vector<CurvedCut> LayoutMachineCuts(const TPacket& layout, TMergeLine& engine);

// The curved cuts as program lines: each a rapid move to its start, with the Z axis a plunge to
// `depth`, its cutting moves and a retract to `height`; the tool is lifted before the first.
void WriteCurvedCuts(const std::vector<CurvedCut>& curves, std::vector<std::string>& output,
                     bool z_axis, std::string_view depth, std::string_view height);

// The G-code program of layout `index`: the prefix lines of the settings, the layout block as
// comments (when the signal is not blank), the curved cuts in piece order, the ordered straight
// cuts, the return to X0Y0 and the suffix lines. It leaves the ordered cuts in the context's
// engine.
std::vector<std::string> BuildLayoutGCode(const OutputContext& context, std::string_view depth,
                                          std::string_view height, int index,
                                          std::string_view signal);
// Writes it to base + "_" + (index + 1) + ".gnc".
ExportOutcome ExportLayoutGCode(const OutputContext& context, const std::string& base,
                                std::string_view depth, std::string_view height, int index,
                                std::string_view signal);

// The cuts left in the engine by the G-code of layout `index`, as DXF lines on the layer "CNC".
TDXFOut BuildLayoutCutDXF(const OutputContext& context, int index);
// Writes it to base + "_CNC_" + (index + 1) + ".dxf". Call right after ExportLayoutGCode for the
// same layout. `depth` and `height` are not used by the drawing.
ExportOutcome ExportLayoutCutDXF(const OutputContext& context, const std::string& base,
                                 std::string_view depth, std::string_view height, int index);

// The "Export G Code" command after its save dialog (and batch mode, without the cut drawings):
// for every layout its program and, when `with_cut_dxf`, its cut drawing, with the depth, height
// and comment signal of the settings. Stops at the first file that cannot be written; with no
// layout nothing is written and the error is the "layout list is empty" message.
ExportAllOutcome ExportLayoutsGCode(const OutputContext& context, const std::string& base,
                                    bool with_cut_dxf);

} // namespace kerfline
