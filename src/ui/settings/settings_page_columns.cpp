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
#include "ui/settings/settings_page.h"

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

// The three columns of group boxes the Settings page is made of.

namespace kerfline::ui {

QWidget* SettingsPage::BuildJobColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* mode_box = new QGroupBox(column);
    mode_box->setObjectName("GroupBoxCutMode");
    mode_box->setToolTip(tr("Select cutting mode"));
    auto* mode_layout = new QVBoxLayout(mode_box);
    cut_mode_ = new QButtonGroup(this);
    cut_mode_->setObjectName("RadioGroupCutMode");
    for (int id = 0; id < 3; ++id) {
        auto* radio = new QRadioButton(mode_box);
        cut_mode_->addButton(radio, id);
        mode_layout->addWidget(radio);
    }
    layout->addWidget(mode_box);

    auto* sizes = new QFormLayout;
    sizes->addRow(AddLabel("Blade Width Caption", column),
                  AddEdit("EditBladeWidth", &SettingsControls::EditBladeWidth));
    // The X trim sits beside "Length Edge" and the Y trim beside "Width Edge".
    QLineEdit* x_trim = AddEdit("EditWidthEdge", &SettingsControls::EditWidthEdge);
    x_trim->setToolTip(tr("This area can't be used"));
    sizes->addRow(AddLabel("Length Edge Caption", column), x_trim);
    sizes->addRow(AddLabel("Width Edge Caption", column),
                  AddEdit("EditLengthEdge", &SettingsControls::EditLengthEdge));
    auto* departable = new QLabel(tr("minimum breaking  size"), column);
    departable->setObjectName("LabelDepartableSize");
    sizes->addRow(departable, AddEdit("EditDepartableSize", &SettingsControls::EditDepartableSize));
    offcuts_prefix_label_ = new QLabel(column);
    offcuts_prefix_label_->setObjectName("LabelOffcutsPrefix");
    sizes->addRow(offcuts_prefix_label_,
                  AddEdit("EditOffcutsPrefix", &SettingsControls::EditOffcutsPrefix));
    sizes->addRow(AddLabel("Measure Caption", column),
                  AddEdit("EditMeasure", &SettingsControls::EditMeasure));
    // Kept in the option file but fixed during a job: hidden and disabled.
    QLabel* overcut_label = AddLabel("Overcut Caption", column);
    QLineEdit* overcut = AddEdit("EditOvercut", &SettingsControls::EditOvercut);
    QLabel* min_offcut_label = AddLabel("Minimum Offcut Size Caption", column);
    QLineEdit* min_offcut = AddEdit("EditMinOffcutSize", &SettingsControls::EditMinOffcutSize);
    for (QWidget* hidden :
         {static_cast<QWidget*>(overcut_label), static_cast<QWidget*>(overcut),
          static_cast<QWidget*>(min_offcut_label), static_cast<QWidget*>(min_offcut)}) {
        hidden->setEnabled(false);
        hidden->hide();
    }
    layout->addLayout(sizes);

    auto* offcut_box = new QGroupBox(column);
    offcut_box->setObjectName("GroupBoxScrap");
    captioned_.emplace_back(offcut_box, "Scrap Criteria Caption");
    auto* offcut_layout = new QFormLayout(offcut_box);
    QLineEdit* min_length = AddEdit("EditScrapLen1", &SettingsControls::EditScrapLen1);
    QLineEdit* min_width = AddEdit("EditScrapLen2", &SettingsControls::EditScrapLen2);
    offcut_layout->addRow(AddLabel("Scrap Min. Length Caption", offcut_box), min_length);
    offcut_layout->addRow(AddLabel("Scrap Min. Width Caption", offcut_box), min_width);
    offcut_rotatable_ = new QComboBox(offcut_box);
    offcut_rotatable_->setObjectName("ComboBoxOffcutRotatable");
    offcut_rotatable_->addItems({QString(), QString()});
    offcut_layout->addRow(offcut_rotatable_);
    layout->addWidget(offcut_box);

