#pragma once

#include "core/geometry_types.h"
#include "output/dxf/dxf_writer.h"
#include "output/gcode/gcode_target.h"

#include <cstdint>
#include <string_view>

namespace kerfline {

class T2DStock;
class TExtPolyline;

// Draws a profile outline whose top-left corner lies at `m_offset` (fixed-point, Y up): its lines
// and arcs on `m_layer`, and its label at its centre when `b_showlabel`. The sheet offset and the
// other two switches have no effect on outlines.
void DXFDraw(const TExtPolyline& outline, TPoint m_offset, TPoint m_sheet_offset, TDXFOut& pTDXFOut,
             std::string_view m_layer, std::string_view m_lab, bool b_showlabel, bool b_showLength,
             bool b_showXY);

// Contributes a profile outline whose top-left corner lies at `m_offset` (screen frame) to a
// program in the machine's Y-up frame: its straight segments as cut lines, its arcs as "G2"
// (counter-clockwise in the outline frame) or "G3" moves.
void GCodeDraw(const TExtPolyline& outline, int32_t m_YLength, TPoint m_offset,
               GCodeTarget& pGCodeFile, std::string_view m_lab, std::string_view m_depth,
               std::string_view m_heigth);

// A placed profile piece: the outline registered under its label, in the piece's variant (the
// drawing outline for DXF, the cutting outline for G-code). A label without a registered profile
// draws nothing.
void DrawProfilePieceDXF(const T2DStock& piece, TPoint m_offset, TPoint m_sheet_offset,
                         TDXFOut& pTDXFOut, std::string_view m_layer, bool b_showlabel,
                         bool b_showlength, bool b_showXY);
void DrawProfilePieceGCode(const T2DStock& piece, int32_t m_YLength, TPoint m_offset,
                           GCodeTarget& pGCodeFile, std::string_view m_depth,
                           std::string_view m_heigth);

} // namespace kerfline
