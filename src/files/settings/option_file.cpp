#include "files/settings/option_file.h"

#include "files/ini/ini_file.h"
#include "files/ini/ini_value.h"
#include "optimizer/option_handlers.h"
#include "optimizer/settings_mapping.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kerfline {

namespace {

constexpr std::string_view S = kOptionSection;
constexpr std::string_view kLineSeparator = "######";
constexpr size_t kMaxMemoLines = 10000;
constexpr int kMinFontZoom = 33;
constexpr int kMaxFontZoom = 165;

// The printer fonts in the order of PrinterFontKind, with their keys.
struct FontKeys {
    std::string_view size;
    std::string_view name;
    std::string_view styles;
};
constexpr std::array<FontKeys, kPrinterFontCount> kFontKeys = {{
    {"PRINTERFONTSIZE", "PRINTERFONTNAME", "FONT_SETUP_STYLES"},
    {"PRINTERFONTSIZELABEL", "PRINTERFONTNAMELABEL", "FONT_LABEL_STYLES"},
    {"PRINTERFONTSIZEDIM", "PRINTERFONTNAMEDIM", "FONT_DIM_STYLES"},
    {"PRINTERFONTSIZEPOSITION", "PRINTERFONTNAMEPOSITION", "FONT_POSITION_STYLES"},
    {"PRINTERFONTSIZECUTSEQ", "PRINTERFONTNAMECUTSEQ", "FONT_CUT_SEQ_STYLES"},
}};

template <typename Record> using TextField = std::string Record::*;

constexpr std::array<std::pair<std::string_view, TextField<SettingsControls::ListFiles>>, 5>
    kFileKeys = {{
        {"SHEETS_FILE", &SettingsControls::ListFiles::Sheets},
        {"PARTS_FILE", &SettingsControls::ListFiles::Parts},
        {"PROFILES_FILE", &SettingsControls::ListFiles::Profiles},
        {"OFFCUTS_RACK_FILE", &SettingsControls::ListFiles::OffcutsRack},
        {"PARTS_RACK_FILE", &SettingsControls::ListFiles::PartsRack},
    }};

using Folders = SettingsControls::DialogFolders;
constexpr std::array<std::pair<std::string_view, TextField<Folders>>, 21> kFolderKeys = {{
    {"DIR_SHEETS", &Folders::Sheets},
    {"DIR_PARTS", &Folders::Parts},
    {"DIR_OFFCUTS", &Folders::Offcuts},
    {"DIR_PROFILES", &Folders::Profiles},
    {"DIR_PARTS_RACK", &Folders::PartsRack},
    {"DIR_IMPORT_DXFS", &Folders::ImportDxfs},
    {"DIR_IMPORT_SHEETS_TXT", &Folders::ImportSheetsTxt},
    {"DIR_IMPORT_SHEETS_EXCEL", &Folders::ImportSheetsExcel},
    {"DIR_IMPORT_PARTS_TXT", &Folders::ImportPartsTxt},
    {"DIR_IMPORT_PARTS_EXCEL", &Folders::ImportPartsExcel},
    {"DIR_EXPORT_SHEETS_TXT", &Folders::ExportSheetsTxt},
    {"DIR_EXPORT_SHEETS_EXCEL", &Folders::ExportSheetsExcel},
    {"DIR_EXPORT_PARTS_TXT", &Folders::ExportPartsTxt},
    {"DIR_EXPORT_PARTS_EXCEL", &Folders::ExportPartsExcel},
    {"DIR_EXPORT_OFFCUTS_TXT", &Folders::ExportOffcutsTxt},
    {"DIR_EXPORT_OFFCUTS_EXCEL", &Folders::ExportOffcutsExcel},
    {"DIR_EXPORT_PARTS_RACK_TXT", &Folders::ExportPartsRackTxt},
    {"DIR_EXPORT_PARTS_RACK_EXCEL", &Folders::ExportPartsRackExcel},
    {"DIR_EXPORT_HTML", &Folders::ExportHtml},
    {"DIR_EXPORT_DXF", &Folders::ExportDxf},
    {"DIR_EXPORT_CNC", &Folders::ExportCnc},
}};

constexpr std::array<std::pair<std::string_view, int SettingsControls::*>, 6> kLabelIndexKeys = {{
    {"SHEETS_LABEL_PRINT_INDEX", &SettingsControls::SheetsLabelPrintIndex},
    {"PARTS_LABEL_PRINT_INDEX", &SettingsControls::PartsLabelPrintIndex},
    {"PROFILES_LABEL_PRINT_INDEX", &SettingsControls::ProfilesLabelPrintIndex},
    {"OFFCUTS_RACK_LABEL_PRINT_INDEX", &SettingsControls::OffcutsRackLabelPrintIndex},
    {"PARTS_RACK_LABEL_PRINT_INDEX", &SettingsControls::PartsRackLabelPrintIndex},
    {"LAYOUTS_LABEL_PRINT_INDEX", &SettingsControls::LayoutsLabelPrintIndex},
}};

using Placement = SettingsControls::WindowPlacement;
constexpr std::array<std::pair<std::string_view, std::vector<int> Placement::*>, 5> kColumnKeys = {{
    {"SHEETS_GRID_COL_", &Placement::SheetsGridColWidths},
    {"OFFCUTS_GRID_COL_", &Placement::OffcutsGridColWidths},
    {"PARTS_GRID_COL_", &Placement::PartsGridColWidths},
    {"PROFILES_GRID_COL_", &Placement::ProfilesGridColWidths},
    {"PARTS_RACK_GRID_COL_", &Placement::PartsRackGridColWidths},
}};

constexpr std::array<std::pair<std::string_view, bool SettingsControls::*>, 5> kAutoSaveKeys = {{
    {"AUTO_SAVE_PANEL", &SettingsControls::AutoSavePanel},
    {"AUTO_SAVE_PART", &SettingsControls::AutoSavePart},
    {"AUTO_SAVE_OFFCUT", &SettingsControls::AutoSaveOffcut},
    {"AUTO_SAVE_PARTRACK", &SettingsControls::AutoSavePartRack},
    {"AUTO_SAVE_PROFILE", &SettingsControls::AutoSaveProfile},
}};

std::string ColumnKey(std::string_view prefix, size_t column) {
    return std::string(prefix) + std::to_string(column);
}

// Reading, key by key, from one file.
class OptionReader {
public:
    explicit OptionReader(const TIniFile& ini) : ini_(ini) {}

