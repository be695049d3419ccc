#include "ui/settings/settings_page.h"

#include "app/application.h"
#include "app/settings/caption_editor.h"
#include "app/settings/caption_set.h"
#include "app/settings/edge_types.h"
#include "app/settings/memo_lines.h"
#include "app/settings/printer_font.h"
#include "app/settings/settings_files.h"
#include "app/user_interface.h"
#include "optimizer/option_handlers.h"
#include "optimizer/settings_mapping.h"
#include "ui/caption_binding.h"
#include "ui/captioned.h"
#include "ui/option_color.h"
#include "ui/settings/caption_editor_group.h"
#include "ui/settings/color_box.h"
#include "ui/settings/corner_picture.h"
#include "ui/settings/edge_type_dialog.h"
#include "ui/settings/language_dialog.h"
#include "ui/settings/material_type_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>

namespace kerfline::ui {

namespace {

// The printer font rows, in the order of the options' fonts.
constexpr std::array<const char*, kPrinterFontCount> kFontSuffixes = {"", "Label", "Dim",
                                                                      "Position", "CutSeq"};

// Selects the button of a group; an id the group lacks (-1) leaves no button checked.
void CheckButton(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

QFont FontOf(const PrinterFontControls& font, int size) {
    QFont qfont(QString::fromStdString(font.EditName));
    qfont.setPointSize(size);
    qfont.setBold(font.styles.bold);
    qfont.setItalic(font.styles.italic);
    qfont.setUnderline(font.styles.underline);
    qfont.setStrikeOut(font.styles.strike_out);
    return qfont;
}

} // namespace

SettingsPage::SettingsPage(Application& app, QWidget* parent)
    : SettingsPage(app.controls, app.options, &app, parent) {}

SettingsPage::SettingsPage(SettingsControls& controls, QWidget* parent)
    : SettingsPage(controls, ProcessJobOptions(), nullptr, parent) {}

SettingsPage::~SettingsPage() = default;

SettingsPage::SettingsPage(SettingsControls& controls, JobOptions& options, Application* app,
                           QWidget* parent)
    : QWidget(parent), controls_(controls), options_(options), app_(app) {
    choose_color = [this](const QColor& current) -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(current, this);
        return color.isValid() ? std::optional(color) : std::nullopt;
    };
    choose_font = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, this);
        return ok ? std::optional(font) : std::nullopt;
    };
    run_dialog = [](QDialog& dialog) { return dialog.exec(); };

    // The page is taller than a window: its columns scroll.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* columns = new QHBoxLayout(content);
    columns->addWidget(BuildJobColumn(), 0, Qt::AlignTop);
    columns->addWidget(BuildOutputColumn(), 0, Qt::AlignTop);
    columns->addWidget(BuildTypesColumn(), 0, Qt::AlignTop);
    columns->addStretch();
    scroll->setWidget(content);

    RefreshCaptions();
    ShowControls();
}

QLineEdit* SettingsPage::AddEdit(const char* name, std::string SettingsControls::*field) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (!showing_) {
            controls_.*field = text.toStdString();
        }
    });
    edits_.emplace_back(edit, field);
    return edit;
}

QLabel* SettingsPage::AddLabel(const char* key, QWidget* parent) {
    auto* label = new QLabel(parent);
    const CaptionEntry* entry = FindCaptionEntry(key);
    if (entry != nullptr) {
        label->setObjectName(
            QString::fromUtf8(entry->target.data(), static_cast<qsizetype>(entry->target.size())));
    }
    captioned_.emplace_back(label, key);
    return label;
}

QCheckBox* SettingsPage::AddCheck(const char* name, bool SettingsControls::*field,
                                  QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        if (!showing_) {
            controls_.*field = checked;
        }
    });
    checks_.emplace_back(box, field);
    return box;
}

ColorBox* SettingsPage::AddColorBox(const char* name, OptionColor SettingsControls::*field,
                                    OptionColor JobOptions::*option, QWidget* parent) {
    auto* box = new ColorBox(parent);
    box->setObjectName(name);
    connect(box, &QPushButton::clicked, this, [this, box, field, option] {
        if (const std::optional<QColor> color = choose_color(box->Color());
            color && color->isValid()) {
            controls_.*field = ToOptionColor(*color);
            // The layout drawing shows the new colour before the next job captures it.
            options_.*option = controls_.*field;
            box->SetColor(ToQColor(controls_.*field));
            emit colorsChanged();
        }
    });
    colors_.emplace_back(box, field);
    return box;
}

