/*
 * Copies one Settings control at a time into the job options as soon as it changes. Most handlers
 * copy the control's value or map it through a settings-mapping helper; the cut-mode and corner
 * handlers leave the option alone when the mapping gives nothing. The two minimum-scrap edits
 * share StoreScrapLength, which returns a SettingsCheck for the caller to show.
 */
#include "optimizer/option_handlers.h"

#include "core/captions.h"
#include "optimizer/measure_field.h"
#include "optimizer/settings_mapping.h"

#include <string>
#include <string_view>

namespace kerfline {

namespace {

// Reads the edit as a measure. A valid reading is stored in `value`; otherwise `value` is kept and
// the check carries the captioned error text for `key` and the field to focus.
SettingsCheck StoreScrapLength(const std::string& edit, int32_t& value, std::string_view key,
                               SettingsField field) {
    SettingsCheck check;
    const MeasureFieldReading reading = ReadMeasureField(edit);
    if (reading.value) {
        value = *reading.value;
    } else {
        check.ok = false;
        check.message =
            FieldErrorText(reading.error, Captions().Text(key, "the data of field is invalid"));
        check.field = field;
    }
    return check;
}

} // namespace

void CutModeClick(const SettingsControls& controls, JobOptions& options) {
    if (const auto mode = CutModeFromIndex(controls.RadioGroupCutMode)) {
        options.cut_mode = *mode;
    }
}

void CornerClick(const SettingsControls& controls, JobOptions& options) {
    if (const auto corner = CornerFromButton(controls.RadioButtonCorner)) {
        options.WHICH_CORNER = *corner;
    }
}

void TrackBarOptimizeSpeedChange(const SettingsControls& controls, JobOptions& options) {
    // Copied as it is; the selection reads it for the number of selection ways and for the
    // constructions per selection (20 + 5 × speed).
    options.TRACK_OPTIMIZE_SPEED = controls.TrackBarOptimizeSpeed;
}

void OffcutRotatableChange(const SettingsControls& controls, JobOptions& options) {
    options.OFFCUT_LEN_ROTATABLE = OffcutRotatableFromIndex(controls.ComboBoxOffcutRotatable);
}

SettingsCheck ScrapLen1Change(const SettingsControls& controls, JobOptions& options) {
    return StoreScrapLength(controls.EditScrapLen1, options.SCRAP_LEN1,
                            "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", SettingsField::sfScrapLen1);
}

SettingsCheck ScrapLen2Change(const SettingsControls& controls, JobOptions& options) {
    return StoreScrapLength(controls.EditScrapLen2, options.SCRAP_LEN2,
                            "MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", SettingsField::sfScrapLen2);
}

void OrderOptimizeClick(const SettingsControls& controls, JobOptions& options) {
    // ResultSelection::Run sets this option to true again at the start of every selection.
    options.ORDER_OPTIMIZE = controls.CheckBoxOrderOptimize;
}

} // namespace kerfline