    std::string Text(std::string_view key, std::string_view default_text) const {
        return ReadIniText(ini_, S, key, default_text);
    }
    // Ticked only for exactly "T".
    bool Flag(std::string_view key, bool default_ticked) const {
        return Text(key, default_ticked ? "T" : "F") == "T";
    }
    bool Bool(std::string_view key, bool default_value) const {
        return ini_.ReadBool(S, key, default_value);
    }
    int Int(std::string_view key, int default_value) const {
        return ini_.ReadInteger(S, key, default_value);
    }
    OptionColor Colour(std::string_view key, OptionColor default_colour) const {
        return static_cast<OptionColor>(
            ini_.ReadInteger(S, key, static_cast<int32_t>(default_colour)));
    }

private:
    const TIniFile& ini_;
};

class OptionWriter {
public:
    explicit OptionWriter(TIniFile& ini) : ini_(ini) {}

    void Text(std::string_view key, std::string_view text) { WriteIniText(ini_, S, key, text); }
    void Flag(std::string_view key, bool ticked) { ini_.WriteString(S, key, ticked ? "T" : "F"); }
    void Bool(std::string_view key, bool value) { ini_.WriteBool(S, key, value); }
    void Int(std::string_view key, int value) { ini_.WriteInteger(S, key, value); }
    void Colour(std::string_view key, OptionColor colour) {
        ini_.WriteInteger(S, key, static_cast<int32_t>(colour));
    }

private:
    TIniFile& ini_;
};

} // namespace

std::filesystem::path OptionFilePath(const std::filesystem::path& program_folder,
                                     std::string_view name) {
    return program_folder / (std::string(name) + ".opt");
}

