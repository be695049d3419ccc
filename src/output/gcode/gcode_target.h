#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerfline {

class TMergeLine;

// A cut the tool makes in one go besides the straight cuts of the cut-line engine: round a disc,
// round an oval or along a profile arc, or the part of one that lies on the sheet. `moves` starts
// with the rapid move to its start ("G0 X..Y.."), followed by the cutting moves; the program adds
// the plunge before the first cutting move and the retract after the last. `length` is the
// length cut, fixed-point.
struct CurvedCut {
    std::vector<std::string> moves;
    double length = 0;
};

// Where a piece's cuts go: straight cuts to the cut-line engine (merged and ordered later), the
// others to `curves` in piece order. The sheet (fixed-point, machine frame) bounds every move.
struct GCodeTarget {
    TMergeLine& cut_lines;
    std::vector<CurvedCut>& curves;
    int32_t sheet_width = 0;
    int32_t sheet_height = 0;
};

} // namespace kerfline
