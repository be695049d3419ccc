#include "files/ini/ini_file.h"
#include "files/settings/option_file.h"
#include "tests/support/scratch_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline {
namespace {

using test::ReadText;
using test::ScratchFolder;

// The option file's text as written from `controls` into an empty file.
std::string Written(const SettingsControls& controls) {
    JobOptions options;
    TIniFile ini = TIniFile::FromText("");
    WriteOptionFile(ini, controls, options);
    return ini.Text();
}

TEST(OptionFileTest, MissingFileGivesTheDefaults) {
    ScratchFolder folder;
    SettingsControls controls; // the page as it first appears: Nested, no cost optimization
    controls.EditMeasure = "mm";
    controls.Window.AppLeft = 17;
    controls.Window.PartsGridColWidths[3] = 90;
    controls.ShowXYPos = true;
    JobOptions options;
    options.TRACK_OPTIMIZE_SPEED = 2;
    options.ORDER_OPTIMIZE = true;

    ReadOptionFile(folder / "default.opt", {folder.path(), 0}, controls, options);

    EXPECT_EQ(controls.EditBladeWidth, "0");
    EXPECT_EQ(controls.RadioGroupCutMode, 1);
    EXPECT_TRUE(options.IsGuillotine());
    EXPECT_TRUE(controls.CheckBoxCostOptimize);
    EXPECT_TRUE(controls.CheckBoxFastSpeed);
    EXPECT_FALSE(controls.CheckBoxOrderOptimize);
    EXPECT_FALSE(options.ORDER_OPTIMIZE);
    EXPECT_EQ(options.TRACK_OPTIMIZE_SPEED, 0);
    EXPECT_EQ(options.WHICH_CORNER, 1);
    EXPECT_TRUE(options.OFFCUT_LEN_ROTATABLE);
    EXPECT_TRUE(controls.CheckBoxDisableOffcutsRack && controls.OffcutsRackDisabled);
    EXPECT_TRUE(controls.CheckBoxDisablePartsRack && controls.PartsRackDisabled);
    EXPECT_EQ(controls.ComboBoxTypeSelect, -1); // the picker is empty
    EXPECT_EQ(controls.ColorBoxSheet, 32768u);
    EXPECT_EQ(controls.PrinterFonts[2].EditName, "MS Mincho");
    EXPECT_EQ(controls.PrinterFonts[4].EditSize, "72");
    EXPECT_EQ(controls.EditDrillDepth, "-0.02");
    EXPECT_EQ(controls.TrackBarPrinterFontZoom, 99);
    EXPECT_TRUE(controls.MemoGCodePrefix.empty());
    EXPECT_EQ(controls.Folders.Sheets, folder.path().string());
    EXPECT_EQ(controls.Folders.ExportCnc, folder.path().string());
    EXPECT_TRUE(controls.Files.Parts.empty());
    EXPECT_FALSE(controls.CheckBoxImproveResult);
    EXPECT_EQ(controls.SpinEditImproveSeconds, 10);
    // Keys whose default is the current state keep it.
    EXPECT_EQ(controls.EditMeasure, "mm");
    EXPECT_EQ(controls.Window.AppLeft, 17);
    EXPECT_EQ(controls.Window.PartsGridColWidths[3], 90);
    EXPECT_TRUE(controls.ShowXYPos);
    EXPECT_FALSE(std::filesystem::exists(folder / "default.opt"));
}

TEST(OptionFileTest, FreshControlsMeasureInInches) {
    ScratchFolder folder;
    SettingsControls controls;
    JobOptions options;
    ReadOptionFile(folder / "absent.opt", {folder.path(), 3}, controls, options);
    EXPECT_EQ(controls.EditMeasure, "inch");
    EXPECT_EQ(controls.ComboBoxTypeSelect, 0);
}

struct ValueCase {
    const char* line;
    std::function<void(const SettingsControls&, const JobOptions&)> check;
};

TEST(OptionFileTest, FileValuesAreMappedAsThePageDoes) {
    const std::vector<ValueCase> cases = {
        {"GUILLOTINE=7",
         [](auto& c, auto& o) { EXPECT_TRUE(c.RadioGroupCutMode == 1 && o.IsGuillotine()); }},
        {"GUILLOTINE=2",
         [](auto& c, auto& o) { EXPECT_TRUE(c.RadioGroupCutMode == 2 && o.IsRolling()); }},
        {"GUILLOTINE=0",
         [](auto& c, auto& o) {
             EXPECT_TRUE(c.RadioGroupCutMode == 0 && o.cut_mode == CUT_MODE::cmNested);
         }},
        {"WHICH_CORNER=9",
         [](auto& c, auto& o) { EXPECT_TRUE(c.RadioButtonCorner == 0 && o.WHICH_CORNER == 1); }},
        {"WHICH_CORNER=2",
         [](auto& c, auto& o) { EXPECT_TRUE(c.RadioButtonCorner == 3 && o.WHICH_CORNER == 2); }},
        {"FAST_OPTIMIZE=t", [](auto& c, auto&) { EXPECT_FALSE(c.CheckBoxFastSpeed); }},
        {"COST_OPTIMIZE=F", [](auto& c, auto&) { EXPECT_FALSE(c.CheckBoxCostOptimize); }},
        {"ORDER_OPTIMIZE=T",
         [](auto& c, auto& o) { EXPECT_TRUE(c.CheckBoxOrderOptimize && o.ORDER_OPTIMIZE); }},
        {"SHEET_COLOR=abc", [](auto& c, auto&) { EXPECT_EQ(c.ColorBoxSheet, 32768u); }},
        {"PART_COLOR=$FF", [](auto& c, auto&) { EXPECT_EQ(c.ColorBoxPart, 255u); }},
        {"OFFCUT_LEN_ROTATABLE=0",
         [](auto& c, auto& o) {
             EXPECT_TRUE(c.ComboBoxOffcutRotatable == 1 && !o.OFFCUT_LEN_ROTATABLE);
         }},
        {"OFFCUT_LEN_ROTATABLE=5",
         [](auto& c, auto& o) {
             EXPECT_TRUE(c.ComboBoxOffcutRotatable == 0 && o.OFFCUT_LEN_ROTATABLE);
         }},
        {"MIN_OFFCUT_SIZE=5", [](auto& c, auto&) { EXPECT_EQ(c.EditMinOffcutSize, "0"); }},
        {"MATERIAL_TYPE=2", [](auto& c, auto&) { EXPECT_EQ(c.ComboBoxTypeSelect, 2); }},
        {"MATERIAL_TYPE=3", [](auto& c, auto&) { EXPECT_EQ(c.ComboBoxTypeSelect, 0); }},
        {"MATERIAL_TYPE=-1", [](auto& c, auto&) { EXPECT_EQ(c.ComboBoxTypeSelect, 0); }},
        {"TRACK_OPTIMIZE_SPEED=2",
         [](auto& c, auto& o) {
             EXPECT_TRUE(c.TrackBarOptimizeSpeed == 2 && o.TRACK_OPTIMIZE_SPEED == 2);
         }},
        {"TRACK_OPTIMIZE_SPEED=7", [](auto&, auto& o) { EXPECT_EQ(o.TRACK_OPTIMIZE_SPEED, 2); }},
        {"AUTO_PRINTER_FONT_ZOOM=0",
         [](auto& c, auto&) { EXPECT_EQ(c.TrackBarPrinterFontZoom, 33); }},
        {"APP_WIN_STYLE=1", [](auto& c, auto&) { EXPECT_TRUE(c.Window.Maximized); }},
        {"APP_WIN_STYLE=2", [](auto& c, auto&) { EXPECT_FALSE(c.Window.Maximized); }},
        {"CheckBoxDisablePartsRack=0",
         [](auto& c, auto&) { EXPECT_TRUE(!c.CheckBoxDisablePartsRack && !c.PartsRackDisabled); }},
        {"blade_width=12 3/4", // keys ignore case; measures are not checked
         [](auto& c, auto&) { EXPECT_EQ(c.EditBladeWidth, "12 3/4"); }},
        {"PROJECT_TITLE=\" Job 7 \"",
         [](auto& c, auto&) { EXPECT_EQ(c.EditPrintTitle, " Job 7 "); }},
        {"FONT_DIM_STYLES=xSUB",
         [](auto& c, auto&) {
             EXPECT_EQ(c.PrinterFonts[2].styles, (PrinterFontStyles{true, false, true, true}));
         }},
        {"G_CODE_PREFIX_STRINGS=A###### B######",
         [](auto& c, auto&) {
             EXPECT_EQ(c.MemoGCodePrefix, (std::vector<std::string>{"A", " B"}));
         }},
        {"G_CODE_SUFFIX_STRINGS=A", [](auto& c, auto&) { EXPECT_TRUE(c.MemoGCodeSuffix.empty()); }},
        {"IMPROVE_RESULT=1", [](auto& c, auto&) { EXPECT_TRUE(c.CheckBoxImproveResult); }},
        {"IMPROVE_RESULT=0", [](auto& c, auto&) { EXPECT_FALSE(c.CheckBoxImproveResult); }},
        {"IMPROVE_SECONDS=45", [](auto& c, auto&) { EXPECT_EQ(c.SpinEditImproveSeconds, 45); }},
        {"IMPROVE_SECONDS=0", [](auto& c, auto&) { EXPECT_EQ(c.SpinEditImproveSeconds, 1); }},
        {"IMPROVE_SECONDS=86400",
         [](auto& c, auto&) { EXPECT_EQ(c.SpinEditImproveSeconds, 3600); }},
        {"IMPROVE_SECONDS=soon", [](auto& c, auto&) { EXPECT_EQ(c.SpinEditImproveSeconds, 10); }},
    };
    for (const ValueCase& value : cases) {
        SCOPED_TRACE(value.line);
        SettingsControls controls;
        JobOptions options;
        const TIniFile ini = TIniFile::FromText(std::string("[OPTION]\n") + value.line + "\n");
        ReadOptionFile(ini, {"/shop", 3}, controls, options);
        value.check(controls, options);
    }
}

// Every setting away from its default, so that a key written but not read back shows.
SettingsControls Customised() {
    SettingsControls c;
    c.RadioGroupCutMode = 2;
    c.CheckBoxFastSpeed = false;
    c.CheckBoxCostOptimize = false;
    c.CheckBoxOrderOptimize = true;
    c.EditBladeWidth = "4.5";
    c.EditOvercut = "1";
    c.RadioButtonCorner = 2;
    c.EditLengthEdge = "10";
    c.EditWidthEdge = "12";
    c.EditScrapLen1 = "300";
    c.EditScrapLen2 = "200";
    c.EditDepartableSize = "20";
    c.ComboBoxOffcutRotatable = 1;
    c.EditOffcutsPrefix = "Rest_";
    c.TrackBarOptimizeSpeed = 1;
    c.EditMeasure = "mm";
    c.ColorBoxEdge = 1;
    c.ColorBoxSheet = 2;
    c.ColorBoxPart = 0xFF000000u; // beyond the sign bit of the stored integer
    c.ColorBoxOffcut = 4;
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        c.PrinterFonts[kind].EditSize = std::to_string(10 + kind);
        c.PrinterFonts[kind].EditName = "Font " + std::to_string(kind);
        c.PrinterFonts[kind].styles = {kind == 0, kind == 1, kind == 2, kind == 3};
    }
    c.EditDXFFontSize = "2.5";
    c.CheckBoxPartsInLayout = true;
    c.CheckBoxPrintingComment = false;
    c.CheckBoxLayoutsPrintParts = true;
    c.EditLayoutsPrintCol = "2";
    c.EditLayoutsPrintRow = "3";
    c.EditPrintTitle = "  Kitchen  ";
    c.CheckBoxAutoPrinterSetupFont = false;
    c.TrackBarPrinterFontZoom = 66;
    c.LabelFontSize = 12;
    c.LabelFontName = "Sans";
    c.LabelFontStyles = {false, true, false, true};
    c.CheckBoxZAxis = false;
    c.EditDrillDepth = "-1";
    c.EditSafetyHeigth = "5";
    c.EditGCodeXYSpeed = "1000";
    c.EditGCodeZSpeed = "10";
    c.EditGCodeN = "1";
    c.EditGCodeCommentSignal = ";";
    c.MemoGCodePrefix = {" G90", "G21 ", ""};
    c.MemoGCodeSuffix = {"M30"};
    c.chkReportAllRawPanels = false;
    c.chkReportAllParts = true;
    c.CheckBoxDisableOffcutsRack = false;
    c.CheckBoxDisablePartsRack = false;
    c.ComboBoxTypeSelect = 1;
    c.SheetsLabelPrintIndex = 1;
    c.PartsLabelPrintIndex = 2;
    c.ProfilesLabelPrintIndex = 3;
    c.OffcutsRackLabelPrintIndex = 4;
    c.PartsRackLabelPrintIndex = 5;
    c.LayoutsLabelPrintIndex = 6;
    c.RadioGroupLayoutsOrder = 1;
    c.ShowLabel = false;
    c.ShowXYPos = true;
    c.ShowLengthXWidth = false;
    c.ShowOffcuts = true;
    c.AutoSavePanel = false;
    c.AutoSavePart = false;
    c.AutoSaveOffcut = false;
    c.AutoSavePartRack = false;
    c.AutoSaveProfile = false;
    c.Files = {"/jobs/a.sht", "/jobs/a.prt", "/jobs/a.apt", "/jobs/a.rck", "/jobs/a.prk"};
    c.Folders.Sheets = "/jobs/sheets";
    c.Folders.ImportDxfs = "/jobs/dxf";
    c.Folders.ExportPartsRackExcel = "/jobs/xls";
    c.Folders.ExportCnc = "/jobs/cnc";
    c.Window.AppLeft = -8;
    c.Window.AppTop = 30;
    c.Window.Maximized = true;
    c.Window.SheetsGridColWidths[0] = 120;
    c.Window.PartsRackGridColWidths[6] = 33;
    c.CheckBoxImproveResult = true;
    c.SpinEditImproveSeconds = 25;
    return c;
}

