#pragma once

#include "optimizer/settings_controls.h"

#include <QDialog>
#include <utility>
#include <vector>

class QCheckBox;

namespace kerfline::ui {

// Asks at shutdown which lists to save. The boxes start as the Settings record remembers them,
// and their states are remembered again however the dialog is closed.
class ShutdownDialog : public QDialog {
    Q_OBJECT

public:
    ShutdownDialog(SettingsControls& controls, QWidget* parent = nullptr);
    void done(int result) override;

private:
    SettingsControls& controls_;
    std::vector<std::pair<QCheckBox*, bool SettingsControls::*>> boxes_;
};

} // namespace kerfline::ui
