#pragma once

#include "core/job_options.h"
#include "optimizer/settings_controls.h"

namespace kerfline {

// Captures the Settings controls into `options` when a job starts (the caller passes
// ProcessJobOptions() or a record of its own) and sets the measure converter to three decimals.
// Stops at the first invalid measure: the options read before it keep their new values, the later
// ones their previous values, and the result carries the job error text and the edit to focus.
// Writes back to the controls as the page does: the overcut edit is emptied, a cut-mode group with
// no valid item selects Guillotine, and a printer font size below 8 or not a number becomes "8".
SettingsCheck ReadOption(SettingsControls& controls, JobOptions& options);

} // namespace kerfline
