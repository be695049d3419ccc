#include "app/settings/caption_set.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "files/ini/ini_file.h"
#include "files/ini/ini_value.h"
#include "files/settings/caption_file.h"

#include <array>
#include <cmath>

namespace kerfline {

namespace {

using enum CaptionKind;

// clang-format off
constexpr std::array kEntries = std::to_array<CaptionEntry>({
    {"----------MENU------------------", ckSeparator, "", "", ""},
    {"Menu File", ckMenuItem, "File1", "&File", ""},
    {"Menu Print Setup", ckMenuItem, "PrintSetup1", "P&rint Setup...", ""},
    {"Menu Support", ckMenuItem, "NeedHelp1", "&Support", ""},
    {"Menu Update", ckMenuItem, "Update1", "&Update", ""},
    {"Menu Exit", ckMenuItem, "FileExitItem", "E&xit", ""},
    {"Menu Edit", ckMenuItem, "Edit1", "&Edit", ""},
    {"Menu Cut", ckMenuItem, "CutItem", "Cu&t", ""},
    {"Menu Copy", ckMenuItem, "CopyItem", "&Copy", ""},
    {"Menu Paste", ckMenuItem, "PasteItem", "&Paste", ""},
    {"Menu Help", ckMenuItem, "Help1", "&Help", ""},
    {"Menu About", ckMenuItem, "HelpAboutItem", "&About...", ""},
    {"Menu Online", ckMenuItem, "Homepage1", "&Online", ""},
    {"Menu Question", ckMenuItem, "emailsupport1", "&Question", ""},
    {"Menu Contents", ckMenuItem, "Contents1", "&Contents", ""},
    {"----------TAB-------------------", ckSeparator, "", "", ""},
    {"Tab Sheets", ckControl, "TabSheetSheets", "Raw Panels", ""},
    {"Tab Parts", ckControl, "TabSheetParts", "Parts", ""},
    {"Tab Profiles", ckControl, "TabSheetAnyShape", "Profiles", ""},
    {"Tab Offcuts", ckControl, "TabSheetOffcuts", "Scrap", ""},
    {"Tab Configure", ckControl, "TabSheetSetup", "Settings", ""},
    {"Tab Layout", ckControl, "TabSheetLayout", "Layouts", ""},
    {"Tab Report", ckControl, "TabSheetReport", "Report", ""},
    {"Tab Part Harp Rack", ckControl, "TabSheetPartHarp", "Parts Harp Rack", ""},
    {"----------BUTTON----------------", ckSeparator, "", "", ""},
    {"Start Optimize Button", ckToolButton, "StartOptimize", "", "Start optimize job"},
    {"Cut Tool Button", ckToolButton, "CutButton", "", "Cut|Cuts the selection and puts it on the Clipboard"},
    {"Copy Tool Button", ckToolButton, "CopyButton", "", "Copy|Copies the selection and puts it on the Clipboard"},
    {"Paste Tool Button", ckToolButton, "PasteButton", "", "Paste|Inserts Clipboard contents"},
    {"Help Tool Button", ckToolButton, "HelpButton", "", "Help"},
    {"Load File Button", ckControl, "SheetsOpen", "Load", "Load a table file and replace all existing data"},
    {"Save File Button", ckControl, "SheetsSave", "Save", "Save data to a file"},
    {"Save As Button", ckControl, "SheetsSaveas", "Save As...", "Save data to a file with a different name"},
    {"Delete Button", ckControl, "SheetsDelete", "Delete This Record", "Remove this record from list"},
    {"Delete All Button", ckControl, "SheetsDeleteAll", "Delete All Records", "Remove all records from list"},
    {"Save Configure Button", ckControl, "ButtonSaveOptions", "Save Configure", ""},
    {"Print Font Setup Button", ckControl, "ButtonFontSetup", "Normal", ""},
    {"Print Label Setup Button", ckControl, "ButtonFontLabel", "Label", ""},
    {"Print Dimension Setup Button", ckControl, "ButtonFontDim", "Dimension", ""},
    {"Print Position Setup Button", ckControl, "ButtonFontPosition", "(left, top)", ""},
    {"Print Cut Sequence Setup Button", ckControl, "ButtonFontCutSeq", "Cut Sequence", ""},
    {"Auto Rearrange Button", ckControl, "ButtonLayoutAgain", "Auto Rearrange", "Optimize this layout again"},
    {"Save Offcut Button", ckControl, "ButtonSaveOffcuts", "Save Offcuts", ""},
    {"Print All Button", ckControl, "ButtonPrintAll", "Print All", "Print All panels layout"},
    {"Print Current Button", ckControl, "ButtonPrintCurrentPage", "Print Current", "Print Current Panel Layout"},
    {"Print Report Button", ckControl, "ButtonPrintReport", "Print", "Print Summary Report"},
    {"Save Layout Button", ckControl, "ButtonSaveLayout", "Save Result", ""},
    {"Load Layout Button", ckControl, "ButtonLoadLayout", "Load Result", ""},
    {"Export DXF Button", ckControl, "ButtonExportDXF", "Export DXF", "Export layouts data to AUTOCAD DXF File"},
    {"Export HTML Button", ckControl, "ButtonSaveToHtml", "Export HTML/csv", "Export layouts data to HTML file"},
    {"Export G Code Button", ckControl, "ButtonExportGCode", "Export G Code", "Export layout data to G code"},
    {"Update Sheets Button", ckControl, "ButtonUpdateSheets", "Update Sheets", ""},
    {"Manual Button", ckControl, "ButtonManual", "Manual", ""},
    {"Manual Confirm Button", ckControl, "ButtonConfirm", "Confirm", ""},
    {"Manual Cancel Button", ckControl, "ButtonCancelManual", "Cancel", ""},
    {"Add Profile Button", ckControl, "ButtonAddAnyShape", "<< Add", ""},
    {"Import DXF Button", ckControl, "ButtonImportDXF", "Import DXF", ""},
    {"Print Rack Button", ckControl, "ButtonPrintOffcutRack", "Print", "Print all offcuts in offcuts harp rack"},
    {"Reset Rack Button", ckControl, "ButtonResetOffcutRack", "Reset", "Reset offcuts harp rack"},
    {"Material Type Setup Button", ckControl, "ButtonTypeSetup", "Panels Type Setup", "Add, delete or modify material type"},
    {"Add Part To Rack Button", ckControl, "ButtonAddPartToRack", "Parts To Rack", "Add all parts to harp rack"},
    {"Add Offcut To Rack Button", ckControl, "ButtonAddOffcutToRack", "Offcuts To Rack", "Add all offcuts to harp rack"},
    {"Harp Rack Report Button", ckText, "", "summary", ""},
    {"Summary Harp Rack Button", ckControl, "ButtonReportOffcutsRack", "Report", "Summary"},
    {"Delete Layout Button", ckControl, "ButtonDeleteLayout", "Delete This Layout", "Delete current layout"},
    {"Update All Data Button", ckControl, "ButtonUpdateAll", "Update All", "Remove used panels and parts, add all reusable offcuts to PANELS or OFFCUTS table"},
    {"Append Data File Button", ckControl, "ButtonAppendSheetsFromFile", "Append", "Load a table file and merge its data with the existing data"},
    {"Find Best Size", ckControl, "ButtonFindBestLength", "Find best size", ""},
    {"----------MATERIAL--------------", ckSeparator, "", "", ""},
    {"Total Area Caption", ckControl, "LabelTotalArea_Sheets", "Total Area ", ""},
    {"Total Qty Caption", ckControl, "LabelQty_Sheets", "Qty.", ""},
    {"Total Cost Caption", ckControl, "LabelCost_Sheets", "Cost", ""},
    {"Opened File Caption", ckControl, "LabelFileName_Sheets", "File Name", "File Path and Name"},
    {"Part Label Caption", ckText, "", "name", ""},
    {"Part Length Caption", ckText, "", "length", ""},
    {"Part Width Caption", ckText, "", "width", ""},
    {"Part Qty Caption", ckText, "", "quantity", ""},
    {"Part Rotate Caption", ckText, "", "rotatable", ""},
    {"Part Shape Caption", ckText, "", "rectangle/circle", ""},
    {"Parts BG Type Caption", ckText, "", "band/grinding type", ""},
    {"Left Top Caption", ckControl, "ShowXYPos", "(left,top)", "Show all parts and offcuts position"},
    {"Cut Sequence Caption", ckText, "", "cut sequence", ""},
    {"Layout Sheet Label Caption", ckControl, "LabelLayoutLabel", "Name", ""},
    {"Layout Sheet Length Caption", ckControl, "LabelLayoutLength", "Length", ""},
    {"Layout Sheet Width Caption", ckControl, "LabelLayoutWidth", "Width", ""},
    {"Layout Sheet Qty Caption", ckControl, "LabelLayoutQty", "Quantity", ""},
    {"Layout Sheet Cost Caption", ckControl, "LabelLayoutCost", "Price", ""},
    {"Parts in Layout Caption", ckControl, "LabelPartsInLayout", "Parts in Layout", ""},
    {"Select Profile Caption", ckControl, "GroupBoxEditShape", "Select Profile", ""},
    {"Sheets Priority", ckText, "", "priority", ""},
    {"Print Font Name Caption", ckControl, "LabelPrinterFontName", "Name", ""},
    {"Confirm Data Caption", ckText, "", "confirm", ""},
    {"Cancel Data Caption", ckText, "", "cancel", ""},
    {"Slot Qty Caption", ckText, "", "slot quantity", ""},
    {"Add Material Type Caption", ckText, "", "add", ""},
    {"Delete Material Type Caption", ckText, "", "delete", ""},
    {"Modify Material Type Caption", ckText, "", "modify", ""},
    {"Remove All Material Type Caption", ckText, "", "remove all", ""},
    {"Save Material Type Caption", ckText, "", "save", ""},
    {"sDisableOffcutsRack", ckText, "", "disable scraps rack", ""},
    {"sDiablePartsRack", ckText, "", "disable pieces rack", ""},
    {"sButtonDeleteEmpty", ckText, "", "Delete Empty", ""},
    {"Order of Layouts Caption", ckText, "", "order", ""},
    {"Overcut Caption", ckControl, "LabelOvercut", "Overcut", ""},
    {"----------GLOSSARY--------------", ckSeparator, "", "", ""},
    {"Comment Caption", ckText, "", "note", ""},
    {"Sqr Caption", ckText, "", " square ", ""},
    {"Area Caption", ckControl, "LabelLayoutArea", "Area", ""},
    {"Waste Area Caption", ckControl, "LabelLayoutWaste", "Waste", ""},
    {"Color Caption", ckText, "", "color", ""},
    {"Layout Sheet Utilization Caption", ckControl, "LabelLayoutUtilization", "Utilization", ""},
    {"TRUE Caption", ckText, "", "yes", ""},
    {"FALSE Caption", ckText, "", "no", ""},
    {"Rectangle Shape", ckText, "", "rectangle", ""},
    {"Circle Shape", ckText, "", "circle", ""},
    {"Sheet USED Caption", ckText, "", "used", ""},
    {"Sheet REST Caption", ckText, "", "surplus", ""},
    {"Total Usable Area", ckText, "", "total recyclable area", ""},
    {"Total Cost", ckText, "", "total price", ""},
    {"Total Waste Area", ckText, "", "total waste area", ""},
    {"Max Parts Qty", ckText, "", "maximum quantity", ""},
    {"Used Parts Qty", ckText, "", "used quantity", ""},
    {"Utilization Include Usable Offcuts Caption", ckText, "", "utilization (include recyclable scraps)", ""},
    {"Total Usable Offcuts Area Caption", ckText, "", "recyclable scraps area", ""},
    {"----------CONFIGURE-------------", ckSeparator, "", "", ""},
    {"Guillotine Caption", ckText, "", "guillotine", ""},
    {"Nested Caption", ckText, "", "nesting", ""},
    {"Rolling Caption", ckText, "", "rolling", ""},
    {"Fast Optimize Caption", ckControl, "CheckBoxFastSpeed", "Fast Optimize", "Highest speed, Min. optimization"},
    {"Cost Optimize Caption", ckControl, "CheckBoxCostOptimize", "Cost Optimize", "Find the Minimum Cost solution"},
    {"Order Optimize Caption", ckControl, "CheckBoxOrderOptimize", "Order Optimize", "Use the panels in stock and find the best panels purchase plan"},
    {"Measure Caption", ckControl, "LabelSetupMeasure", "Measure", "mm, cm, dm, m,  inch, foot, etc"},
    {"Printer Font Size Caption", ckControl, "LabelSetupPrinterFont", "Size", ">=8"},
    {"Blade Width Caption", ckControl, "LabelSetupBladeWidth", "Blade Width", "Part to part gap"},
    {"Length Edge Caption", ckControl, "LabelSetupLengthEdge", "Length Edge", "Edge, Unusable."},
    {"Width Edge Caption", ckControl, "LabelSetupWidthEdge", "Width Edge", "Edge, Unusable."},
    {"Scrap Criteria Caption", ckControl, "GroupBoxScrap", "Min. Length x Width of reusable offcuts", ""},
    {"Scrap Min. Length Caption", ckControl, "LabelSetupMinScrap1", "Min. Length", ""},
    {"Scrap Min. Width Caption", ckControl, "LabelSetupMinScrap2", "Min. Width", ""},
    {"G code Caption", ckControl, "GroupBoxGCode", "CNC G Code", ""},
    {"Z Axis Caption", ckControl, "CheckBoxZAxis", "Z Axis", ""},
    {"Drill Depth Caption", ckControl, "LabelDrillDepth", "Drill Depth", ""},
    {"Safety Heigth Caption", ckControl, "LabelSafetyHeigth", "Safety Height", ""},
    {"Standard Profile Var Name Caption", ckText, "", "variable name", ""},
    {"Standard Profile Value Caption", ckText, "", "value", ""},
    {"Material Type Caption", ckControl, "GroupBoxMaterialType", "Panels Type", ""},
    {"Printer Font Setup Caption", ckControl, "GroupBoxSettingsPrinter", "Printer", ""},
    {"Print Title Caption", ckControl, "LabelPrintTitle", "Print on title", ""},
    {"Minimum Offcut Size Caption", ckControl, "LabelMinOffcutSize", "Minimum Offcut Size ", ""},
    {"Import Caption", ckText, "", "import", ""},
    {"Export Caption", ckText, "", "export", ""},
    {"Ignore Caption", ckText, "", "======", ""},
    {"Include Column Titles Caption", ckText, "", "include column titles", ""},
    {"Offcuts Prefix Caption", ckText, "", "scraps prefix", ""},
    {"Dimension Caption", ckText, "", "dimension", ""},
    {"Fastest to Max Utilization Speed Bar Caption", ckText, "", " << fastest  |  Max.  Optimization >> ", ""},
    {"Band Caption", ckText, "", "band", ""},
    {"Grinding Caption", ckText, "", "grinding", ""},
    {"Band and Grinding Label Caption", ckText, "", "name", ""},
    {"Rotatable Caption", ckText, "", "rotatable", ""},
    {"Non-Rotatable Caption", ckText, "", "no rotatable", ""},
    {"Scale Size Caption", ckControl, "CheckBoxAutoPrinterSetupFont", "Scale Size", ""},
    {"Report Raw Panels List Caption", ckControl, "chkReportAllRawPanels", "raw panels list", ""},
    {"Report Pieces List Caption", ckControl, "chkReportAllParts", "pieces list", ""},
    {"----------MESSAGE---------------", ckSeparator, "", "", ""},
    {"MSG_MANUAL_LOCK", ckText, "", "before you confirm or cancel the manual in layout, all are disable", ""},
    {"MSG_SHEET_LABEL_CANT_BE_EMPTY", ckText, "", "the field can not be empty", ""},
    {"MSG_SHEET_LENGTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_SHEET_WIDTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_SHEET_QTY_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_SHEET_COST_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_SHEET_PRIORITY_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_PART_LABEL_CANT_BE_EMPTY", ckText, "", "the field can not be empty", ""},
    {"MSG_PART_LENGTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_PART_WIDTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_PART_QTY_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_SCROLL_LAYOUT_TOTAL", ckText, "", "total", ""},
    {"MSG_SCROLL_LAYOUT_CURRENT", ckText, "", "current layout", ""},
    {"MSG_OPEN_FILE_TITLE", ckText, "", "open a file", ""},
    {"MSG_SAVE_AS_FILE_TITLE", ckText, "", "save as", ""},
    {"MSG_SHEET_DATA_IS_EMPTY", ckText, "", "raw panels list is empty", ""},
    {"MSG_PART_DATA_IS_EMPTY", ckText, "", "pieces list is empty", ""},
    {"MSG_BLADE_WIDTH_FORMAT_INVALID", ckText, "", "blade width is invalid", ""},
    {"MSG_WIDTH_EDGE_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_LENGTH_EDGE_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", ckText, "", "the data of field is invalid", ""},
    {"MSG_LAYOUT_IS_EMPTY", ckText, "", "layout list is empty, please click optimize button in Toolsbar", ""},
    {"MSG_CANT_READ_IMPORT_TXT_FILE", ckText, "", "Can not read file", ""},
    {"MSG_LABEL_ISNT_UNIQUE", ckText, "", "name is not unique", ""},
    {"MSG_CANT_GET_RESULT", ckText, "", "Can not get solution, please check the data.", ""},
    {"MSG_CANT_OPEN_FILE", ckText, "", "file is not exist or file is being used", ""},
    {"MSG_NOT_FIND_POLYLINE_DATA", ckText, "", "not find any profiles in DXF file", ""},
    {"MSG_DXF_ERROR_OUTSIDE", ckText, "", "DXF polyline dimension must be less than 999.999", ""},
    {"MSG_PROFILE_FILE_FORMAT_ERROR", ckText, "", "profile file is invalid", ""},
    {"MSG_PROFILE_KEPT_NOT_CUT", ckText, "", "kept in the profile file, not cut", ""},
    {"MSG_SHAPE_PARA_FORMAT_INVALID", ckText, "", "variant value is invalid", ""},
    {"MSG_SELECT_SHAPE_LABEL_EMPTY", ckText, "", "profile name is empty", ""},
    {"MSG_SAME_FIELD_ERROR", ckText, "", "same field error", ""},
    {"MSG_NEED_INSTALL_EXCEL", ckText, "", "EXCEL is not installed", ""},
    {"MSG_NEED_EXCEL", ckText, "", "need EXCEL", ""},
    {"MSG_TOO_MANY_PIECES", ckText, "", "too many pieces for one job", ""},
    {"MSG_OUT_OF_MEMORY", ckText, "", "not enough memory for this job", ""},
    {"----------PRINT LABEL---------------", ckSeparator, "", "", ""},
    {"MSG_INVALID_DATA", ckText, "", "invalid data", ""},
    {"sPrintLabelInch", ckText, "", "inch", ""},
    {"sPrintLabelMm", ckText, "", "mm", ""},
    {"sPrintLabel", ckText, "", "print label", ""},
    {"sPrintLabelColumnQty", ckText, "", "column", ""},
    {"sPrintLabelRowQty", ckText, "", "row", ""},
    {"sPrintLabelHoriGap", ckText, "", "interval", ""},
    {"sPrintLabelVertGap", ckText, "", "interval", ""},
    {"sPrintLabelWidthMarge", ckText, "", "margin", ""},
    {"sPrintLabelLengthMarge", ckText, "", "margin", ""},
    {"sPrintLabelEnableTitle", ckText, "", "enable", ""},
    {"sPrintLabelTopTitleWidth", ckText, "", "dimension", ""},
    {"sPrintLabelLeftTitleLength", ckText, "", "dimension", ""},
    {"sPrintLabelRow", ckText, "", "row", ""},
    {"sPrintLabelCol", ckText, "", "column", ""},
    {"sPrintLabelPrintSetup", ckText, "", "printer setup", ""},
    {"sPrintLabelPrintAll", ckText, "", "print all", ""},
    {"sPrintLabelPrintSelected", ckText, "", "print selected", ""},
    {"sPrintLabelFrom", ckText, "", "print from", ""},
    {"sPrintLabelFromRow", ckText, "", "row", ""},
    {"sPrintLabelFromCol", ckText, "", "column", ""},
    {"sLabelScheme", ckText, "", "label scheme", ""},
    {"sPrintLabelPreview", ckText, "", "preview", ""},
    {"Print Layout Columns Per Page Caption", ckText, "", "columns per page", ""},
    {"Print Layout Rows Per Page Caption", ckText, "", "rows per page", ""},
    {"Date Caption", ckText, "", "date", ""},
    {"Time Caption", ckText, "", "time", ""},
    {"Distinct Label Caption", ckText, "", "distinct", ""},
    {"---------DXF Layer ------------------", ckSeparator, "", "", ""},
    {"DXF Layer Offcuts", ckText, "", "scraps", ""},
    {"DXF Layer Parts", ckText, "", "parts", ""},
    {"DXF Layer Parts Label", ckText, "", "parts name", ""},
    {"DXF Layer Parts Origin", ckText, "", "parts origin", ""},
    {"DXF Layer Parts LxW", ckText, "", "parts dimension", ""},
    {"DXF Layer Report", ckText, "", "Layout Report", ""},
    {"DXF Layer Sheet", ckText, "", "raw panels", ""},
    {"DXF Polyline Exporting", ckText, "", "Y", ""},
    {"DXF Text Font Size", ckText, "", "4.0", ""},
    {"----------EDITING AND RESULTS---", ckSeparator, "", "", ""},
    {"Menu Undo", ckMenuItem, "UndoItem", "&Undo", ""},
    {"Menu Redo", ckMenuItem, "RedoItem", "&Redo", ""},
    {"Stop Tool Button", ckToolButton, "StopOptimize", "", "Stop the running job"},
    {"MSG_RESULT_FILE_INVALID", ckText, "", "this file holds no result or is damaged", ""},
    {"MSG_RESULT_FILE_NEWER", ckText, "", "this result was saved by a newer version", ""},
    {"MSG_RESULT_FILE_FILTER", ckText, "", "Kerfline 2D results", ""},
    {"----------IMPROVEMENT-----------", ckSeparator, "", "", ""},
    {"Improve Result Caption", ckControl, "CheckBoxImproveResult", "Search for fewer sheets", "After the optimization, search on for layouts that use fewer sheets or cost less, and keep them only when they are better"},
    {"Improve Seconds Caption", ckControl, "LabelImproveSeconds", "seconds per material type", "How long the search for fewer sheets may take for each material type"},
});
// clang-format on

bool HasCaption(CaptionKind kind) {
    return kind == ckText || kind == ckControl || kind == ckMenuItem;
}

bool HasHint(CaptionKind kind) {
    return kind == ckControl || kind == ckToolButton;
}

} // namespace

std::span<const CaptionEntry> CaptionEntries() {
    return kEntries;
}

const CaptionEntry* FindCaptionEntry(std::string_view key) {
    for (const CaptionEntry& entry : kEntries) {
        if (entry.kind != ckSeparator && entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CaptionText(std::string_view key) {
    const CaptionEntry* entry = FindCaptionEntry(key);
    return Captions().Text(key, entry ? entry->caption : std::string_view());
}

std::string CaptionHint(std::string_view key) {
    const CaptionEntry* entry = FindCaptionEntry(key);
    return Captions().Hint(key, entry ? entry->hint : std::string_view());
}

namespace {

// The texts of one key from a caption file; a key the file lacks keeps its texts.
void ReadEntry(const CaptionEntry& entry, const TIniFile& file) {
    CaptionTable& table = Captions();
    if (HasCaption(entry.kind)) {
        if (auto text = ReadIniText(file, kCaptionSection, entry.key)) {
            table.Set(entry.key, *text);
        }
    }
    if (HasHint(entry.kind)) {
        if (auto text = ReadIniText(file, kHintSection, entry.key)) {
            table.SetHint(entry.key, *text);
        }
    }
}

void WriteEntry(const CaptionEntry& entry, TIniFile& file) {
    if (HasCaption(entry.kind)) {
        WriteIniText(file, kCaptionSection, entry.key, CaptionText(entry.key));
    }
    if (HasHint(entry.kind)) {
        WriteIniText(file, kHintSection, entry.key, CaptionHint(entry.key));
    }
}

void EditorToEntry(const CaptionEntry& entry, const CaptionEditor& editor) {
    CaptionTable& table = Captions();
    if (HasCaption(entry.kind)) {
        table.Set(entry.key, editor.EditModifyCaption);
    }
    if (HasHint(entry.kind)) {
        table.SetHint(entry.key, editor.EditModifyHint);
    }
}

void EntryToEditor(const CaptionEntry& entry, CaptionEditor& editor) {
    if (HasCaption(entry.kind)) {
        editor.EditModifyCaption = CaptionText(entry.key);
    } else {
        editor.CaptionEditVisible = false;
    }
    if (HasHint(entry.kind)) {
        editor.EditModifyHint = CaptionHint(entry.key);
    } else if (entry.kind == ckText) {
        editor.HintEditVisible = false;
    }
}

} // namespace

void SetCaptionIndex(size_t m_index, CaptionSet m_settype, TIniFile* p_File,
                     CaptionEditor* editor) {
    if (m_index >= kEntries.size() || kEntries[m_index].kind == ckSeparator) {
        return;
    }
    const CaptionEntry& entry = kEntries[m_index];
    const bool file_direction =
        m_settype == CaptionSet::csFile2Cap || m_settype == CaptionSet::csCap2File;
    if ((file_direction && p_File == nullptr) || (!file_direction && editor == nullptr)) {
        return;
    }
    switch (m_settype) {
    case CaptionSet::csFile2Cap:
        ReadEntry(entry, *p_File);
        break;
    case CaptionSet::csCap2File:
        WriteEntry(entry, *p_File);
        break;
    case CaptionSet::csEdit2Cap:
        EditorToEntry(entry, *editor);
        break;
    case CaptionSet::csCap2Edit:
        EntryToEditor(entry, *editor);
        break;
    }
}

void ApplyCaptionFile(const TIniFile& file, JobOptions& options) {
    for (const CaptionEntry& entry : kEntries) {
        if (entry.kind != ckSeparator) {
            ReadEntry(entry, file);
        }
    }
    RefreshCaption(options);
}

void ReadCaptionFile(const std::filesystem::path& m_filename, JobOptions& options) {
    ApplyCaptionFile(TIniFile(m_filename), options);
}

void WriteCaptionTexts(TIniFile& file) {
    for (size_t i = 0; i < kEntries.size(); ++i) {
        SetCaptionIndex(i, CaptionSet::csCap2File, &file, nullptr);
    }
}

std::string WriteCaptionFile(const std::filesystem::path& m_filename) {
    if (std::string reason = UnreadableFileReason(m_filename); !reason.empty()) {
        return reason;
    }
    TIniFile file(m_filename);
    WriteCaptionTexts(file);
    return file.UpdateFile();
}

void RefreshCaption(JobOptions& options) {
    try {
        const int32_t height = MeasureTextToInt(CaptionText("DXF Text Font Size"));
        options.DXF_FONT_SIZE = std::fabs(height / 1000.0);
    } catch (const ConversionError&) {
        // The height stays as it was.
    }
}

bool DxfPolylineExporting() {
    return CaptionText("DXF Polyline Exporting") == "Y";
}

} // namespace kerfline
