#include "ui/shutdown_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfline::ui {

ShutdownDialog::ShutdownDialog(SettingsControls& controls, QWidget* parent)
    : QDialog(parent), controls_(controls) {
    setWindowTitle(tr("Save"));
    auto* layout = new QVBoxLayout(this);
    const std::pair<QString, bool SettingsControls::*> rows[] = {
        {tr("Raw Panels"), &SettingsControls::AutoSavePanel},
        {tr("Parts"), &SettingsControls::AutoSavePart},
        {tr("Scrap"), &SettingsControls::AutoSaveOffcut},
        {tr("Parts Harp Rack"), &SettingsControls::AutoSavePartRack},
        {tr("Profiles"), &SettingsControls::AutoSaveProfile},
    };
    for (const auto& [text, field] : rows) {
        auto* box = new QCheckBox(text, this);
        box->setChecked(controls_.*field);
        layout->addWidget(box);
        boxes_.emplace_back(box, field);
    }
    auto* confirm = new QPushButton(tr("confirm"), this);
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
