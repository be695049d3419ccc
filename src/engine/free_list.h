#pragma once

#include "core/geometry_types.h"
#include "core/panel.h"
#include "core/panels.h"

namespace kerfline {

// How a placement updates a free list: every rectangle inserted is searched against the whole new
// list, or the rectangles the panel does not meet are searched only against what changed, where
// the old list is known to be one these rules made. Both make the same list.
enum class FreeListUpdate { kFullScan, kIncremental };

// The free rectangles of `old_list` once a panel takes `occupied`, in `new_list` (not the same
// list; what it held is replaced, its storage reused): each rectangle in list order, cut into
// pieces where the panel meets it, inserted with the containment rules.
void CutFreeList(const TPanels& old_list, const TRect& occupied, bool guillotine, TPanels& new_list,
                 FreeListUpdate update = FreeListUpdate::kIncremental);

// Inserts `rect` into `list` with the containment rules (taken by value: it may be one of the
// list's own rectangles).
void AddFreeRect(TPanels& list, T2DStock rect);

} // namespace kerfline
