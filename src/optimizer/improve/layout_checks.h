#pragma once

#include <cstdint>

namespace kerfline {

class TPacket;

// Checks of one finished layout that do not trust how it was made. Positions and sizes are the
// stored ones (one kerf included), relative to the sheet.

// Every placed panel lies within the sheet.
bool PanelsInsideSheet(const TPacket& layout);
// No two placed panels share any area (touching is allowed).
bool PanelsApart(const TPacket& layout);
// Every gap between a panel and the nearest panel or sheet edge it faces is none or at least
// `min_strip` wide.
bool StripsBreakable(const TPacket& layout, int32_t min_strip);

} // namespace kerfline
