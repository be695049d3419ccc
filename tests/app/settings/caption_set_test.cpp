#include "app/settings/caption_editor.h"
#include "app/settings/caption_set.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "files/ini/ini_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kerfline {
namespace {

using test::ReadText;
using test::ScratchFolder;

size_t IndexOf(std::string_view key) {
    const auto entries = CaptionEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == key) {
            return i;
        }
    }
    ADD_FAILURE() << "no key " << key;
    return entries.size();
}

class CaptionSetTest : public ::testing::Test {
protected:
    void SetUp() override { Captions().Clear(); }
    void TearDown() override { Captions().Clear(); }

    JobOptions options_;
};

TEST_F(CaptionSetTest, TheKeyTableIsConsistent) {
    std::set<std::string_view> keys;
    size_t separators = 0;
    for (const CaptionEntry& entry : CaptionEntries()) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(keys.insert(entry.key).second) << "key twice";
        switch (entry.kind) {
        case CaptionKind::ckSeparator:
            ++separators;
            EXPECT_EQ(entry.key.substr(0, 9), "---------");
            break;
        case CaptionKind::ckText:
            EXPECT_TRUE(entry.target.empty() && entry.hint.empty());
            break;
        case CaptionKind::ckControl:
        case CaptionKind::ckMenuItem:
            EXPECT_FALSE(entry.target.empty() || entry.caption.empty());
            break;
        case CaptionKind::ckToolButton:
            EXPECT_TRUE(!entry.target.empty() && entry.caption.empty() && !entry.hint.empty());
            break;
        }
    }
    EXPECT_EQ(separators, 11u);
    // Each group follows its separator, in the picker's order.
    const auto entries = CaptionEntries();
    EXPECT_EQ(entries[0].key, "----------MENU------------------");
    EXPECT_EQ(entries[1].key, "Menu File");
    EXPECT_EQ(entries[IndexOf("Tab Sheets") - 1].key, "----------TAB-------------------");
    EXPECT_EQ(entries[IndexOf("MSG_INVALID_DATA") - 1].key, "----------PRINT LABEL---------------");
    // Keys of this program's own commands follow the DXF group, in groups of their own.
    EXPECT_EQ(entries[IndexOf("DXF Text Font Size") + 1].key, "----------EDITING AND RESULTS---");
    EXPECT_EQ(entries[IndexOf("----------IMPROVEMENT-----------") - 1].key,
              "MSG_RESULT_FILE_FILTER");
    EXPECT_EQ(entries.back().key, "Improve Seconds Caption");
    EXPECT_LT(IndexOf("Harp Rack Report Button"), IndexOf("Summary Harp Rack Button"));
}

