#pragma once

#include "core/job_options.h"

#include <array>
#include <cstdint>
#include <string>

namespace kerfline {

// One printer font as the Settings page shows it: read-only size and name edits beside the button
// whose font dialog also holds the styles.
struct PrinterFontControls {
    std::string EditSize = "72";
    std::string EditName = "MS Mincho";
    PrinterFontStyles styles;
};

// The state of the Settings page controls that a job captures. The Qt page and the option file
// fill it; the capture and the immediate handlers read it. Measure edits hold the text as typed.
// The initial state is the page as it first appears.
struct SettingsControls {
    int RadioGroupCutMode = 0;         // item index: 0 Nested, 1 Guillotine, 2 Rolling, -1 none
    bool CheckBoxFastSpeed = false;    // hidden "Fast Optimize"
    bool CheckBoxCostOptimize = false; // "Cost Optimize"
    bool CheckBoxOrderOptimize = true; // hidden "Order Optimize"

    std::string EditBladeWidth = "0";
    std::string EditOvercut = "0";       // hidden and disabled
    std::string EditMinOffcutSize = "0"; // hidden and disabled

    // Corner buttons from the top down, 0..3; -1 when none is checked.
    int RadioButtonCorner = 0;

    std::string EditLengthEdge = "0"; // beside the label "Width Edge"
    std::string EditWidthEdge = "0";  // beside the label "Length Edge"
    std::string EditScrapLen1 = "0";  // "Min. Length"
    std::string EditScrapLen2 = "0";  // "Min. Width"
    std::string EditDepartableSize = "0";

    int ComboBoxOffcutRotatable = 0; // 0 "Rotatable", 1 "Non-rotatable"
    std::string EditOffcutsPrefix;
    int TrackBarOptimizeSpeed = 0; // 0..2
    std::string EditMeasure = "inch";

    OptionColor ColorBoxEdge = 8421504;
    OptionColor ColorBoxSheet = 32768;
    OptionColor ColorBoxPart = 16776960;
    OptionColor ColorBoxOffcut = 65280;

    std::array<PrinterFontControls, kPrinterFontCount> PrinterFonts{};
    std::string EditDXFFontSize = "4.0";
};

// The Settings edits a failed check asks the window to focus (after switching to the Settings page
// and selecting the whole text).
enum class SettingsField : uint8_t {
    sfNone,
    sfBladeWidth,
    sfLengthEdge,
    sfWidthEdge,
    sfScrapLen1,
    sfScrapLen2,
    sfDepartableSize,
};

// Outcome of reading Settings edits. On failure `message` is the text for the user (the job error
// text for a capture, the warning for an immediate check) and `field` the edit to focus.
struct SettingsCheck {
    bool ok = true;
    std::string message;
    SettingsField field = SettingsField::sfNone;

    explicit operator bool() const { return ok; }
};

} // namespace kerfline
