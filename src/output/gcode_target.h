#pragma once

#include <string>
#include <vector>

namespace kerfline {

class TMergeLine;

// Where a piece's G-code goes: straight cuts to the cut-line engine (merged and ordered later),
// circle and arc moves straight to the program's lines. `z_axis` adds plunge and retract moves.
struct GCodeTarget {
    TMergeLine& cut_lines;
    std::vector<std::string>& lines;
    bool z_axis = true;
};

} // namespace kerfline