    QCheckBox* cost =
        AddCheck("CheckBoxCostOptimize", &SettingsControls::CheckBoxCostOptimize, column);
    captioned_.emplace_back(cost, "Cost Optimize Caption");
    layout->addWidget(cost);
    QCheckBox* fast = AddCheck("CheckBoxFastSpeed", &SettingsControls::CheckBoxFastSpeed, column);
    captioned_.emplace_back(fast, "Fast Optimize Caption");
    QCheckBox* order =
        AddCheck("CheckBoxOrderOptimize", &SettingsControls::CheckBoxOrderOptimize, column);
    captioned_.emplace_back(order, "Order Optimize Caption");
    fast->hide();
    order->hide();

    speed_label_ = new QLabel(column);
    speed_label_->setObjectName("LabelOptimizeSpeed");
    layout->addWidget(speed_label_);
    speed_ = new QSlider(Qt::Horizontal, column);
    speed_->setObjectName("TrackBarOptimizeSpeed");
    speed_->setRange(0, 2);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setPageStep(1);
    layout->addWidget(speed_);

    QCheckBox* improve =
        AddCheck("CheckBoxImproveResult", &SettingsControls::CheckBoxImproveResult, column);
    captioned_.emplace_back(improve, "Improve Result Caption");
    layout->addWidget(improve);
    auto* improve_row = new QHBoxLayout;
    improve_seconds_ = new QSpinBox(column);
    improve_seconds_->setObjectName("SpinEditImproveSeconds");
    improve_seconds_->setRange(kMinImproveSeconds, kMaxImproveSeconds);
    improve_row->addWidget(improve_seconds_);
    improve_row->addWidget(AddLabel("Improve Seconds Caption", column), 1);
    layout->addLayout(improve_row);

    auto* corner_box = new QGroupBox(tr("Start corner"), column);
    corner_box->setObjectName("GroupBoxCorner");
    auto* corner_layout = new QHBoxLayout(corner_box);
    auto* corner_buttons = new QVBoxLayout;
    corner_layout->addLayout(corner_buttons);
    corner_ = new QButtonGroup(this);
    corner_->setObjectName("RadioButtonCorner");
    // From the top down the buttons stand for corners 1, 3, 4, 2.
    const char* const corner_texts[] = {"top left", "top right", "bottom right", "bottom left"};
    for (int button = 0; button < 4; ++button) {
        auto* radio = new QRadioButton(tr(corner_texts[button]), corner_box);
        radio->setObjectName(QString("RadioButtonCorner%1").arg(button + 1));
        corner_->addButton(radio, button);
        corner_buttons->addWidget(radio);
    }
    corner_picture_ = new CornerPicture(corner_box);
    corner_picture_->setObjectName("ImageCorner");
    corner_layout->addWidget(corner_picture_, 1);
    layout->addWidget(corner_box);

    connect(cut_mode_, &QButtonGroup::idToggled, this, [this](int button, bool checked) {
        if (checked && !showing_) {
            controls_.RadioGroupCutMode = button;
            CutModeClick(controls_, options_);
        }
    });
    connect(corner_, &QButtonGroup::idToggled, this, [this](int button, bool checked) {
        if (checked) {
            corner_picture_->SetCorner(CornerFromButton(button).value_or(1));
            if (!showing_) {
                controls_.RadioButtonCorner = button;
                CornerClick(controls_, options_);
            }
        }
    });
    connect(speed_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_) {
            controls_.TrackBarOptimizeSpeed = value;
            TrackBarOptimizeSpeedChange(controls_, options_);
        }
    });
    connect(improve, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    connect(improve_seconds_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!showing_) {
            controls_.SpinEditImproveSeconds = value;
        }
    });
    connect(offcut_rotatable_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) {
            controls_.ComboBoxOffcutRotatable = index;
            OffcutRotatableChange(controls_, options_);
        }
    });
    connect(order, &QCheckBox::toggled, this, [this] {
        if (!showing_) {
            OrderOptimizeClick(controls_, options_);
        }
    });
    // Checked once the edit is finished: a fraction such as "12 3/8" passes through texts that
    // are no length ("12 3/") while it is typed.
    connect(min_length, &QLineEdit::editingFinished, this, [this] { CheckScrapLength(true); });
    connect(min_width, &QLineEdit::editingFinished, this, [this] { CheckScrapLength(false); });
    return column;
}

