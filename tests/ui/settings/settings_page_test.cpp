#include "app/application.h"
#include "app/settings/caption_set.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "app/settings/settings_files.h"
#include "core/captions.h"
#include "files/settings/material_type_file.h"
#include "files/settings/option_file.h"
#include "tests/support/scratch_folder.h"
#include "ui/option_color.h"
#include "ui/settings/caption_editor_group.h"
#include "ui/settings/color_box.h"
#include "ui/settings/corner_picture.h"
#include "ui/settings/settings_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

using test::ScratchFolder;
using ::testing::EndsWith;
using Strings = std::vector<std::string>;

// Records what the page asks the user instead of showing dialogs.
class RecordingUi : public UserInterface {
public:
    void Warning(const std::string& text, const FocusRequest& focus) override {
        warnings.push_back(text);
        focuses.push_back(focus);
    }
    bool Question(const std::string&, bool default_answer) override { return default_answer; }

    std::vector<std::string> warnings;
    std::vector<FocusRequest> focuses;
};

class SettingsPageTest : public ::testing::Test {
protected:
    SettingsPageTest() {
        page_.choose_color = [](const QColor&) { return std::optional<QColor>(); };
        page_.choose_font = [](const QFont&) { return std::optional<QFont>(); };
        page_.run_dialog = [](QDialog&) { return int(QDialog::Rejected); };
    }
    ~SettingsPageTest() override {
        // The process-wide records are shared by every Application; leave them as found.
        ProcessJobOptions() = JobOptions{};
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
    }

