#include "ui/settings_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace kerfline::ui {

SettingsPage::SettingsPage(SettingsControls& controls, QWidget* parent)
    : QWidget(parent), controls_(controls) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addStretch();

    auto* mode_box = new QGroupBox(tr("Cutting mode"), this);
    mode_box->setToolTip(tr("Select cutting mode"));
    auto* mode_layout = new QVBoxLayout(mode_box);
    cut_mode_ = new QButtonGroup(this);
    cut_mode_->setObjectName("RadioGroupCutMode");
    int id = 0;
    for (const QString& text : {tr("Nested"), tr("Guillotine"), tr("Rolling")}) {
        auto* radio = new QRadioButton(text, mode_box);
        cut_mode_->addButton(radio, id++);
        mode_layout->addWidget(radio);
    }
    left->addWidget(mode_box);

    auto* sizes = new QFormLayout;
    sizes->addRow(tr("Blade Width"), AddEdit("EditBladeWidth", &SettingsControls::EditBladeWidth));
    // The X trim sits beside "Length Edge" and the Y trim beside "Width Edge".
    QLineEdit* x_trim = AddEdit("EditWidthEdge", &SettingsControls::EditWidthEdge);
    x_trim->setToolTip(tr("This area can't be used"));
    sizes->addRow(tr("Length Edge"), x_trim);
    sizes->addRow(tr("Width Edge"), AddEdit("EditLengthEdge", &SettingsControls::EditLengthEdge));
    sizes->addRow(tr("minimum breaking  size"),
                  AddEdit("EditDepartableSize", &SettingsControls::EditDepartableSize));
    sizes->addRow(tr("Offcuts Prefix"),
                  AddEdit("EditOffcutsPrefix", &SettingsControls::EditOffcutsPrefix));
    sizes->addRow(tr("Measure"), AddEdit("EditMeasure", &SettingsControls::EditMeasure));
    left->addLayout(sizes);

    auto* offcut_box = new QGroupBox(tr("Min. Length x Width of reusable offcuts"), this);
    auto* offcut_layout = new QFormLayout(offcut_box);
    offcut_layout->addRow(tr("Min. Length"),
                          AddEdit("EditScrapLen1", &SettingsControls::EditScrapLen1));
    offcut_layout->addRow(tr("Min. Width"),
                          AddEdit("EditScrapLen2", &SettingsControls::EditScrapLen2));
    offcut_rotatable_ = new QComboBox(offcut_box);
    offcut_rotatable_->setObjectName("ComboBoxOffcutRotatable");
    offcut_rotatable_->addItems({tr("Rotatable"), tr("Non-rotatable")});
    offcut_layout->addRow(offcut_rotatable_);
    left->addWidget(offcut_box);
    left->addStretch();

    cost_optimize_ = new QCheckBox(tr("Cost Optimize"), this);
    cost_optimize_->setObjectName("CheckBoxCostOptimize");
    cost_optimize_->setToolTip(tr("Find the Minimum Cost solution"));
    right->addWidget(cost_optimize_);

    right->addWidget(new QLabel(tr("<< fastest  |  Max.  Optimization >>"), this));
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName("TrackBarOptimizeSpeed");
    speed_->setRange(0, 2);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setPageStep(1);
    right->addWidget(speed_);

    auto* corner_box = new QGroupBox(tr("Start corner"), this);
    auto* corner_layout = new QVBoxLayout(corner_box);
    corner_ = new QButtonGroup(this);
    corner_->setObjectName("RadioButtonCorner");
    for (int button = 0; button < 4; ++button) {
        auto* radio = new QRadioButton(tr("Corner %1").arg(button + 1), corner_box);
        corner_->addButton(radio, button);
        corner_layout->addWidget(radio);
    }
    right->addWidget(corner_box);
    right->addStretch();

    connect(cut_mode_, &QButtonGroup::idToggled, this, [this](int button, bool checked) {
        if (checked && !showing_) {
            controls_.RadioGroupCutMode = button;
        }
    });
    connect(corner_, &QButtonGroup::idToggled, this, [this](int button, bool checked) {
        if (checked && !showing_) {
            controls_.RadioButtonCorner = button;
        }
    });
    connect(cost_optimize_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_) {
            controls_.CheckBoxCostOptimize = checked;
        }
    });
    connect(speed_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_) {
            controls_.TrackBarOptimizeSpeed = value;
        }
    });
    connect(offcut_rotatable_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) {
            controls_.ComboBoxOffcutRotatable = index;
        }
    });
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

void SettingsPage::ShowControls() {
    showing_ = true;
    // A group with no checked button (-1) shows none.
    const auto check = [](QButtonGroup* group, int id) {
        if (QAbstractButton* button = group->button(id)) {
            button->setChecked(true);
        } else if (QAbstractButton* checked = group->checkedButton()) {
            group->setExclusive(false);
            checked->setChecked(false);
            group->setExclusive(true);
        }
    };
    check(cut_mode_, controls_.RadioGroupCutMode);
    check(corner_, controls_.RadioButtonCorner);
    cost_optimize_->setChecked(controls_.CheckBoxCostOptimize);
    speed_->setValue(controls_.TrackBarOptimizeSpeed);
    offcut_rotatable_->setCurrentIndex(controls_.ComboBoxOffcutRotatable);
    for (const auto& [edit, field] : edits_) {
        edit->setText(QString::fromStdString(controls_.*field));
    }
    showing_ = false;
}

} // namespace kerfline::ui