QWidget* SettingsPage::BuildOutputColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* color_box = new QGroupBox(column);
    color_box->setObjectName("GroupBoxColors");
    auto* color_layout = new QFormLayout(color_box);
    const std::array<
        std::tuple<const char*, OptionColor SettingsControls::*, OptionColor JobOptions::*>, 4>
        colors = {{
            {"ColorBoxSheet", &SettingsControls::ColorBoxSheet, &JobOptions::SHEET_COLOR},
            {"ColorBoxPart", &SettingsControls::ColorBoxPart, &JobOptions::PART_COLOR},
            {"ColorBoxOffcut", &SettingsControls::ColorBoxOffcut, &JobOptions::OFFCUT_COLOR},
            {"ColorBoxEdge", &SettingsControls::ColorBoxEdge, &JobOptions::EDGE_COLOR},
        }};
    for (size_t i = 0; i < colors.size(); ++i) {
        const auto& [name, field, option] = colors[i];
        ColorBox* box = AddColorBox(name, field, option, color_box);
        color_labels_[i] = new QLabel(color_box);
        color_labels_[i]->setObjectName(QString(name).replace("ColorBox", "LabelColor"));
        // With a buddy the label shows "&&" as one ampersand.
        color_labels_[i]->setBuddy(box);
        color_layout->addRow(color_labels_[i], box);
    }
    layout->addWidget(color_box);

    auto* printer = new QGroupBox(column);
    printer->setObjectName("GroupBoxSettingsPrinter");
    captioned_.emplace_back(printer, "Printer Font Setup Caption");
    auto* printer_layout = new QVBoxLayout(printer);
    auto* fonts = new QGridLayout;
    printer_layout->addLayout(fonts);
    fonts->addWidget(AddLabel("Print Font Name Caption", printer), 0, 1);
    fonts->addWidget(AddLabel("Printer Font Size Caption", printer), 0, 2);
    const std::array<std::pair<const char*, const char*>, kPrinterFontCount> buttons = {{
        {"ButtonFontSetup", "Print Font Setup Button"},
        {"ButtonFontLabel", "Print Label Setup Button"},
        {"ButtonFontDim", "Print Dimension Setup Button"},
        {"ButtonFontPosition", "Print Position Setup Button"},
        {"ButtonFontCutSeq", "Print Cut Sequence Setup Button"},
    }};
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        AddPrinterFontRow(kind, buttons[kind].first, buttons[kind].second, fonts,
                          static_cast<int>(kind) + 1, printer);
    }
    auto* scale = new QHBoxLayout;
    printer_layout->addLayout(scale);
    QCheckBox* auto_size = AddCheck("CheckBoxAutoPrinterSetupFont",
                                    &SettingsControls::CheckBoxAutoPrinterSetupFont, printer);
    captioned_.emplace_back(auto_size, "Scale Size Caption");
    scale->addWidget(auto_size);
    font_zoom_ = new QSlider(Qt::Horizontal, printer);
    font_zoom_->setObjectName("TrackBarPrinterFontZoom");
    font_zoom_->setRange(33, 165);
    font_zoom_->setPageStep(33);
    font_zoom_->setTickInterval(33);
    font_zoom_->setTickPosition(QSlider::TicksBelow);
    scale->addWidget(font_zoom_);
    auto* title = new QFormLayout;
    printer_layout->addLayout(title);
    title->addRow(AddLabel("Print Title Caption", printer),
                  AddEdit("EditPrintTitle", &SettingsControls::EditPrintTitle));
    layout->addWidget(printer);

    auto* dxf = new QFormLayout;
    auto* dxf_label = new QLabel(tr("DXF text height"), column);
    dxf_label->setObjectName("LabelDXFFontSize");
    dxf->addRow(dxf_label, AddEdit("EditDXFFontSize", &SettingsControls::EditDXFFontSize));
    layout->addLayout(dxf);

    auto* gcode = new QGroupBox(column);
    gcode->setObjectName("GroupBoxGCode");
    captioned_.emplace_back(gcode, "G code Caption");
    auto* gcode_layout = new QFormLayout(gcode);
    QCheckBox* z_axis = AddCheck("CheckBoxZAxis", &SettingsControls::CheckBoxZAxis, gcode);
    captioned_.emplace_back(z_axis, "Z Axis Caption");
    gcode_layout->addRow(z_axis);
    gcode_layout->addRow(AddLabel("Drill Depth Caption", gcode),
                         AddEdit("EditDrillDepth", &SettingsControls::EditDrillDepth));
    gcode_layout->addRow(AddLabel("Safety Heigth Caption", gcode),
                         AddEdit("EditSafetyHeigth", &SettingsControls::EditSafetyHeigth));
    const std::array<std::tuple<const char*, const char*, std::string SettingsControls::*>, 4>
        gcode_edits = {{
            {"EditGCodeXYSpeed", "XY speed", &SettingsControls::EditGCodeXYSpeed},
            {"EditGCodeZSpeed", "Z speed", &SettingsControls::EditGCodeZSpeed},
            {"EditGCodeN", "N", &SettingsControls::EditGCodeN},
            {"EditGCodeCommentSignal", "comment", &SettingsControls::EditGCodeCommentSignal},
        }};
    for (const auto& [name, text, field] : gcode_edits) {
        gcode_layout->addRow(tr(text), AddEdit(name, field));
    }
    const auto add_memo = [&](const char* name, const QString& text) {
        auto* memo = new QPlainTextEdit(gcode);
        memo->setObjectName(name);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setMaximumHeight(80);
        gcode_layout->addRow(text, memo);
        return memo;
    };
    gcode_prefix_ = add_memo("MemoGCodePrefix", tr("prefix"));
    gcode_suffix_ = add_memo("MemoGCodeSuffix", tr("suffix"));
    layout->addWidget(gcode);

    connect(font_zoom_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_) {
            controls_.TrackBarPrinterFontZoom = value;
        }
    });
    connect(auto_size, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    connect(z_axis, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
    connect(gcode_prefix_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) {
            controls_.MemoGCodePrefix =
                MemoLinesFromText(gcode_prefix_->toPlainText().toStdString());
        }
    });
    connect(gcode_suffix_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) {
            controls_.MemoGCodeSuffix =
                MemoLinesFromText(gcode_suffix_->toPlainText().toStdString());
        }
    });
    return column;
}