    template <typename T> T* Find(const char* name) {
        T* widget = page_.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void Type(const char* edit_name, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(edit_name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Types lines into a memo, each ended with Return.
    void TypeLines(const char* memo_name, const QStringList& lines) {
        auto* memo = Find<QPlainTextEdit>(memo_name);
        for (const QString& line : lines) {
            QTest::keyClicks(memo, line);
            QTest::keyClick(memo, Qt::Key_Return);
        }
    }

    ScratchFolder folder_;
    RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    SettingsControls& controls_ = app_.controls;
    SettingsPage page_{app_};
};

TEST_F(SettingsPageTest, EditsWriteTheRecordAndShowingItWritesNothingBack) {
    const struct {
        const char* edit;
        std::string SettingsControls::*field;
    } edits[] = {
        {"EditBladeWidth", &SettingsControls::EditBladeWidth},
        {"EditOffcutsPrefix", &SettingsControls::EditOffcutsPrefix},
        {"EditPrintTitle", &SettingsControls::EditPrintTitle},
        {"EditDrillDepth", &SettingsControls::EditDrillDepth},
        {"EditGCodeXYSpeed", &SettingsControls::EditGCodeXYSpeed},
        {"EditGCodeCommentSignal", &SettingsControls::EditGCodeCommentSignal},
        {"EditDXFFontSize", &SettingsControls::EditDXFFontSize},
    };
    for (const auto& e : edits) {
        Type(e.edit, "12 3/4");
        EXPECT_EQ(controls_.*e.field, "12 3/4") << e.edit;
    }
    TypeLines("MemoGCodePrefix", {"G21", "G90"});
    EXPECT_EQ(controls_.MemoGCodePrefix, (Strings{"G21", "G90"}));
    Find<QCheckBox>("chkReportAllParts")->click();
    EXPECT_TRUE(controls_.chkReportAllParts);

    // The record changes behind the page; showing it fires no handler and no signal: the options
    // keep what the handlers last gave them, and the rack flag keeps its own value.
    const JobOptions before = app_.options;
    QSignalSpy racks(&page_, &SettingsPage::rackSwitchesChanged);
    controls_.RadioGroupCutMode = 2;
    controls_.RadioButtonCorner = 3;
    controls_.TrackBarOptimizeSpeed = 2;
    controls_.ComboBoxOffcutRotatable = 1;
    controls_.CheckBoxDisableOffcutsRack = false;
    controls_.OffcutsRackDisabled = true;
    controls_.EditScrapLen1 = "abc";
    controls_.MemoGCodeSuffix = {"M30", "", "%"};
    controls_.TrackBarPrinterFontZoom = 165;
    const SettingsControls shown = controls_;
    page_.ShowControls();

    EXPECT_EQ(app_.options.cut_mode, before.cut_mode);
    EXPECT_EQ(app_.options.WHICH_CORNER, before.WHICH_CORNER);
    EXPECT_EQ(app_.options.TRACK_OPTIMIZE_SPEED, before.TRACK_OPTIMIZE_SPEED);
    EXPECT_EQ(app_.options.OFFCUT_LEN_ROTATABLE, before.OFFCUT_LEN_ROTATABLE);
    EXPECT_TRUE(controls_.OffcutsRackDisabled);
    EXPECT_EQ(racks.count(), 0);
    EXPECT_TRUE(ui_.warnings.empty());
    EXPECT_EQ(controls_.MemoGCodeSuffix, shown.MemoGCodeSuffix);
    EXPECT_EQ(controls_.EditBladeWidth, shown.EditBladeWidth);

    EXPECT_TRUE(page_.findChild<QButtonGroup*>("RadioGroupCutMode")->button(2)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RadioButtonCorner4")->isChecked());
    EXPECT_EQ(Find<CornerPicture>("ImageCorner")->Corner(), 2); // the fourth button is corner 2
    EXPECT_EQ(Find<QSlider>("TrackBarOptimizeSpeed")->value(), 2);
    EXPECT_EQ(Find<QSlider>("TrackBarPrinterFontZoom")->value(), 165);
    EXPECT_EQ(Find<QComboBox>("ComboBoxOffcutRotatable")->currentIndex(), 1);
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxDisableOffcutsRack")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("EditScrapLen1")->text(), "abc");
    EXPECT_EQ(Find<QPlainTextEdit>("MemoGCodeSuffix")->toPlainText(), "M30\n\n%");
}

TEST_F(SettingsPageTest, ControlsWithAHandlerPutTheirValueIntoTheOptionsAtOnce) {
    auto* modes = page_.findChild<QButtonGroup*>("RadioGroupCutMode");
    const CUT_MODE expected[] = {CUT_MODE::cmNested, CUT_MODE::cmGuillotine, CUT_MODE::cmRolling};
    for (int item : {2, 1, 0, 2}) {
        modes->button(item)->click();
        EXPECT_EQ(controls_.RadioGroupCutMode, item);
        EXPECT_EQ(app_.options.cut_mode, expected[item]) << item;
    }

    // From the top down the corner buttons stand for corners 1, 3, 4, 2; the picture follows.
    const int corners[] = {1, 3, 4, 2};
    for (int button = 3; button >= 0; --button) {
        Find<QRadioButton>(QString("RadioButtonCorner%1").arg(button + 1).toUtf8())->click();
        EXPECT_EQ(app_.options.WHICH_CORNER, corners[button]) << button;
        EXPECT_EQ(Find<CornerPicture>("ImageCorner")->Corner(), corners[button]) << button;
    }

    Find<QSlider>("TrackBarOptimizeSpeed")->setValue(2);
    EXPECT_EQ(app_.options.TRACK_OPTIMIZE_SPEED, 2);
    Find<QComboBox>("ComboBoxOffcutRotatable")->setCurrentIndex(1);
    EXPECT_FALSE(app_.options.OFFCUT_LEN_ROTATABLE);
    Find<QComboBox>("ComboBoxOffcutRotatable")->setCurrentIndex(0);
    EXPECT_TRUE(app_.options.OFFCUT_LEN_ROTATABLE);
}

TEST_F(SettingsPageTest, TheSearchForFewerSheetsIsSwitchedOnWithItsSeconds) {
    auto* improve = Find<QCheckBox>("CheckBoxImproveResult");
    auto* seconds = Find<QSpinBox>("SpinEditImproveSeconds");
    EXPECT_FALSE(improve->isChecked());
    EXPECT_EQ(seconds->value(), 10);
    EXPECT_FALSE(seconds->isEnabled()); // the seconds matter only while the search is on
    EXPECT_EQ(improve->text(), "Search for fewer sheets");
    EXPECT_EQ(Find<QLabel>("LabelImproveSeconds")->text(), "seconds per material type");

    improve->click();
    EXPECT_TRUE(controls_.CheckBoxImproveResult);
    EXPECT_TRUE(seconds->isEnabled());
    seconds->setValue(45);
    EXPECT_EQ(controls_.SpinEditImproveSeconds, 45);
    // A typed value beyond the range stays within it.
    seconds->setValue(100000);
    EXPECT_EQ(controls_.SpinEditImproveSeconds, kMaxImproveSeconds);
    // The job captures both only when it starts: the options do not change on the page.
    EXPECT_FALSE(app_.options.IMPROVE_RESULT);

    controls_.CheckBoxImproveResult = false;
    controls_.SpinEditImproveSeconds = 7;
    page_.ShowControls();
    EXPECT_FALSE(improve->isChecked());
    EXPECT_EQ(seconds->value(), 7);
    EXPECT_FALSE(seconds->isEnabled());
}

TEST_F(SettingsPageTest, MinimumOffcutSizesAreCheckedWhenTheEditIsFinished) {
    const auto finish = [this](const char* name) {
        QTest::keyClick(Find<QLineEdit>(name), Qt::Key_Return);
    };
    // A fraction is no length while it is being typed.
    Type("EditScrapLen1", "12 3/8");
    EXPECT_TRUE(ui_.warnings.empty());
    finish("EditScrapLen1");
    EXPECT_EQ(app_.options.SCRAP_LEN1, 12375);
    Type("EditScrapLen1", "250");
    finish("EditScrapLen1");
    EXPECT_EQ(app_.options.SCRAP_LEN1, 250000);
    Type("EditScrapLen2", "5");
    finish("EditScrapLen2");
    EXPECT_EQ(app_.options.SCRAP_LEN2, 5000);
    EXPECT_TRUE(ui_.warnings.empty());

    // A refused text warns with the Settings edit to select and keeps the last valid length.
    Type("EditScrapLen1", "x");
    finish("EditScrapLen1");
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_THAT(ui_.warnings[0], EndsWith("]the data of field is invalid"));
    EXPECT_EQ(ui_.focuses[0].page, Page::pgSettings);
    EXPECT_EQ(ui_.focuses[0].field, "EditScrapLen1");
    EXPECT_EQ(app_.options.SCRAP_LEN1, 250000);
    EXPECT_EQ(controls_.EditScrapLen1, "x"); // the text stays for the user to mend

    Type("EditScrapLen2", "-3");
    finish("EditScrapLen2");
    ASSERT_EQ(ui_.warnings.size(), 2u);
    EXPECT_EQ(ui_.warnings.back(), "[]the data of field is invalid"); // converts, but negative
    EXPECT_EQ(ui_.focuses.back().field, "EditScrapLen2");
}

TEST_F(SettingsPageTest, ZAxisEnablesDepthAndHeightAndScaleSizeTheBar) {
    auto* z_axis = Find<QCheckBox>("CheckBoxZAxis");
    auto* depth = Find<QLineEdit>("EditDrillDepth");
    auto* height = Find<QLineEdit>("EditSafetyHeigth");
    ASSERT_TRUE(z_axis->isChecked());
    EXPECT_TRUE(depth->isEnabled());
    z_axis->click();
    EXPECT_FALSE(controls_.CheckBoxZAxis);
    EXPECT_FALSE(depth->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    z_axis->click();
    EXPECT_TRUE(depth->isEnabled() && height->isEnabled());

    // A loaded option file without the Z axis disables them as well.
    controls_.CheckBoxZAxis = false;
    page_.ShowControls();
    EXPECT_FALSE(depth->isEnabled() || height->isEnabled());

    auto* scale = Find<QCheckBox>("CheckBoxAutoPrinterSetupFont");
    auto* zoom = Find<QSlider>("TrackBarPrinterFontZoom");
    ASSERT_TRUE(scale->isChecked());
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("ButtonFontCutSeq")->isEnabled());
    scale->click();
    EXPECT_FALSE(controls_.CheckBoxAutoPrinterSetupFont);
    EXPECT_FALSE(zoom->isEnabled());
    for (const char* name : {"ButtonFontSetup", "ButtonFontLabel", "ButtonFontDim",
                             "ButtonFontPosition", "ButtonFontCutSeq"}) {
        EXPECT_TRUE(Find<QPushButton>(name)->isEnabled()) << name;
    }
}

TEST_F(SettingsPageTest, AChosenColourIsStoredWithRedInTheLowByte) {
    const struct {
        QColor color;
        OptionColor stored;
    } colours[] = {
        {QColor(255, 0, 0), 0x0000FFu},
        {QColor(0, 0, 255), 0xFF0000u},
        {QColor(0x12, 0x34, 0x56), 0x563412u},
    };
    const struct {
        const char* box;
        OptionColor SettingsControls::*field;
        OptionColor JobOptions::*option;
    } boxes[] = {
        {"ColorBoxSheet", &SettingsControls::ColorBoxSheet, &JobOptions::SHEET_COLOR},
        {"ColorBoxPart", &SettingsControls::ColorBoxPart, &JobOptions::PART_COLOR},
        {"ColorBoxOffcut", &SettingsControls::ColorBoxOffcut, &JobOptions::OFFCUT_COLOR},
        {"ColorBoxEdge", &SettingsControls::ColorBoxEdge, &JobOptions::EDGE_COLOR},
    };
    QSignalSpy repaint(&page_, &SettingsPage::colorsChanged);
    for (const auto& b : boxes) {
        auto* box = Find<ColorBox>(b.box);
        for (const auto& c : colours) {
            QColor offered;
            page_.choose_color = [&](const QColor& current) {
                offered = current;
                return std::optional<QColor>(c.color);
            };
            const OptionColor previous = controls_.*b.field;
            box->click();
            EXPECT_EQ(offered, ToQColor(previous)) << b.box;
            EXPECT_EQ(controls_.*b.field, c.stored) << b.box;
            EXPECT_EQ(app_.options.*b.option, c.stored) << b.box;
            EXPECT_EQ(box->Color(), c.color) << b.box;
        }
    }
    EXPECT_EQ(repaint.count(), 12);

    // Cancelling the dialog keeps the colour; the defaults are green, aqua, lime and grey.
    page_.choose_color = [](const QColor&) { return std::optional<QColor>(); };
    Find<ColorBox>("ColorBoxSheet")->click();
    EXPECT_EQ(controls_.ColorBoxSheet, 0x563412u);
    EXPECT_EQ(repaint.count(), 12);
    const SettingsControls defaults;
    EXPECT_EQ(ToQColor(defaults.ColorBoxSheet), QColor(0, 128, 0));
    EXPECT_EQ(ToQColor(defaults.ColorBoxPart), QColor(0, 255, 255));
    EXPECT_EQ(ToQColor(defaults.ColorBoxOffcut), QColor(0, 255, 0));
    EXPECT_EQ(ToQColor(defaults.ColorBoxEdge), QColor(128, 128, 128));
}

TEST_F(SettingsPageTest, APrinterFontButtonReadsTheSizeThenTakesTheChosenFont) {
    Find<QCheckBox>("CheckBoxAutoPrinterSetupFont")->click(); // the buttons need it cleared
    const size_t dim = static_cast<size_t>(PrinterFontKind::pfDimension);
    controls_.PrinterFonts[dim].EditSize = "5";
    controls_.PrinterFonts[dim].styles.italic = true;
    page_.ShowControls();
    ASSERT_EQ(Find<QLineEdit>("EditPrinterFontSizeDim")->text(), "5");

    QFont offered;
    page_.choose_font = [&](const QFont& current) {
        offered = current;
        QFont chosen("DejaVu Sans");
        chosen.setPointSize(6);
        chosen.setBold(true);
        chosen.setUnderline(true);
        return std::optional<QFont>(chosen);
    };
    Find<QPushButton>("ButtonFontDim")->click();
    EXPECT_EQ(offered.pointSize(), 8); // a size below 8 became 8 before the dialog opened
    EXPECT_TRUE(offered.italic());
    EXPECT_EQ(offered.family(), "MS Mincho");

    const PrinterFontControls& font = controls_.PrinterFonts[dim];
    EXPECT_EQ(font.EditSize, "6"); // the dialog's choice is not bounded
    EXPECT_EQ(font.EditName, "DejaVu Sans");
    EXPECT_EQ(font.styles, (PrinterFontStyles{.bold = true, .underline = true}));
    EXPECT_EQ(Find<QLineEdit>("EditPrinterFontSizeDim")->text(), "6");
    EXPECT_EQ(Find<QLineEdit>("EditPrinterFontNameDim")->text(), "DejaVu Sans");
    EXPECT_TRUE(Find<QLineEdit>("EditPrinterFontNameDim")->isReadOnly());
    // The other fonts are untouched.
    EXPECT_EQ(controls_.PrinterFonts[0].EditName, "MS Mincho");
}

TEST_F(SettingsPageTest, RackSwitchesSetTheFlagsAndTellTheWindow) {
    QSignalSpy racks(&page_, &SettingsPage::rackSwitchesChanged);
    Find<QCheckBox>("CheckBoxDisableOffcutsRack")->click();
    EXPECT_FALSE(controls_.CheckBoxDisableOffcutsRack);
    EXPECT_FALSE(controls_.OffcutsRackDisabled);
    EXPECT_TRUE(controls_.PartsRackDisabled);
    Find<QCheckBox>("CheckBoxDisablePartsRack")->click();
    EXPECT_FALSE(controls_.PartsRackDisabled);
    EXPECT_EQ(racks.count(), 2);
    EXPECT_EQ(Find<QCheckBox>("CheckBoxDisablePartsRack")->text(), "disable pieces rack");
}

TEST_F(SettingsPageTest, SaveConfigureWritesTheOptionFileOfTheProgramFolder) {
    Type("EditBladeWidth", "3.5");
    Find<QCheckBox>("CheckBoxZAxis")->click();
    page_.choose_color = [](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); };
    Find<ColorBox>("ColorBoxOffcut")->click();
    TypeLines("MemoGCodeSuffix", {"M30", "%"});
    Find<QPushButton>("ButtonSaveOptions")->click();
    EXPECT_TRUE(ui_.warnings.empty());

    SettingsControls read;
    JobOptions options;
    LoadOptions(OptionFilePath(folder_.path(), kDefaultName), folder_.path(), TypePicker{}, read,
                options);
    EXPECT_EQ(read.EditBladeWidth, "3.5");
    EXPECT_FALSE(read.CheckBoxZAxis);
    EXPECT_EQ(read.ColorBoxOffcut, 0x0000FFu);
    EXPECT_EQ(read.MemoGCodeSuffix, (Strings{"M30", "%"}));
}

TEST_F(SettingsPageTest, ASaveConfigureThatCannotWriteWarns) {
    // A folder in the option file's place cannot be read back or replaced.
    std::filesystem::create_directory(OptionFilePath(folder_.path(), kDefaultName));
    Find<QPushButton>("ButtonSaveOptions")->click();
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_FALSE(ui_.warnings[0].empty());
}

TEST_F(SettingsPageTest, TheCaptionEditorShowsOnlyWithCustomCaptions) {
    page_.show();
    auto* group = Find<CaptionEditorGroup>("GroupBoxSetupCaption");
    EXPECT_FALSE(group->isVisible());
    auto* custom = Find<QCheckBox>("CheckBoxCustomCaption");
    custom->click();
    EXPECT_TRUE(group->isVisible());

    QSignalSpy captions(&page_, &SettingsPage::captionsChanged);
    auto* picker = Find<QComboBox>("ComboBoxInterfaceCaption");
    auto* caption = Find<QLineEdit>("EditModifyCaption");
    auto* hint = Find<QLineEdit>("EditModifyHint");
    picker->setCurrentIndex(picker->findText("Blade Width Caption"));
    EXPECT_EQ(caption->text(), "Blade Width");
    EXPECT_EQ(hint->text(), "Part to part gap");
    caption->clear();
    QTest::keyClicks(caption, "Kerf");
    Find<QPushButton>("ButtonConfirmCaption")->click();
    EXPECT_EQ(CaptionText("Blade Width Caption"), "Kerf");
    EXPECT_EQ(CaptionHint("Blade Width Caption"), "Part to part gap");
    EXPECT_EQ(Find<QLabel>("LabelSetupBladeWidth")->text(), "Kerf");
    EXPECT_EQ(captions.count(), 1);

    // A text key has no hint; the texts derived from it follow the confirmed text.
    picker->setCurrentIndex(picker->findText("Color Caption"));
    EXPECT_FALSE(hint->isVisible());
    caption->clear();
    QTest::keyClicks(caption, "colour");
    Find<QPushButton>("ButtonConfirmCaption")->click();
    EXPECT_EQ(Find<QLabel>("LabelColorSheet")->text(), "Raw Panels colour");
    EXPECT_EQ(Find<QLabel>("LabelColorEdge")->text(), "Length Edge && Width Edgecolour");
    picker->setCurrentIndex(picker->findText("Nested Caption"));
    EXPECT_EQ(caption->text(), "nesting");
    picker->setCurrentIndex(picker->findText("Scale Size Caption"));
    EXPECT_TRUE(hint->isVisible());

    // A separator changes nothing, not even the key picked before it.
    picker->setCurrentIndex(0);
    EXPECT_TRUE(caption->text().isEmpty());
    QTest::keyClicks(caption, "x");
    Find<QPushButton>("ButtonConfirmCaption")->click();
    EXPECT_EQ(CaptionText("Scale Size Caption"), "Scale Size");

    custom->click();
    EXPECT_FALSE(group->isVisible());
}

TEST_F(SettingsPageTest, SelectLanguageAppliesTheFileAndMakesItTheDefault) {
    folder_.Write("deutsch.cap", "[CAPTION]\nSave Configure Button=Einstellungen sichern\n"
                                 "Nested Caption=verschachtelt\n");
    folder_.Write("default.cap", "[CAPTION]\nSave Configure Button=Old\n");
    QStringList offered;
    page_.run_dialog = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("lstSelectLanguage");
        for (int i = 0; i < list->count(); ++i) {
            offered << list->item(i)->text();
        }
        list->setCurrentRow(0);
        dialog.accept();
        return dialog.result();
    };
    QSignalSpy captions(&page_, &SettingsPage::captionsChanged);
    Find<QPushButton>("ButtonSelectLanguage")->click();
    EXPECT_EQ(offered, QStringList{"deutsch"});
    EXPECT_EQ(Find<QPushButton>("ButtonSaveOptions")->text(), "Einstellungen sichern");
    EXPECT_EQ(page_.findChild<QButtonGroup*>("RadioGroupCutMode")->button(0)->text(),
              "verschachtelt");
    EXPECT_EQ(captions.count(), 1);
    EXPECT_THAT(test::ReadText(folder_ / "default.cap"),
                ::testing::HasSubstr("Save Configure Button=Einstellungen sichern"));

    // Cancel changes nothing.
    page_.run_dialog = [](QDialog&) { return int(QDialog::Rejected); };
    Find<QPushButton>("ButtonSelectLanguage")->click();
    EXPECT_EQ(captions.count(), 1);
}

TEST_F(SettingsPageTest, TheMaterialTypeWindowAddsATypeAndSaves) {
    app_.types = MaterialTypeLists{{"Glass 6", "Glass 4"}, {"Glass 6", "Glass 4"}};
    PutTypeIntoList(app_.type_picker, app_.types, nullptr);
    page_.ShowControls();
    ASSERT_EQ(Find<QComboBox>("ComboBoxTypeSelect")->count(), 2);

    page_.run_dialog = [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("CheckListBoxMaterialType");
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Glass 4"); // picker order
        QTest::keyClicks(dialog.findChild<QLineEdit*>("EditTypeString"), "Oak");
        dialog.findChild<QPushButton*>("ButtonAddType")->click();
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
        // Unticking "Glass 6" makes it a type the job skips.
        list->item(1)->setCheckState(Qt::Unchecked);
        dialog.findChild<QPushButton*>("ButtonSaveType")->click();
        return dialog.result();
    };
    QSignalSpy changed(&page_, &SettingsPage::materialTypesChanged);
    Find<QPushButton>("ButtonTypeSetup")->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(app_.types.all, (Strings{"Glass 4", "Glass 6", "Oak"}));
    EXPECT_EQ(app_.types.active, (Strings{"Glass 4"}));
    EXPECT_EQ(ReadMaterialTypeFile(TypeFilePath(folder_.path(), kDefaultName)), app_.types);
    auto* picker = Find<QComboBox>("ComboBoxTypeSelect");
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(2), "Oak");
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_EQ(controls_.ComboBoxTypeSelect, 0);
    picker->setCurrentIndex(2);
    EXPECT_EQ(controls_.ComboBoxTypeSelect, 2);
    EXPECT_EQ(app_.type_picker.selected, 2);

    // Closed by the title bar: the types stay, the picker still takes the window's items.
    page_.run_dialog = [](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("EditTypeString"), "Ash");
        dialog.findChild<QPushButton*>("ButtonAddType")->click();
        dialog.reject();
        return dialog.result();
    };
    Find<QPushButton>("ButtonTypeSetup")->click();
    EXPECT_EQ(app_.types.all.size(), 3u);
    EXPECT_EQ(picker->count(), 4);
    EXPECT_EQ(picker->itemText(0), "Ash");
}

