#pragma once

#include "core/job_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace kerfline {

// Cut-mode radio item 0, 1, 2 -> Nested, Guillotine, Rolling; nothing for any other index.
std::optional<CUT_MODE> CutModeFromIndex(int item_index);

// The cut-mode item an option-file value selects: "0" Nested, "2" Rolling, anything else
// Guillotine.
int CutModeIndexFromFile(std::string_view value);

// Corner buttons from the top down stand for the corners 1, 3, 4, 2. Nothing for a button index
// outside 0..3.
std::optional<int> CornerFromButton(int button_index);

// The button that shows `corner`; a corner outside 1..4 is corner 1, the top button.
int CornerButtonFromCorner(int corner);

// A corner read from the option file; a value outside 1..4 becomes 1.
int CornerFromFile(int value);

// The "Rotatable"/"Non-rotatable" combo: only item 1 ("Non-rotatable") refuses turned offcuts.
bool OffcutRotatableFromIndex(int item_index);
int OffcutRotatableIndex(bool rotatable);

// The stored offcut prefix: the trimmed text with every "_" turned into a blank and one "_" added,
// so that a label's prefix up to its first "_" is exactly this text; blank gives "Scrap_".
std::string OffcutsPrefixFromText(std::string_view text);

} // namespace kerfline