QWidget* SettingsPage::BuildTypesColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    QCheckBox* offcuts_rack = AddCheck("CheckBoxDisableOffcutsRack",
                                       &SettingsControls::CheckBoxDisableOffcutsRack, column);
    offcuts_rack->setToolTip(tr("If you disable offcut harp rack, layouts update will put all "
                                "reusable offcuts to PANELS table"));
    QCheckBox* parts_rack =
        AddCheck("CheckBoxDisablePartsRack", &SettingsControls::CheckBoxDisablePartsRack, column);
    parts_rack->setToolTip(tr("If you disable parts harp rack, layouts update will don't put used "
                              "parts  into parts harp rack"));
    layout->addWidget(offcuts_rack);
    layout->addWidget(parts_rack);
    // The boxes set the flags the rack commands read.
    connect(offcuts_rack, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_) {
            controls_.OffcutsRackDisabled = checked;
            emit rackSwitchesChanged();
        }
    });
    connect(parts_rack, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_) {
            controls_.PartsRackDisabled = checked;
            emit rackSwitchesChanged();
        }
    });

    QCheckBox* raw_panels =
        AddCheck("chkReportAllRawPanels", &SettingsControls::chkReportAllRawPanels, column);
    captioned_.emplace_back(raw_panels, "Report Raw Panels List Caption");
    QCheckBox* pieces = AddCheck("chkReportAllParts", &SettingsControls::chkReportAllParts, column);
    captioned_.emplace_back(pieces, "Report Pieces List Caption");
    layout->addWidget(raw_panels);
    layout->addWidget(pieces);

    auto* types = new QGroupBox(column);
    types->setObjectName("GroupBoxMaterialType");
    captioned_.emplace_back(types, "Material Type Caption");
    auto* types_layout = new QVBoxLayout(types);
    type_picker_ = new QComboBox(types);
    type_picker_->setObjectName("ComboBoxTypeSelect");
    types_layout->addWidget(type_picker_);
    auto* type_setup = new QPushButton(types);
    type_setup->setObjectName("ButtonTypeSetup");
    captioned_.emplace_back(type_setup, "Material Type Setup Button");
    type_setup->setEnabled(app_ != nullptr);
    types_layout->addWidget(type_setup);
    layout->addWidget(types);
    connect(type_picker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) {
            controls_.ComboBoxTypeSelect = index;
            if (app_ != nullptr) {
                app_->type_picker.selected = index;
            }
        }
    });
    connect(type_setup, &QPushButton::clicked, this, &SettingsPage::OpenMaterialTypes);

    auto* edges = new QGroupBox(column);
    edges->setObjectName("GroupBoxGrindingAndBand");
    auto* edges_layout = new QVBoxLayout(edges);
    grinding_and_band_ = new QPushButton(edges);
    grinding_and_band_->setObjectName("ButtonGrindingAndBand");
    grinding_and_band_->setEnabled(app_ != nullptr);
    edges_layout->addWidget(grinding_and_band_);
    layout->addWidget(edges);
    connect(grinding_and_band_, &QPushButton::clicked, this, &SettingsPage::OpenEdgeTypes);

    custom_captions_ = new QCheckBox(tr("Custom Captions"), column);
    custom_captions_->setObjectName("CheckBoxCustomCaption");
    custom_captions_->setToolTip(tr("Change any captions"));
    layout->addWidget(custom_captions_);
    caption_editor_ =
        new CaptionEditorGroup(options_, app_ != nullptr ? &app_->ProgramFolder() : nullptr,
                               app_ != nullptr ? &app_->ui() : nullptr, column);
    caption_editor_->hide();
    layout->addWidget(caption_editor_);
    connect(custom_captions_, &QCheckBox::toggled, caption_editor_, &QWidget::setVisible);
    connect(caption_editor_, &CaptionEditorGroup::captionsChanged, this,
            &SettingsPage::CaptionsChanged);

    auto* language = new QPushButton(tr("Select Language"), column);
    language->setObjectName("ButtonSelectLanguage");
    language->setEnabled(app_ != nullptr);
    layout->addWidget(language);
    connect(language, &QPushButton::clicked, this, &SettingsPage::SelectLanguage);

    auto* save = new QPushButton(column);
    save->setObjectName("ButtonSaveOptions");
    captioned_.emplace_back(save, "Save Configure Button");
    save->setEnabled(app_ != nullptr);
    layout->addWidget(save);
    connect(save, &QPushButton::clicked, this, &SettingsPage::SaveConfiguration);

    auto* best_size = new QPushButton(column);
    best_size->setObjectName("ButtonFindBestLength");
    captioned_.emplace_back(best_size, "Find Best Size");
    best_size->setEnabled(app_ != nullptr);
    layout->addWidget(best_size);
    connect(best_size, &QPushButton::clicked, this, &SettingsPage::ButtonFindBestLengthClick);
    return column;
}

} // namespace kerfline::ui
