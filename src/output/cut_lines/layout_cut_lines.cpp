#include "output/cut_lines/layout_cut_lines.h"

#include "core/job_options.h"
#include "core/panel.h"
#include "core/profile_register.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "geometry/outline_offset.h"
#include "output/cut_lines/merge_line.h"

#include <stdexcept>
#include <string>

namespace kerfline {

std::string_view LabelPrefix(std::string_view label) {
    const auto underscore = label.find('_');
    return underscore == std::string_view::npos ? label : label.substr(0, underscore + 1);
}

bool IsZeroOffcut(const T2DStock& piece) {
    return LabelPrefix(piece.p_lab) == "ZEROOFFCUT_";
}

bool IsOffcutPiece(const T2DStock& piece) {
    return LabelPrefix(piece.p_lab) == CurrentJobOptions().OFFCUTS_PREFIX;
}

int32_t FullSheetWidth(const TPacket& layout) {
    return layout.real_cx() + 2 * CurrentJobOptions().WIDTH_EDGE;
}

int32_t FullSheetHeight(const TPacket& layout) {
    return layout.real_cy() + 2 * CurrentJobOptions().LENGTH_EDGE;
}

void CutSequence(const T2DStock& piece, TMergeLine& engine, int32_t /*m_YLength*/,
                 TPoint m_offset) {
    if (piece.p_shape != shRect) {
        return;
    }
    const int32_t half = CurrentJobOptions().BLADE_WIDTH / 2;
    const int32_t a = m_offset.x + piece.p_offset.x - half;
    const int32_t b = m_offset.y + piece.p_offset.y - half;
    const int32_t d = a + piece.p_cx;
    const int32_t e = b + piece.p_cy;
    engine.AddLine({a, e}, {d, e}, 0);
    engine.AddLine({d, e}, {d, b}, 0);
    engine.AddLine({a, b}, {d, b}, 0);
    engine.AddLine({a, e}, {a, b}, 0);
}

void AddProfileCutLines(const T2DStock& piece, TMergeLine& engine, TPoint m_offset) {
    const TTrapezium* profile = ProfileRegister().GetTrapezium(piece.p_lab);
    if (piece.p_shape != shAnyShape || profile == nullptr) {
        return;
    }
    const int64_t ox = int64_t{m_offset.x} + piece.p_offset.x;
    const int64_t oy = int64_t{m_offset.y} + piece.p_offset.y;
    const int32_t blade = CurrentJobOptions().BLADE_WIDTH;
    const TExtPolyline path =
        OffsetOutline(profile->GetCutProfile(piece.p_profile_rm), blade / 2, blade % 2);
    for (const TExtPoint& segment : path) {
        if (segment.linetype == ltLine) {
            engine.AddLine({static_cast<int32_t>(ox + segment.LineOffset1.x),
                            static_cast<int32_t>(oy + segment.LineOffset1.y)},
                           {static_cast<int32_t>(ox + segment.LineOffset2.x),
                            static_cast<int32_t>(oy + segment.LineOffset2.y)},
                           0);
        }
    }
}

void BuildLayoutCutLines(TMergeLine& engine, const TPacket& layout) {
    const JobOptions& options = CurrentJobOptions();
    engine.RemoveAll();
    engine.SetMaxX(FullSheetWidth(layout));
    engine.SetMaxY(FullSheetHeight(layout));
    for (const T2DStock& piece : layout.used_parts) {
        if (IsZeroOffcut(piece)) {
            continue;
        }
        CutSequence(piece, engine, engine.MaxY(), {options.WIDTH_EDGE, options.LENGTH_EDGE});
        AddProfileCutLines(piece, engine, {options.WIDTH_EDGE, options.LENGTH_EDGE});
    }
    engine.Merge();
}

void BuildLayoutCutLines(TMergeLine& engine, const TSchemes& result, int index) {
    BuildLayoutCutLines(engine, LayoutAt(result, index));
}

const TPacket& LayoutAt(const TSchemes& result, int index) {
    if (index < 0 || index >= result.Count()) {
        throw std::out_of_range("layout " + std::to_string(index + 1) + " of " +
                                std::to_string(result.Count()));
    }
    return result[index];
}

} // namespace kerfline
