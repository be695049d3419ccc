#pragma once

#include "core/job_options.h"
#include "optimizer/settings_controls.h"

namespace kerfline {

// Handlers that put a single Settings change into the options at once, on the user interface
// thread. Whoever sets these controls from outside (the option file) calls them too, as a change
// made on the page would: the capture at job start does not read the speed track bar or the
// "Order Optimize" box.

// Cut-mode radio group click; an index outside 0..2 leaves the mode as it is.
void CutModeClick(const SettingsControls& controls, JobOptions& options);

// Corner radio button click; nothing changes while no button is checked.
void CornerClick(const SettingsControls& controls, JobOptions& options);

void TrackBarOptimizeSpeedChange(const SettingsControls& controls, JobOptions& options);

void OffcutRotatableChange(const SettingsControls& controls, JobOptions& options);

// "Min. Length" and "Min. Width" edits, on every change: a valid length is stored at once; a text
// that does not convert or a negative length is refused with the warning to show and the edit to
// focus, and the stored minimum is kept.
SettingsCheck ScrapLen1Change(const SettingsControls& controls, JobOptions& options);
SettingsCheck ScrapLen2Change(const SettingsControls& controls, JobOptions& options);

void OrderOptimizeClick(const SettingsControls& controls, JobOptions& options);

} // namespace kerfline
