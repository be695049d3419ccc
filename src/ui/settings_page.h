#pragma once

#include "optimizer/settings_controls.h"

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace kerfline::ui {

// The "Settings" page: the controls of the job options. Every change is written to the Settings
// record at once; ShowControls puts the record back into the widgets (after start-up or a load).
// Each widget carries the record field's name, so a warning can select the edit it names.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    SettingsPage(SettingsControls& controls, QWidget* parent = nullptr);

    void ShowControls();

private:
    QLineEdit* AddEdit(const char* name, std::string SettingsControls::*field);

    SettingsControls& controls_;
    bool showing_ = false; // widgets are being filled from the record: do not write it back
    QButtonGroup* cut_mode_;
    QButtonGroup* corner_;
    QCheckBox* cost_optimize_;
    QSlider* speed_;
    QComboBox* offcut_rotatable_;
    std::vector<std::pair<QLineEdit*, std::string SettingsControls::*>> edits_;
};

} // namespace kerfline::ui