std::string JoinOptionLines(const std::vector<std::string>& lines) {
    std::string value;
    for (const std::string& line : lines) {
        value += line;
        value += kLineSeparator;
    }
    return value;
}

std::vector<std::string> SplitOptionLines(std::string_view value) {
    std::vector<std::string> lines;
    for (size_t separator = value.find(kLineSeparator);
         separator != std::string_view::npos && lines.size() < kMaxMemoLines;
         separator = value.find(kLineSeparator)) {
        lines.emplace_back(value.substr(0, separator));
        value.remove_prefix(separator + kLineSeparator.size());
    }
    return lines;
}

std::string FontStylesText(const PrinterFontStyles& styles) {
    std::string text;
    if (styles.bold) {
        text += 'B';
    }
    if (styles.italic) {
        text += 'I';
    }
    if (styles.underline) {
        text += 'U';
    }
    if (styles.strike_out) {
        text += 'S';
    }
    return text;
}

PrinterFontStyles FontStylesFromText(std::string_view text) {
    PrinterFontStyles styles;
    styles.bold = text.find('B') != std::string_view::npos;
    styles.italic = text.find('I') != std::string_view::npos;
    styles.underline = text.find('U') != std::string_view::npos;
    styles.strike_out = text.find('S') != std::string_view::npos;
    return styles;
}