TEST(OptionFileTest, EverySettingSurvivesWritingAndReading) {
    ScratchFolder folder;
    const SettingsControls original = Customised();
    JobOptions options;
    ASSERT_EQ(WriteOptionFile(folder / "default.opt", original, options), "");
    EXPECT_FALSE(options.OFFCUT_LEN_ROTATABLE); // set from the combo box before writing

    SettingsControls read;
    JobOptions read_options;
    ReadOptionFile(folder / "default.opt", {"/elsewhere", 2}, read, read_options);
    EXPECT_EQ(Written(read), Written(original));
    EXPECT_EQ(read.EditPrintTitle, "  Kitchen  ");
    EXPECT_EQ(read.MemoGCodePrefix, original.MemoGCodePrefix);
    EXPECT_EQ(read.ColorBoxPart, 0xFF000000u);
    EXPECT_EQ(read.Folders.Parts, ""); // present, though empty: the program folder is not put in
    EXPECT_TRUE(read_options.IsRolling());
    EXPECT_EQ(read_options.WHICH_CORNER, 4);
}

TEST(OptionFileTest, WritingKeepsLabelSchemesAndForeignLines) {
    ScratchFolder folder;
    const std::string schemes = "[LABEL_SCHEME_1]\nNAME=Door\nCELL_0_0=label\n\n"
                                "[LABEL_SCHEME_9]\nNAME=Shelf\n";
    const auto file = folder.Write("default.opt", "; shop settings\n" + schemes +
                                                      "[OPTION]\nMEASURE=cm\nUNKNOWN_KEY=1\n");
    SettingsControls controls;
    controls.EditMeasure = "mm";
    JobOptions options;
    ASSERT_EQ(WriteOptionFile(file, controls, options), "");

    const std::string text = ReadText(file);
    EXPECT_EQ(
        text.rfind("; shop settings\n" + schemes + "[OPTION]\nMEASURE=mm\nUNKNOWN_KEY=1\n", 0), 0u);
    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("LABEL_SCHEME_9", "NAME", ""), "Shelf");
    // Keys new to the file follow in the order of the table.
    EXPECT_LT(text.find("PARTS_IN_LAYOUT="), text.find("BLADE_WIDTH="));
    EXPECT_LT(text.find("G_CODE_PREFIX_STRINGS="), text.find("G_CODE_SUFFIX_STRINGS="));
    // The improvement's keys come after all the others.
    EXPECT_LT(text.find("G_CODE_SUFFIX_STRINGS="), text.find("IMPROVE_RESULT=0"));
    EXPECT_LT(text.find("IMPROVE_RESULT=0"), text.find("IMPROVE_SECONDS=10"));
}

