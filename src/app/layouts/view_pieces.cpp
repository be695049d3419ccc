#include "app/layouts/view_pieces.h"

#include "engine/offcut_extraction.h"
#include "engine/packet.h"
#include "output/cut_lines/layout_cut_lines.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kerfline {

bool PieceShown(const T2DStock& piece, bool show_offcuts) {
    return !IsZeroOffcut(piece) && (show_offcuts || !IsOffcutPiece(piece));
}

int HoverPiece(const TPacket& layout, int x, int y, double rate, bool show_offcuts, int moving) {
    for (int i = 0; i < layout.used_parts.Count(); ++i) {
        const T2DStock& piece = layout.used_parts[i];
        if (i != moving && PieceShown(piece, show_offcuts) && piece.BeInShow(x, y, rate)) {
            return i;
        }
    }
    return -1;
}

bool HasProfilePart(const TPacket& layout) {
    return std::ranges::any_of(layout.used_parts,
                               [](const T2DStock& piece) { return piece.p_shape == shAnyShape; });
}

void ExtractLayoutOffcuts(TPacket& layout) {
    // An offcut filed into the rack carries the slots it went to; the same piece extracted again
    // (same place, same size) keeps them for the view, the printouts and the exports.
    std::vector<std::pair<TRect, std::string>> slot_texts;
    std::erase_if(layout.used_parts.items(), [&](const T2DStock& piece) {
        const bool offcut = IsZeroOffcut(piece) || IsOffcutPiece(piece);
        if (offcut && !piece.disp_SlotNO.empty()) {
            slot_texts.emplace_back(piece.myrect(), piece.disp_SlotNO);
        }
        return offcut;
    });
    const int parts = layout.used_parts.Count();
    GenLayoutOffcuts(layout);
    for (int i = parts; i < layout.used_parts.Count(); ++i) {
        T2DStock& piece = layout.used_parts[i];
        piece.MatType = layout.MatType;
        const auto kept =
            std::ranges::find(slot_texts, piece.myrect(), &std::pair<TRect, std::string>::first);
        if (kept != slot_texts.end()) {
            piece.disp_SlotNO = kept->second;
        }
    }
}

} // namespace kerfline
