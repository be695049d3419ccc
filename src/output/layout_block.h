#pragma once

#include "output/output_settings.h"

#include <string>
#include <vector>

namespace kerfline {

// The header lines of layout `index` (0-based) as printed pages, the DXF drawing and the G-code
// program show them: time stamp, print title, layout number, name and note, quantity and material
// type, length and width, cut count and total cut length, and the layout's parts when
// `parts_in_layout` is set. Its words are captions. Building it leaves the layout's cut sequence
// in the context's engine. std::out_of_range for an index outside the result.
std::vector<std::string> BuildLayoutBlock(const OutputContext& context, int index);

} // namespace kerfline