void SettingsPage::AddPrinterFontRow(size_t kind, const char* button_name, const char* key,
                                     QGridLayout* grid, int row, QWidget* parent) {
    PrinterFontRow& font = font_rows_[kind];
    font.button = new QPushButton(parent);
    font.button->setObjectName(button_name);
    captioned_.emplace_back(font.button, key);
    font.name = new QLineEdit(parent);
    font.name->setObjectName(QString("EditPrinterFontName") + kFontSuffixes[kind]);
    font.name->setReadOnly(true);
    font.size = new QLineEdit(parent);
    font.size->setObjectName(QString("EditPrinterFontSize") + kFontSuffixes[kind]);
    font.size->setReadOnly(true);
    font.size->setMaximumWidth(60);
    grid->addWidget(font.button, row, 0);
    grid->addWidget(font.name, row, 1);
    grid->addWidget(font.size, row, 2);
    connect(font.button, &QPushButton::clicked, this, [this, kind] { ChoosePrinterFont(kind); });
}

void SettingsPage::ChoosePrinterFont(size_t kind) {
    PrinterFontControls& font = controls_.PrinterFonts[kind];
    const int size = ReadPrinterFontSize(font);
    ShowPrinterFont(kind);
    const std::optional<QFont> chosen = choose_font(FontOf(font, size));
    if (!chosen) {
        return;
    }
    const ChosenPrinterFont result{
        chosen->family().toStdString(),
        chosen->pointSize(),
        {chosen->bold(), chosen->italic(), chosen->underline(), chosen->strikeOut()},
    };
    ApplyChosenPrinterFont(result, font, options_.printer_fonts[kind]);
    ShowPrinterFont(kind);
}

void SettingsPage::ShowPrinterFont(size_t kind) {
    const PrinterFontControls& font = controls_.PrinterFonts[kind];
    font_rows_[kind].name->setText(QString::fromStdString(font.EditName));
    font_rows_[kind].size->setText(QString::fromStdString(font.EditSize));
}

void SettingsPage::CheckScrapLength(bool length) {
    const SettingsCheck check =
        length ? ScrapLen1Change(controls_, options_) : ScrapLen2Change(controls_, options_);
    if (!check) {
        Warn(check.message, length ? "EditScrapLen1" : "EditScrapLen2");
    }
}

void SettingsPage::Warn(const std::string& text, const char* field) {
    if (app_ == nullptr) {
        return;
    }
    FocusRequest focus;
    focus.page = Page::pgSettings;
    focus.field = field;
    app_->ui().Warning(text, focus);
}

// "Z Axis" enables the depth and height edits; "Scale Size" enables the scale bar and disables
// the font buttons, whose sizes then give way to the page width.
void SettingsPage::ApplyEnabling() {
    const bool z_axis = controls_.CheckBoxZAxis;
    for (const char* name :
         {"EditDrillDepth", "EditSafetyHeigth", "LabelDrillDepth", "LabelSafetyHeigth"}) {
        if (auto* widget = findChild<QWidget*>(name)) {
            widget->setEnabled(z_axis);
        }
    }
    // The seconds matter only while the search for fewer sheets is switched on.
    const bool improve = controls_.CheckBoxImproveResult;
    improve_seconds_->setEnabled(improve);
    if (auto* label = findChild<QWidget*>("LabelImproveSeconds")) {
        label->setEnabled(improve);
    }
    const bool scaled = controls_.CheckBoxAutoPrinterSetupFont;
    font_zoom_->setEnabled(scaled);
    for (const PrinterFontRow& row : font_rows_) {
        row.button->setEnabled(!scaled);
    }
}

void SettingsPage::ShowTypePicker() {
    type_picker_->clear();
    if (app_ != nullptr) {
        for (const std::string& item : app_->type_picker.items) {
            type_picker_->addItem(QString::fromStdString(item));
        }
    }
    type_picker_->setCurrentIndex(
        controls_.ComboBoxTypeSelect < type_picker_->count() ? controls_.ComboBoxTypeSelect : -1);
}

void SettingsPage::ShowControls() {
    showing_ = true;
    CheckButton(cut_mode_, controls_.RadioGroupCutMode);
    CheckButton(corner_, controls_.RadioButtonCorner);
    corner_picture_->SetCorner(CornerFromButton(controls_.RadioButtonCorner).value_or(1));
    speed_->setValue(controls_.TrackBarOptimizeSpeed);
    improve_seconds_->setValue(controls_.SpinEditImproveSeconds);
    offcut_rotatable_->setCurrentIndex(controls_.ComboBoxOffcutRotatable);
    font_zoom_->setValue(controls_.TrackBarPrinterFontZoom);
    for (const auto& [edit, field] : edits_) {
        edit->setText(QString::fromStdString(controls_.*field));
    }
    for (const auto& [box, field] : checks_) {
        box->setChecked(controls_.*field);
    }
    for (const auto& [box, field] : colors_) {
        box->SetColor(ToQColor(controls_.*field));
    }
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        ShowPrinterFont(kind);
    }
    gcode_prefix_->setPlainText(
        QString::fromStdString(MemoTextFromLines(controls_.MemoGCodePrefix)));
    gcode_suffix_->setPlainText(
        QString::fromStdString(MemoTextFromLines(controls_.MemoGCodeSuffix)));
    ShowTypePicker();
    ApplyEnabling();
    showing_ = false;
}

