#pragma once

#include "core/geometry_types.h"
#include "output/dxf/dxf_writer.h"
#include "output/output_settings.h"

#include <string>
#include <string_view>

namespace kerfline {

class T2DStock;

// Draws one placed piece in the drawing's Y-up frame, `m_offset` (fixed-point) being where the
// layout's origin lies: its outline on `m_layer`, and for rectangles the label, position and size
// texts on their own layers as the three switches ask. Circles draw their label only; profiles
// draw their registered outline.
void DXFDraw(const T2DStock& piece, TPoint m_offset, TDXFOut& pTDXFOut, std::string_view m_layer,
             bool b_showlabel, bool b_showlength, bool b_showXY);

// The drawing of layout `index` (0-based): the sheet, every piece but the kerf strips (offcuts
// only when they are shown), and the layout block below the sheet. It also leaves the layout's
// cut sequence in the context's engine. std::out_of_range for an index outside the result.
TDXFOut BuildLayoutDXF(const OutputContext& context, int index);

// Writes layout `index` to base + "_" + (index + 1) + ".dxf".
ExportOutcome ExportLayoutDXF(const OutputContext& context, const std::string& base, int index);

// The "Export DXF" command after its save dialog: every layout in turn. Stops at the first file
// that cannot be written; with no layout nothing is written and the error is the "layout list is
// empty" message.
ExportAllOutcome ExportLayoutsDXF(const OutputContext& context, const std::string& base);

// Number of characters of a UTF-8 text (what the label shift counts).
int CharacterCount(std::string_view text);

} // namespace kerfline