TEST(OptionFileTest, MemoLinesAndStyles) {
    EXPECT_EQ(JoinOptionLines({"A", "B"}), "A######B######");
    EXPECT_EQ(JoinOptionLines({}), "");
    EXPECT_EQ(SplitOptionLines("A######B######tail"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SplitOptionLines("########"), (std::vector<std::string>{""}));
    std::string many;
    for (int i = 0; i < 10005; ++i) {
        many += "x######";
    }
    EXPECT_EQ(SplitOptionLines(many).size(), 10000u);

    EXPECT_EQ(FontStylesText({true, true, true, true}), "BIUS");
    EXPECT_EQ(FontStylesText({false, true, false, true}), "IS");
    EXPECT_EQ(FontStylesFromText("SIb"), (PrinterFontStyles{false, true, false, true}));
}

TEST(OptionFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    ScratchFolder folder;
    SettingsControls controls;
    JobOptions options;
    // No such folder.
    EXPECT_NE(WriteOptionFile(folder / "missing" / "default.opt", controls, options), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // A folder where the file should be cannot be read, so it is not replaced.
    std::filesystem::create_directory(folder / "dump.opt");
    EXPECT_NE(WriteOptionFile(OptionFilePath(folder.path(), "dump"), controls, options), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dump.opt"));
}

} // namespace
} // namespace kerfline
