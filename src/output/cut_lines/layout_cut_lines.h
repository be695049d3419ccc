#pragma once

#include "core/geometry_types.h"

#include <cstdint>
#include <string_view>

namespace kerfline {

class T2DStock;
class TMergeLine;
class TPacket;
class TSchemes;

// The label up to and including its first "_", or the whole label when it has none.
std::string_view LabelPrefix(std::string_view label);
// A strip no wider than the kerf, left by the offcut extraction; never drawn, cut or exported.
bool IsZeroOffcut(const T2DStock& piece);
// An offcut piece: its label prefix is the current offcut prefix.
bool IsOffcutPiece(const T2DStock& piece);

// The full sheet of a layout, trims included (fixed-point).
int32_t FullSheetWidth(const TPacket& layout);
int32_t FullSheetHeight(const TPacket& layout);

// Adds the four edges of a rectangular piece, moved back by half a blade so that they run along
// the middle of the kerf, to the engine: bottom, right, top, left. Other shapes add nothing.
// `m_YLength` is not used.
void CutSequence(const T2DStock& piece, TMergeLine& engine, int32_t m_YLength, TPoint m_offset);

// Adds the straight edges of a profile piece's blade path (its cutting outline moved out by half
// a blade, as the program cuts it) to the engine. Other shapes add nothing.
void AddProfileCutLines(const T2DStock& piece, TMergeLine& engine, TPoint m_offset);

// Fills the engine with the merged straight cut lines of a layout (rectangles' edges and profiles'
// straight edges), offcut pieces included. Callers order them with GenCutSeqence.
void BuildLayoutCutLines(TMergeLine& engine, const TPacket& layout);
// The same for layout `index` of a result; std::out_of_range for an index outside it.
void BuildLayoutCutLines(TMergeLine& engine, const TSchemes& result, int index);

// Layout `index` of a result; std::out_of_range for an index outside it.
const TPacket& LayoutAt(const TSchemes& result, int index);

} // namespace kerfline
