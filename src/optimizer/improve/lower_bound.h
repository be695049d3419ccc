#pragma once

#include "optimizer/improve/problem.h"

#include <cstdint>
#include <vector>

namespace kerfline::improve {

// The fewest sheets of `width` x `height` that can hold the required pieces, as far as can be
// proved quickly: their area, pieces that are too large to share a sheet with each other, and
// pieces too large to lie beside those. A packing that uses this many sheets cannot be beaten.
int64_t SheetsLowerBound(const std::vector<PieceKind>& kinds, int32_t width, int32_t height);

} // namespace kerfline::improve