TEST_F(SettingsPageTest, TheEdgeTypeWindowRebuildsTheEdgeTypesOnlyOnOk) {
    PartEdges().AddEdgeType(EdgeTypeTexts{"N/A", "0", "0", "0", "0", "0", "0", "0", "0"});
    const auto fill = [](QDialog& dialog, const char* label, const char* bt) {
        const auto set = [&](const char* name, const char* text) {
            auto* edit = dialog.findChild<QLineEdit*>(name);
            edit->clear();
            QTest::keyClicks(edit, text);
        };
        set("LabeledEditGBLabel", label);
        for (const char* name : {"LabeledEditBB", "LabeledEditBL", "LabeledEditBR", "LabeledEditGT",
                                 "LabeledEditGB", "LabeledEditGL", "LabeledEditGR"}) {
            set(name, "0");
        }
        set("LabeledEditBT", bt);
        dialog.findChild<QPushButton*>("ButtonAddGB")->click();
    };
    QSignalSpy changed(&page_, &SettingsPage::edgeTypesChanged);
    page_.run_dialog = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("StringGridGrindingAndBand");
        fill(dialog, "Polish", "abc"); // refused: the amount is no length
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("LabeledEditBT")->selectedText(), "abc");
        fill(dialog, " Polish ", "1/2");
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 0)->text(), "Polish");
        EXPECT_EQ(grid->item(1, 1)->text(), "1/2");
        dialog.findChild<QPushButton*>("ButtonConfirmGB")->click();
        return dialog.result();
    };
    Find<QPushButton>("ButtonGrindingAndBand")->click();
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_EQ(ui_.warnings[0], "invalid data");
    ASSERT_EQ(PartEdges().size(), 2u);
    EXPECT_EQ(PartEdges()[1].sEdgeLabel, "Polish");
    EXPECT_EQ(PartEdges()[1].sBT, "1/2");
    EXPECT_EQ(PartEdges()[1].nBT, 500);
    EXPECT_EQ(changed.count(), 1);

    // Closing by the title bar discards the edits.
    page_.run_dialog = [&](QDialog& dialog) {
        fill(dialog, "Band", "1");
        dialog.reject();
        return dialog.result();
    };
    Find<QPushButton>("ButtonGrindingAndBand")->click();
    EXPECT_EQ(PartEdges().size(), 2u);
    EXPECT_EQ(changed.count(), 1);
}

TEST(SettingsPageAloneTest, WithoutTheApplicationTheFolderCommandsAreDisabled) {
    SettingsControls controls;
    SettingsPage page(controls);
    for (const char* name : {"ButtonSaveOptions", "ButtonTypeSetup", "ButtonGrindingAndBand",
                             "ButtonSelectLanguage", "ButtonLoadCaption"}) {
        auto* button = page.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    auto* blade = page.findChild<QLineEdit*>("EditBladeWidth");
    QTest::keyClicks(blade, "2");
    EXPECT_EQ(controls.EditBladeWidth, "02");
    page.findChild<QButtonGroup*>("RadioGroupCutMode")->button(2)->click();
    EXPECT_TRUE(ProcessJobOptions().IsRolling());
    ProcessJobOptions() = JobOptions{};
}

} // namespace
} // namespace kerfline::ui
