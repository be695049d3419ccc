#include "output/dxf/layout_dxf.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/layout_block.h"
#include "output/outline_output.h"

#include <cstdlib>

namespace kerfline {

namespace {

// The DXF text height rounded to whole units, as the text shifts use it.
int32_t RoundedTextHeight() {
    return static_cast<int32_t>(RoundHalfEven(CurrentJobOptions().DXF_FONT_SIZE));
}

std::string SizeText(const T2DStock& piece) {
    if (!piece.disp_XSize.empty() || !piece.disp_YSize.empty()) {
        return piece.disp_XSize + "X" + piece.disp_YSize;
    }
    const TPubFunc& measure = MeasureConverter();
    return measure.IntToExtStr(piece.real_cx()) + "X" + measure.IntToExtStr(piece.real_cy());
}

// The piece's label centred in its rectangle (L, T, R, B fixed-point, Y up).
void DrawLabel(const T2DStock& piece, int64_t L, int64_t T, int64_t R, int64_t B, TDXFOut& out) {
    const double th = CurrentJobOptions().DXF_FONT_SIZE;
    const int64_t rth = RoundedTextHeight();
    const int64_t n = CharacterCount(piece.p_lab);
    out.SetLayer(Captions().Text("DXF Layer Parts Label", "parts name"));
    // The X shift is in units, the Y shift in thousandths, as the drawings have always had it.
    const double x = static_cast<double>((L + R) / 2) / 1000 - static_cast<double>(n * rth * 3 / 8);
    const double y = static_cast<double>((T + B) / 2 + rth / 2) / 1000;
    out.DText(x, y, 0, th, 0, piece.p_lab);
}

} // namespace

int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

void DXFDraw(const T2DStock& piece, TPoint m_offset, TDXFOut& pTDXFOut, std::string_view m_layer,
             bool b_showlabel, bool b_showlength, bool b_showXY) {
    const int64_t L = int64_t{m_offset.x} + piece.p_offset.x;
    const int64_t T = int64_t{m_offset.y} - piece.p_offset.y;
    const int64_t R = L + piece.real_cx();
    const int64_t B = T - piece.real_cy();
    const double th = CurrentJobOptions().DXF_FONT_SIZE;
    const double rth = RoundedTextHeight();
    switch (piece.p_shape) {
    case shRect: {
        if (b_showlabel) {
            DrawLabel(piece, L, T, R, B, pTDXFOut);
        }
        const TPubFunc& measure = MeasureConverter();
        if (b_showXY) {
            pTDXFOut.SetLayer(Captions().Text("DXF Layer Parts Origin", "parts origin"));
            pTDXFOut.DText(static_cast<double>(L) / 1000 + 0.2 * rth,
                           static_cast<double>(T) / 1000 - 1.2 * rth, 0, th, 0,
                           "(" + measure.IntToExtStr(piece.p_offset.x) + "," +
                               measure.IntToExtStr(piece.p_offset.y) + ")");
        }
        if (b_showlength) {
            pTDXFOut.SetLayer(Captions().Text("DXF Layer Parts LxW", "parts dimension"));
            pTDXFOut.DText(static_cast<double>(L) / 1000 + 0.2 * rth,
                           static_cast<double>(B) / 1000 + 0.2 * rth, 0, th, 0, SizeText(piece));
        }
        pTDXFOut.SetLayer(m_layer);
        pTDXFOut.DRect({static_cast<double>(L), static_cast<double>(T), static_cast<double>(R),
                        static_cast<double>(B)});
        break;
    }
    case shCirc:
        if (b_showlabel) {
            DrawLabel(piece, L, T, R, B, pTDXFOut);
        }
        pTDXFOut.SetLayer(m_layer);
        if (piece.real_cx() == piece.real_cy()) {
            pTDXFOut.DCircle(static_cast<double>(L + R) / 2, static_cast<double>(T + B) / 2, 0,
                             static_cast<double>(std::llabs(B - T)) / 2);
        } else {
            pTDXFOut.DEllipse(static_cast<double>(L), static_cast<double>(T), 0,
                              static_cast<double>(R), static_cast<double>(B), 0);
        }
        break;
    case shAnyShape:
        DrawProfilePieceDXF(piece, {static_cast<int32_t>(L), static_cast<int32_t>(T)}, m_offset,
                            pTDXFOut, m_layer, b_showlabel, b_showlength, b_showXY);
        break;
    }
}

TDXFOut BuildLayoutDXF(const OutputContext& context, int index) {
    const JobOptions& options = CurrentJobOptions();
    const TPacket& layout = LayoutAt(context.result, index);
    const std::vector<std::string> block = BuildLayoutBlock(context, index);
    const double th = options.DXF_FONT_SIZE;
    const int32_t fullWidth = FullSheetWidth(layout);
    const int32_t fullHeight = FullSheetHeight(layout);
    const double W = static_cast<double>(fullWidth) / 1000;
    const double H = static_cast<double>(fullHeight) / 1000;

    TDXFOut out(0, 0, 0, 0, 0, 0, W, H + 100 * th, th, 3);
    out.Header();

    // The drawing's Y axis points up from the sheet's top-left corner: the sheet lies below 0.
    out.SetLayer(Captions().Text("DXF Layer Sheet", "raw panels"));
    if (options.BLADE_WIDTH != 0) {
        out.DRect({0, 0, static_cast<double>(fullWidth), -static_cast<double>(fullHeight)});
    }
    const double left = options.WIDTH_EDGE;
    const double top = -static_cast<double>(options.LENGTH_EDGE);
    out.DRect({left, top, left + layout.real_cx(), top - layout.real_cy()});

    const OutputSettings& settings = context.settings;
    const std::string offcutLayer = Captions().Text("DXF Layer Offcuts", "scraps");
    const std::string partLayer = Captions().Text("DXF Layer Parts", "parts");
    for (const T2DStock& piece : layout.used_parts) {
        if (IsZeroOffcut(piece)) {
            continue;
        }
        const bool offcut = IsOffcutPiece(piece);
        if (offcut && !settings.show_offcuts) {
            continue;
        }
        DXFDraw(piece, {options.WIDTH_EDGE, -options.LENGTH_EDGE}, out,
                offcut ? offcutLayer : partLayer, settings.show_label, settings.show_dimension,
                settings.show_position);
    }

    out.SetLayer(Captions().Text("DXF Layer Report", "Layout Report"));
    double y = -H - 1.5 * th;
    for (const std::string& line : block) {
        y -= 1.5 * th;
        out.DText(0, y, 0, th, 0, line);
    }
    out.Trailer();
    return out;
}

ExportOutcome ExportLayoutDXF(const OutputContext& context, const std::string& base, int index) {
    const TDXFOut drawing = BuildLayoutDXF(context, index);
    const std::string name = LayoutFileName(base, index, ".dxf");
    if (std::string error = drawing.SaveToFile(name); !error.empty()) {
        return {{}, std::move(error)};
    }
    return {name, {}};
}

ExportAllOutcome ExportLayoutsDXF(const OutputContext& context, const std::string& base) {
    ExportAllOutcome outcome;
    if (context.result.empty()) {
        outcome.error = LayoutListEmptyMessage();
        return outcome;
    }
    for (int i = 0; i < context.result.Count(); ++i) {
        ExportOutcome file = ExportLayoutDXF(context, base, i);
        if (!file) {
            outcome.error = std::move(file.error);
            return outcome;
        }
        outcome.file_names.push_back(std::move(file.file_name));
    }
    return outcome;
}

} // namespace kerfline
