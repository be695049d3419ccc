#include "ui/shutdown_dialog.h"

#include "ui/captioned.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfline::ui {

ShutdownDialog::ShutdownDialog(SettingsControls& controls, QWidget* parent)
    : QDialog(parent), controls_(controls) {
    // Titled as the raw panel page's Save button; the boxes carry the pages' captions.
    setWindowTitle(CaptionQ("Save File Button"));
    setToolTip(HintQ("Save File Button"));
    auto* layout = new QVBoxLayout(this);
    const std::pair<const char*, bool SettingsControls::*> rows[] = {
        {"Tab Sheets", &SettingsControls::AutoSavePanel},
        {"Tab Parts", &SettingsControls::AutoSavePart},
        {"Tab Offcuts", &SettingsControls::AutoSaveOffcut},
        {"Tab Part Harp Rack", &SettingsControls::AutoSavePartRack},
        {"Tab Profiles", &SettingsControls::AutoSaveProfile},
    };
    for (const auto& [key, field] : rows) {
        auto* box = new QCheckBox(CaptionQ(key), this);
        box->setChecked(controls_.*field);
        layout->addWidget(box);
        boxes_.emplace_back(box, field);
    }
    auto* confirm = new QPushButton(CaptionQ("Confirm Data Caption"), this);
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(confirm);
}

void ShutdownDialog::done(int result) {
    for (const auto& [box, field] : boxes_) {
        controls_.*field = box->isChecked();
    }
    QDialog::done(result);
}

} // namespace kerfline::ui