TEST_F(CaptionSetTest, BuiltInTextsByKind) {
    struct Case {
        const char* key;
        CaptionKind kind;
        const char* target;
        const char* caption;
        const char* hint;
    };
    const Case cases[] = {
        {"Menu Print Setup", CaptionKind::ckMenuItem, "PrintSetup1", "P&rint Setup...", ""},
        {"Tab Offcuts", CaptionKind::ckControl, "TabSheetOffcuts", "Scrap", ""},
        {"Start Optimize Button", CaptionKind::ckToolButton, "StartOptimize", "",
         "Start optimize job"},
        {"Cut Tool Button", CaptionKind::ckToolButton, "CutButton", "",
         "Cut|Cuts the selection and puts it on the Clipboard"},
        {"Update All Data Button", CaptionKind::ckControl, "ButtonUpdateAll", "Update All",
         "Remove used panels and parts, add all reusable offcuts to PANELS or OFFCUTS table"},
        {"Harp Rack Report Button", CaptionKind::ckText, "", "summary", ""},
        {"Total Area Caption", CaptionKind::ckControl, "LabelTotalArea_Sheets", "Total Area ", ""},
        {"Measure Caption", CaptionKind::ckControl, "LabelSetupMeasure", "Measure",
         "mm, cm, dm, m,  inch, foot, etc"},
        {"Sqr Caption", CaptionKind::ckText, "", " square ", ""},
        {"Fastest to Max Utilization Speed Bar Caption", CaptionKind::ckText, "",
         " << fastest  |  Max.  Optimization >> ", ""},
        {"MSG_LAYOUT_IS_EMPTY", CaptionKind::ckText, "",
         "layout list is empty, please click optimize button in Toolsbar", ""},
        {"Report Pieces List Caption", CaptionKind::ckControl, "chkReportAllParts", "pieces list",
         ""},
        {"DXF Polyline Exporting", CaptionKind::ckText, "", "Y", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CaptionEntry* entry = FindCaptionEntry(c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, c.kind);
        EXPECT_EQ(entry->target, c.target);
        EXPECT_EQ(CaptionText(c.key), c.caption);
        EXPECT_EQ(CaptionHint(c.key), c.hint);
    }
    EXPECT_EQ(FindCaptionEntry("----------TAB-------------------"), nullptr);
    EXPECT_EQ(FindCaptionEntry("tab sheets"), nullptr);
}

TEST_F(CaptionSetTest, AMissingCaptionFileLeavesTheBuiltInTexts) {
    ScratchFolder folder;
    ReadCaptionFile(folder / "default.cap", options_);
    EXPECT_EQ(CaptionText("Tab Sheets"), "Raw Panels");
    EXPECT_EQ(CaptionHint("Load File Button"), "Load a table file and replace all existing data");
    EXPECT_FALSE(std::filesystem::exists(folder / "default.cap"));
}

TEST_F(CaptionSetTest, ACaptionFileOverridesTheTextsItNames) {
    Captions().Set("Tab Parts", "changed before");
    const TIniFile file = TIniFile::FromText(
        "[CAPTION]\nTab Sheets=Rohplatten\ntab parts=Teile\nNo Such Key=x\n"
        "Start Optimize Button=toolbar buttons have no caption\nSqr Caption=\" m² \"\n"
        "Menu Exit=&Beenden\n"
        "[HINT]\nTab Sheets=Platten auf Lager\nMSG_INVALID_DATA=texts have no hint\n"
        "Start Optimize Button=Optimierung starten\nMenu Exit=menu items have no hint\n");
    ApplyCaptionFile(file, options_);

    EXPECT_EQ(CaptionText("Tab Sheets"), "Rohplatten");
    EXPECT_EQ(CaptionHint("Tab Sheets"), "Platten auf Lager");
    EXPECT_EQ(CaptionText("Tab Parts"), "Teile"); // keys ignore case
    EXPECT_EQ(CaptionText("Sqr Caption"), " m² ");
    EXPECT_EQ(CaptionText("Menu Exit"), "&Beenden");
    EXPECT_EQ(CaptionHint("Start Optimize Button"), "Optimierung starten");
    // What a kind does not carry is not taken; keys the file lacks keep their texts.
    EXPECT_EQ(CaptionText("Start Optimize Button"), "");
    EXPECT_EQ(CaptionHint("MSG_INVALID_DATA"), "");
    EXPECT_EQ(CaptionHint("Menu Exit"), "");
    EXPECT_EQ(Captions().Text("No Such Key", "none"), "none");
    EXPECT_EQ(CaptionText("Tab Report"), "Report");
}

TEST_F(CaptionSetTest, TheBundledEnglishFileHoldsTheBuiltInTexts) {
    TIniFile written = TIniFile::FromText("");
    WriteCaptionTexts(written);
    EXPECT_EQ(ReadText(test::BundledData() / "default.cap"), written.Text());

    // And written texts come back exactly, blanks included.
    Captions().Set("Tab Sheets", "Lager");
    Captions().SetHint("Cut Tool Button", " cut ");
    TIniFile changed = TIniFile::FromText("");
    WriteCaptionTexts(changed);
    Captions().Clear();
    ApplyCaptionFile(TIniFile::FromText(changed.Text()), options_);
    EXPECT_EQ(CaptionText("Tab Sheets"), "Lager");
    EXPECT_EQ(CaptionHint("Cut Tool Button"), " cut ");
    EXPECT_EQ(CaptionText("Sqr Caption"), " square ");
}

TEST_F(CaptionSetTest, SetAsDefaultIsWhatTheNextStartShows) {
    ScratchFolder folder;
    Captions().Set("Tab Layout", "Zuschnitt");
    ASSERT_EQ(ButtonSetAsDefaultCaptionClick(folder.path()), "");

    Captions().Clear(); // a new start
    ReadCaptionFile(DefaultCaptionFilePath(folder.path()), options_);
    EXPECT_EQ(CaptionText("Tab Layout"), "Zuschnitt");

    std::filesystem::remove(folder / "default.cap");
    Captions().Clear();
    ReadCaptionFile(DefaultCaptionFilePath(folder.path()), options_);
    EXPECT_EQ(CaptionText("Tab Layout"), "Layouts");
}

TEST_F(CaptionSetTest, TheEditorShowsAndChangesOneKey) {
    CaptionEditor editor;
    ComboBoxInterfaceCaptionChange(editor, static_cast<int>(IndexOf("MSG_INVALID_DATA")));
    EXPECT_EQ(editor.EditModifyCaption, "invalid data");
    EXPECT_TRUE(editor.CaptionEditVisible);
    EXPECT_FALSE(editor.HintEditVisible);

    ComboBoxInterfaceCaptionChange(editor, static_cast<int>(IndexOf("Blade Width Caption")));
    EXPECT_TRUE(editor.CaptionEditVisible && editor.HintEditVisible);
    EXPECT_EQ(editor.EditModifyCaption, "Blade Width");
    EXPECT_EQ(editor.EditModifyHint, "Part to part gap");
    editor.EditModifyCaption = "Kerf";
    editor.EditModifyHint = "Saw blade";
    ButtonConfirmCaptionClick(editor, options_);
    EXPECT_EQ(CaptionText("Blade Width Caption"), "Kerf");
    EXPECT_EQ(CaptionHint("Blade Width Caption"), "Saw blade");

    ComboBoxInterfaceCaptionChange(editor, static_cast<int>(IndexOf("Help Tool Button")));
    EXPECT_FALSE(editor.CaptionEditVisible);
    EXPECT_EQ(editor.EditModifyHint, "Help");

    // A separator shows empty edits, and confirming it changes nothing.
    TIniFile before = TIniFile::FromText("");
    WriteCaptionTexts(before);
    ComboBoxInterfaceCaptionChange(
        editor, static_cast<int>(IndexOf("---------DXF Layer ------------------")));
    EXPECT_TRUE(editor.EditModifyCaption.empty() && editor.EditModifyHint.empty());
    editor.EditModifyCaption = "x";
    editor.EditModifyHint = "y";
    ButtonConfirmCaptionClick(editor, options_);
    TIniFile after = TIniFile::FromText("");
    WriteCaptionTexts(after);
    EXPECT_EQ(after.Text(), before.Text());
}

TEST_F(CaptionSetTest, TheDxfTextHeightFollowsItsCaption) {
    struct Case {
        const char* text;
        double height;
    };
    const Case cases[] = {{"-2", 2.0}, {"1 1/2", 1.5}, {"3/8", 0.375}, {"abc", 7.0}, {"", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        options_.DXF_FONT_SIZE = 7.0;
        ApplyCaptionFile(
            TIniFile::FromText(std::string("[CAPTION]\nDXF Text Font Size=") + c.text + "\n"),
            options_);
        EXPECT_DOUBLE_EQ(options_.DXF_FONT_SIZE, c.height);
    }
    EXPECT_TRUE(DxfPolylineExporting());
    Captions().Set("DXF Polyline Exporting", "y");
    EXPECT_FALSE(DxfPolylineExporting());
}

TEST_F(CaptionSetTest, ALanguageIsAppliedAndBecomesTheDefault) {
    ScratchFolder folder;
    folder.Write("Deutsch.cap", "[CAPTION]\nTab Report=Bericht\n");
    const std::vector<LanguageFile> languages = FindLanguageFiles(folder.path());
    ASSERT_EQ(languages.size(), 1u);
    ASSERT_EQ(SelectLanguage(folder.path(), languages[0], options_), "");
    EXPECT_EQ(CaptionText("Tab Report"), "Bericht");
    EXPECT_EQ(TIniFile(folder / "default.cap").ReadString("CAPTION", "Tab Report", ""), "Bericht");

    // A language file that has gone changes nothing, and the texts are still written.
    std::filesystem::remove(folder / "default.cap");
    ASSERT_EQ(SelectLanguage(folder.path(), {"Gone", folder / "Gone.cap"}, options_), "");
    EXPECT_EQ(CaptionText("Tab Report"), "Bericht");
    EXPECT_TRUE(std::filesystem::exists(folder / "default.cap"));
}

} // namespace
} // namespace kerfline