void ReadOptionFile(const TIniFile& ini, const OptionFileContext& context,
                    SettingsControls& controls, JobOptions& options) {
    const OptionReader in(ini);
    SettingsControls& c = controls;

    c.CheckBoxPartsInLayout = in.Bool("PARTS_IN_LAYOUT", false);
    c.CheckBoxPrintingComment = in.Bool("PRINTING_COMMENT", true);
    c.EditBladeWidth = in.Text("BLADE_WIDTH", "0");
    c.EditOvercut = in.Text("OVERCUT", "0");

    c.RadioButtonCorner = CornerButtonFromCorner(CornerFromFile(in.Int("WHICH_CORNER", 1)));
    CornerClick(c, options);

    c.CheckBoxFastSpeed = in.Flag("FAST_OPTIMIZE", true);
    c.CheckBoxCostOptimize = in.Flag("COST_OPTIMIZE", true);
    c.RadioGroupCutMode = CutModeIndexFromFile(in.Text("GUILLOTINE", "1"));
    CutModeClick(c, options);
    c.CheckBoxOrderOptimize = in.Flag("ORDER_OPTIMIZE", false);
    OrderOptimizeClick(c, options);

    c.EditMeasure = in.Text("MEASURE", c.EditMeasure);
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        c.PrinterFonts[kind].EditSize = in.Text(kFontKeys[kind].size, "72");
        c.PrinterFonts[kind].EditName = in.Text(kFontKeys[kind].name, "MS Mincho");
    }

    // The minimum offcut size is no longer used; whatever the file holds, the edit shows "0".
    c.EditMinOffcutSize = "0";
    c.EditLengthEdge = in.Text("LENGTH_EDGE", "0");
    c.EditWidthEdge = in.Text("WIDTH_EDGE", "0");
    c.EditScrapLen1 = in.Text("SCRAP_LEN1", "0");
    c.EditScrapLen2 = in.Text("SCRAP_LEN2", "0");
    c.EditDepartableSize = in.Text("DEPARTABLE_SIZE", "0");

    c.ComboBoxOffcutRotatable = OffcutRotatableIndex(in.Bool("OFFCUT_LEN_ROTATABLE", true));
    OffcutRotatableChange(c, options);

    c.ColorBoxSheet = in.Colour("SHEET_COLOR", 32768);
    c.ColorBoxPart = in.Colour("PART_COLOR", 16776960);
    c.ColorBoxEdge = in.Colour("EDGE_COLOR", 8421504);
    c.ColorBoxOffcut = in.Colour("OFFCUT_COLOR", 65280);

    c.CheckBoxZAxis = in.Bool("Z_AXIS", true);
    c.EditDrillDepth = in.Text("DRILL_DEPTH", "-0.02");
    c.EditSafetyHeigth = in.Text("SAFETY_HEIGTH", "0.02");

    const int type_index = in.Int("MATERIAL_TYPE", 0);
    if (context.material_type_count <= 0) {
        c.ComboBoxTypeSelect = -1;
    } else {
        c.ComboBoxTypeSelect =
            (type_index < 0 || type_index >= context.material_type_count) ? 0 : type_index;
    }

    c.EditPrintTitle = in.Text("PROJECT_TITLE", "");
    for (const auto& [key, field] : kFileKeys) {
        c.Files.*field = in.Text(key, "");
    }
    for (const auto& [key, field] : kLabelIndexKeys) {
        c.*field = in.Int(key, 0);
    }

    c.CheckBoxDisableOffcutsRack = in.Bool("CheckBoxDisableOffcutsRack", true);
    c.OffcutsRackDisabled = c.CheckBoxDisableOffcutsRack;
    c.CheckBoxDisablePartsRack = in.Bool("CheckBoxDisablePartsRack", true);
    c.PartsRackDisabled = c.CheckBoxDisablePartsRack;

    const std::string program_folder = context.program_folder.string();
    for (const auto& [key, field] : kFolderKeys) {
        c.Folders.*field = in.Text(key, program_folder);
    }
    c.Folders.Results = in.Text("DIR_RESULTS", program_folder);

    c.EditOffcutsPrefix = in.Text("OFFCUTS_PREFIX", "");

    c.Window.AppLeft = in.Int("APP_LEFT", c.Window.AppLeft);
    c.Window.AppTop = in.Int("APP_TOP", c.Window.AppTop);
    c.Window.Maximized = in.Int("APP_WIN_STYLE", 0) == 1;
    for (const auto& [prefix, field] : kColumnKeys) {
        std::vector<int>& widths = c.Window.*field;
        for (size_t column = 0; column < widths.size(); ++column) {
            widths[column] = in.Int(ColumnKey(prefix, column), widths[column]);
        }
    }

    // Two items: "Utilization", "Raw Panel".
    c.RadioGroupLayoutsOrder =
        std::clamp(in.Int("LAYOUTS_ORDER_STYLE", c.RadioGroupLayoutsOrder), 0, 1);
    c.ShowLabel = in.Bool("LAYOUTS_SHOW_LABEL", c.ShowLabel);
    c.ShowXYPos = in.Bool("LAYOUTS_SHOW_POSITION", c.ShowXYPos);
    c.ShowLengthXWidth = in.Bool("LAYOUTS_SHOW_DIMENSION", c.ShowLengthXWidth);
    c.ShowOffcuts = in.Bool("LAYOUTS_SHOW_OFFCUT", c.ShowOffcuts);
    c.EditLayoutsPrintCol = in.Text("LAYOUTS_PRINT_COL", "1");
    c.EditLayoutsPrintRow = in.Text("LAYOUTS_PRINT_ROW", "1");
    c.CheckBoxLayoutsPrintParts = in.Bool("LAYOUTS_PRINT_PARTS", false);

    // A track bar holds only positions within its range.
    c.TrackBarOptimizeSpeed = std::clamp(in.Int("TRACK_OPTIMIZE_SPEED", 0), 0, 2);
    TrackBarOptimizeSpeedChange(c, options);

    for (const auto& [key, field] : kAutoSaveKeys) {
        c.*field = in.Bool(key, true);
    }

    c.LabelFontSize = in.Int("LABEL_FONT_SIZE", 8);
    c.LabelFontName = in.Text("LABEL_FONT_NAME", "MS Mincho");
    c.CheckBoxAutoPrinterSetupFont = in.Bool("AUTO_SETUP_PRINTER_FONT_SIZE", true);
    // Font heights are the page width divided by this position, so it never leaves its range.
    c.TrackBarPrinterFontZoom =
        std::clamp(in.Int("AUTO_PRINTER_FONT_ZOOM", 99), kMinFontZoom, kMaxFontZoom);

    c.EditGCodeXYSpeed = in.Text("GCODE_XY_SPEED", "70000");
    c.EditGCodeZSpeed = in.Text("GCODE_Z_SPEED", "70");
    c.EditGCodeN = in.Text("GCODE_N", "3");
    c.EditDXFFontSize = in.Text("DXF_FONT_SIZE", "4.0");
    c.chkReportAllRawPanels = in.Bool("REPORT_RAW_PANELS", true);
    c.chkReportAllParts = in.Bool("REPORT_PARTS", false);
    c.EditGCodeCommentSignal = in.Text("G_CODE_COMMEND_SIGNAL", "!");

    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        c.PrinterFonts[kind].styles = FontStylesFromText(in.Text(kFontKeys[kind].styles, ""));
    }
    c.LabelFontStyles = FontStylesFromText(in.Text("FONT_PRINTER_LABEL_STYLES", ""));

    c.MemoGCodePrefix = SplitOptionLines(in.Text("G_CODE_PREFIX_STRINGS", ""));
    c.MemoGCodeSuffix = SplitOptionLines(in.Text("G_CODE_SUFFIX_STRINGS", ""));

    c.CheckBoxImproveResult = in.Bool("IMPROVE_RESULT", false);
    // A spin box holds only values within its range.
    c.SpinEditImproveSeconds =
        std::clamp(in.Int("IMPROVE_SECONDS", 10), kMinImproveSeconds, kMaxImproveSeconds);
}

