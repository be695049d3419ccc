#pragma once

#include "core/job_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    // The search for fewer sheets after the optimization and its seconds per material type.
    bool CheckBoxImproveResult = false;
    int SpinEditImproveSeconds = 10;

    OptionColor ColorBoxEdge = 8421504;
    OptionColor ColorBoxSheet = 32768;
    OptionColor ColorBoxPart = 16776960;
    OptionColor ColorBoxOffcut = 65280;

    std::array<PrinterFontControls, kPrinterFontCount> PrinterFonts{};
    std::string EditDXFFontSize = "4.0";

    // Printing of layouts and labels.
    bool CheckBoxPartsInLayout = false;       // the layout block lists the layout's parts
    bool CheckBoxPrintingComment = true;      // slot numbers and comments under piece labels
    bool CheckBoxLayoutsPrintParts = false;   // the print dialog's "Parts in Layout" offer
    std::string EditLayoutsPrintCol = "1";    // layouts per page across
    std::string EditLayoutsPrintRow = "1";    // layouts per page down
    std::string EditPrintTitle;               // "Print on title"
    bool CheckBoxAutoPrinterSetupFont = true; // "Scale Size"
    int TrackBarPrinterFontZoom = 99;         // scale bar, 33..165
    // Font of printed labels; the size is a character height in printer pixels.
    int LabelFontSize = 8;
    std::string LabelFontName = "MS Mincho";
    PrinterFontStyles LabelFontStyles;

    // G-code output. The depth and height edits are enabled only while "Z Axis" is ticked.
    bool CheckBoxZAxis = true;
    std::string EditDrillDepth = "-0.02";
    std::string EditSafetyHeigth = "0.02";
    std::string EditGCodeXYSpeed = "70000";
    std::string EditGCodeZSpeed = "70";
    std::string EditGCodeN = "3";
    std::string EditGCodeCommentSignal = "!";
    std::vector<std::string> MemoGCodePrefix;
    std::vector<std::string> MemoGCodeSuffix;

    // Report contents.
    bool chkReportAllRawPanels = true; // "raw panels list"
    bool chkReportAllParts = false;    // "pieces list"

    // Rack switches. A ticked box hides the rack's page. The rack commands read the flags, which
    // the boxes set; batch update mode clears the offcut flag while its box stays ticked.
    bool CheckBoxDisableOffcutsRack = true;
    bool CheckBoxDisablePartsRack = true;
    bool OffcutsRackDisabled = true;
    bool PartsRackDisabled = true;

    // Selected item of the material type picker; -1 when the picker is empty.
    int ComboBoxTypeSelect = 0;

    // Label scheme (0-based) last used for each label source.
    int SheetsLabelPrintIndex = 0;
    int PartsLabelPrintIndex = 0;
    int ProfilesLabelPrintIndex = 0;
    int OffcutsRackLabelPrintIndex = 0;
    int PartsRackLabelPrintIndex = 0;
    int LayoutsLabelPrintIndex = 0;

    // Layout page: order of the layouts (0 "Utilization", 1 "Raw Panel") and what the view shows.
    int RadioGroupLayoutsOrder = 0;
    bool ShowLabel = true;
    bool ShowXYPos = false;
    bool ShowLengthXWidth = true;
    bool ShowOffcuts = false;

    // Ticks of the list-saving dialog at shutdown.
    bool AutoSavePanel = true;
    bool AutoSavePart = true;
    bool AutoSaveOffcut = true;
    bool AutoSavePartRack = true;
    bool AutoSaveProfile = true;

    // Current file name of each list; empty until the option file or a load names one.
    struct ListFiles {
        std::string Sheets, Parts, Profiles, OffcutsRack, PartsRack;
    } Files;

    // Initial folders of the file dialogs; reading the option file gives a folder it does not
    // name the program folder.
    struct DialogFolders {
        std::string Sheets, Parts, Offcuts, Profiles, PartsRack;
        std::string ImportDxfs;
        std::string ImportSheetsTxt, ImportSheetsExcel, ImportPartsTxt, ImportPartsExcel;
        std::string ExportSheetsTxt, ExportSheetsExcel, ExportPartsTxt, ExportPartsExcel;
        std::string ExportOffcutsTxt, ExportOffcutsExcel, ExportPartsRackTxt, ExportPartsRackExcel;
        std::string ExportHtml, ExportDxf, ExportCnc;
        std::string Results; // "Save Result" and "Load Result"
    } Folders;

    // Main window position and the column widths (pixels) of the five list grids; a width of 0
    // is none remembered, and the window fits that column to its header and contents.
    struct WindowPlacement {
        int AppLeft = 0;
        int AppTop = 0;
        bool Maximized = false; // any state but normal
        std::vector<int> SheetsGridColWidths = std::vector<int>(8, 0);
        std::vector<int> OffcutsGridColWidths = std::vector<int>(8, 0);
        std::vector<int> PartsGridColWidths = std::vector<int>(10, 0);
        std::vector<int> ProfilesGridColWidths = std::vector<int>(6, 0);
        std::vector<int> PartsRackGridColWidths = std::vector<int>(7, 0);
    } Window;
};

// The range of the improvement's seconds per material type: at least one, at most an hour.
inline constexpr int kMinImproveSeconds = 1;
inline constexpr int kMaxImproveSeconds = 3600;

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