void SettingsPage::RefreshCaptions() {
    for (const auto& [widget, key] : captioned_) {
        ShowCaption(*widget, key);
    }
    const QStringList modes = {CaptionQ("Nested Caption"), CaptionQ("Guillotine Caption"),
                               CaptionQ("Rolling Caption")};
    for (int id = 0; id < modes.size(); ++id) {
        cut_mode_->button(id)->setText(modes[id]);
    }
    offcut_rotatable_->setItemText(0, CaptionQ("Rotatable Caption"));
    offcut_rotatable_->setItemText(1, CaptionQ("Non-Rotatable Caption"));
    offcuts_prefix_label_->setText(CaptionQ("Offcuts Prefix Caption"));
    speed_label_->setText(CaptionQ("Fastest to Max Utilization Speed Bar Caption"));

    const QString color = CaptionQ("Color Caption");
    color_labels_[0]->setText(CaptionQ("Tab Sheets") + " " + color);
    color_labels_[1]->setText(CaptionQ("Tab Parts") + " " + color);
    color_labels_[2]->setText(CaptionQ("Tab Offcuts") + " " + color);
    color_labels_[3]->setText(CaptionQ("Length Edge Caption") + " && " +
                              CaptionQ("Width Edge Caption") + color);
    findChild<QGroupBox*>("GroupBoxColors")->setTitle(color);

    const QString band_and_grinding =
        CaptionQ("Band Caption") + " && " + CaptionQ("Grinding Caption");
    grinding_and_band_->setText(band_and_grinding);
    findChild<QGroupBox*>("GroupBoxGrindingAndBand")->setTitle(band_and_grinding);
    findChild<QCheckBox*>("CheckBoxDisableOffcutsRack")->setText(CaptionQ("sDisableOffcutsRack"));
    findChild<QCheckBox*>("CheckBoxDisablePartsRack")->setText(CaptionQ("sDiablePartsRack"));
    caption_editor_->RefreshCaptions();
}

void SettingsPage::CaptionsChanged() {
    RefreshCaptions();
    emit captionsChanged();
}

void SettingsPage::OpenMaterialTypes() {
    if (app_ == nullptr) {
        return;
    }
    if (!type_setup_) {
        type_setup_.emplace();
    }
    type_setup_->Open(app_->type_picker, app_->types);
    MaterialTypeDialog dialog(*type_setup_, app_->types,
                              TypeFilePath(app_->ProgramFolder(), kDefaultName), app_->ui(), this);
    run_dialog(dialog);
    // However the window closed, the picker takes the window's items.
    PutTypeIntoList(app_->type_picker, app_->types, &*type_setup_);
    controls_.ComboBoxTypeSelect = app_->type_picker.selected;
    showing_ = true;
    ShowTypePicker();
    showing_ = false;
    emit materialTypesChanged();
}

void SettingsPage::OpenEdgeTypes() {
    if (app_ == nullptr) {
        return;
    }
    EdgeTypeDialog dialog(PartEdges(), app_->ui(), this);
    if (run_dialog(dialog) == QDialog::Accepted) {
        emit edgeTypesChanged();
    }
}

void SettingsPage::SelectLanguage() {
    if (app_ == nullptr) {
        return;
    }
    LanguageDialog dialog(FindLanguageFiles(app_->ProgramFolder()), this);
    run_dialog(dialog);
    if (const std::optional<LanguageFile> language = dialog.Chosen()) {
        const std::string error =
            kerfline::SelectLanguage(app_->ProgramFolder(), *language, options_);
        CaptionsChanged();
        if (!error.empty()) {
            app_->ui().Warning(error, {});
        }
    }
}

void SettingsPage::SaveConfiguration() {
    if (app_ == nullptr) {
        return;
    }
    if (const std::string error = app_->SaveConfiguration(); !error.empty()) {
        app_->ui().Warning(error, {});
    }
}

void SettingsPage::ButtonFindBestLengthClick() {
    if (find_best_size) {
        find_best_size();
    }
}

} // namespace kerfline::ui
