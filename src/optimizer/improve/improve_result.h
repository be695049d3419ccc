#pragma once

#include <cstdint>

namespace kerfline {

class TOptimize2d;

// Work units the improvement does in one second of its budget on the development machine (a
// shared two-core machine); the budget is counted in units, never read from a clock, so that
// the same job gives the same result however loaded the machine is.
inline constexpr int64_t kImproveWorkPerSecond = 14'000'000;

// What the improvement did with a result.
struct ImproveReport {
    bool searched = false; // false: nothing could be gained (or the mode is not packed this way)
    bool replaced = false; // its result took the place of the selection's
    int64_t work = 0;      // units spent
};

// The improvement stage: looks for layouts of the optimizer's parts on its sheets that need less
// material than its `best_result` (fewer sheets, or a lower price when cost decides; sheets
// bought count before all stock, later-used stock before earlier-used, a priority's new sheets
// before its rack offcuts) and replaces `best_result`, `m_rest_sheets` and `TV_result` with them
// only when they are better by that measure, or as good with a higher utilization, and every
// layout has passed the engine's checks. `seconds` is the budget; rolling mode is left alone.
// A stop requested on the optimizer ends the search with WorkStopped and leaves its result as it
// was.
ImproveReport ImproveResult(TOptimize2d& optimizer, int seconds);
// The same with the budget in work units.
ImproveReport ImproveResultWithin(TOptimize2d& optimizer, int64_t work);

} // namespace kerfline