void ReadOptionFile(const std::filesystem::path& file, const OptionFileContext& context,
                    SettingsControls& controls, JobOptions& options) {
    ReadOptionFile(TIniFile(file), context, controls, options);
}

void WriteOptionFile(TIniFile& ini, const SettingsControls& controls, JobOptions& options) {
    OptionWriter out(ini);
    const SettingsControls& c = controls;

    out.Bool("PARTS_IN_LAYOUT", c.CheckBoxPartsInLayout);
    out.Bool("PRINTING_COMMENT", c.CheckBoxPrintingComment);
    out.Text("BLADE_WIDTH", c.EditBladeWidth);
    out.Text("OVERCUT", c.EditOvercut);
    out.Int("WHICH_CORNER", CornerFromButton(c.RadioButtonCorner).value_or(options.WHICH_CORNER));
    out.Flag("FAST_OPTIMIZE", c.CheckBoxFastSpeed);
    out.Flag("COST_OPTIMIZE", c.CheckBoxCostOptimize);
    out.Text("GUILLOTINE", std::to_string(c.RadioGroupCutMode));
    out.Flag("ORDER_OPTIMIZE", c.CheckBoxOrderOptimize);
    out.Text("MEASURE", c.EditMeasure);
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        out.Text(kFontKeys[kind].size, c.PrinterFonts[kind].EditSize);
        out.Text(kFontKeys[kind].name, c.PrinterFonts[kind].EditName);
    }
    out.Text("MIN_OFFCUT_SIZE", c.EditMinOffcutSize);
    out.Text("LENGTH_EDGE", c.EditLengthEdge);
    out.Text("WIDTH_EDGE", c.EditWidthEdge);
    out.Text("SCRAP_LEN1", c.EditScrapLen1);
    out.Text("SCRAP_LEN2", c.EditScrapLen2);
    out.Text("DEPARTABLE_SIZE", c.EditDepartableSize);
    OffcutRotatableChange(c, options);
    out.Bool("OFFCUT_LEN_ROTATABLE", options.OFFCUT_LEN_ROTATABLE);
    out.Colour("SHEET_COLOR", c.ColorBoxSheet);
    out.Colour("PART_COLOR", c.ColorBoxPart);
    out.Colour("EDGE_COLOR", c.ColorBoxEdge);
    out.Colour("OFFCUT_COLOR", c.ColorBoxOffcut);
    out.Bool("Z_AXIS", c.CheckBoxZAxis);
    out.Text("DRILL_DEPTH", c.EditDrillDepth);
    out.Text("SAFETY_HEIGTH", c.EditSafetyHeigth);
    out.Int("MATERIAL_TYPE", c.ComboBoxTypeSelect);
    out.Text("PROJECT_TITLE", c.EditPrintTitle);
    for (const auto& [key, field] : kFileKeys) {
        out.Text(key, c.Files.*field);
    }
    for (const auto& [key, field] : kLabelIndexKeys) {
        out.Int(key, c.*field);
    }
    out.Bool("CheckBoxDisableOffcutsRack", c.CheckBoxDisableOffcutsRack);
    out.Bool("CheckBoxDisablePartsRack", c.CheckBoxDisablePartsRack);
    for (const auto& [key, field] : kFolderKeys) {
        out.Text(key, c.Folders.*field);
    }
    out.Text("OFFCUTS_PREFIX", c.EditOffcutsPrefix);
    out.Int("APP_LEFT", c.Window.AppLeft);
    out.Int("APP_TOP", c.Window.AppTop);
    out.Int("APP_WIN_STYLE", c.Window.Maximized ? 1 : 0);
    for (const auto& [prefix, field] : kColumnKeys) {
        const std::vector<int>& widths = c.Window.*field;
        for (size_t column = 0; column < widths.size(); ++column) {
            out.Int(ColumnKey(prefix, column), widths[column]);
        }
    }
    out.Int("LAYOUTS_ORDER_STYLE", c.RadioGroupLayoutsOrder);
    out.Bool("LAYOUTS_SHOW_LABEL", c.ShowLabel);
    out.Bool("LAYOUTS_SHOW_POSITION", c.ShowXYPos);
    out.Bool("LAYOUTS_SHOW_DIMENSION", c.ShowLengthXWidth);
    out.Bool("LAYOUTS_SHOW_OFFCUT", c.ShowOffcuts);
    out.Text("LAYOUTS_PRINT_COL", c.EditLayoutsPrintCol);
    out.Text("LAYOUTS_PRINT_ROW", c.EditLayoutsPrintRow);
    out.Bool("LAYOUTS_PRINT_PARTS", c.CheckBoxLayoutsPrintParts);
    out.Int("TRACK_OPTIMIZE_SPEED", c.TrackBarOptimizeSpeed);
    for (const auto& [key, field] : kAutoSaveKeys) {
        out.Bool(key, c.*field);
    }
    out.Int("LABEL_FONT_SIZE", c.LabelFontSize);
    out.Text("LABEL_FONT_NAME", c.LabelFontName);
    out.Bool("AUTO_SETUP_PRINTER_FONT_SIZE", c.CheckBoxAutoPrinterSetupFont);
    out.Int("AUTO_PRINTER_FONT_ZOOM", c.TrackBarPrinterFontZoom);
    out.Text("GCODE_XY_SPEED", c.EditGCodeXYSpeed);
    out.Text("GCODE_Z_SPEED", c.EditGCodeZSpeed);
    out.Text("GCODE_N", c.EditGCodeN);
    out.Text("DXF_FONT_SIZE", c.EditDXFFontSize);
    out.Bool("REPORT_RAW_PANELS", c.chkReportAllRawPanels);
    out.Bool("REPORT_PARTS", c.chkReportAllParts);
    out.Text("G_CODE_COMMEND_SIGNAL", c.EditGCodeCommentSignal);
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        out.Text(kFontKeys[kind].styles, FontStylesText(c.PrinterFonts[kind].styles));
    }
    out.Text("FONT_PRINTER_LABEL_STYLES", FontStylesText(c.LabelFontStyles));
    out.Text("G_CODE_PREFIX_STRINGS", JoinOptionLines(c.MemoGCodePrefix));
    out.Text("G_CODE_SUFFIX_STRINGS", JoinOptionLines(c.MemoGCodeSuffix));
    // Keys of this program's own commands follow every key the shop program wrote.
    out.Text("DIR_RESULTS", c.Folders.Results);
    out.Bool("IMPROVE_RESULT", c.CheckBoxImproveResult);
    out.Int("IMPROVE_SECONDS", c.SpinEditImproveSeconds);
}

std::string WriteOptionFile(const std::filesystem::path& file, const SettingsControls& controls,
                            JobOptions& options) {
    if (std::string reason = UnreadableFileReason(file); !reason.empty()) {
        return reason;
    }
    TIniFile ini(file);
    WriteOptionFile(ini, controls, options);
    return ini.UpdateFile();
}

} // namespace kerfline
