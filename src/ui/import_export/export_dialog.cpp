#include "ui/import_export/export_dialog.h"

#include "app/settings/caption_set.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfline::ui {

namespace {

bool& ColumnTitles() {
    static bool include = false;
    return include;
}

} // namespace

bool ExportColumnTitles() {
    return ColumnTitles();
}

void SetExportColumnTitles(bool include) {
    ColumnTitles() = include;
}

std::string& ExportFolder(SettingsControls::DialogFolders& folders, ListKind kind, bool excel) {
    switch (kind) {
    case ListKind::lkParts:
        return excel ? folders.ExportPartsExcel : folders.ExportPartsTxt;
    case ListKind::lkOffcutRack:
        return excel ? folders.ExportOffcutsExcel : folders.ExportOffcutsTxt;
    case ListKind::lkPartRack:
        return excel ? folders.ExportPartsRackExcel : folders.ExportPartsRackTxt;
    case ListKind::lkSheets:
    case ListKind::lkProfiles:
        break;
    }
    return excel ? folders.ExportSheetsExcel : folders.ExportSheetsTxt;
}

ListDialogSetup ExportFileDialog(const std::string& folder, bool excel) {
    ListDialogSetup setup;
    setup.title = CaptionText("MSG_OPEN_FILE_TITLE");
    setup.default_extension = excel ? "xlsx" : "csv";
    setup.filter = setup.title + "(*." + setup.default_extension + ")|*." + setup.default_extension;
    setup.initial_folder = folder;
    return setup;
}

ExportDialog::ExportDialog(const QString& caption, const QString& hint, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FormExportFileTypeSelect");
    setWindowTitle(caption);
    setToolTip(hint);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const auto add_button = [&](const char* name, const char* text, bool ExportDialog::*flag) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, flag] {
            this->*flag = true;
            accept();
        });
        buttons->addWidget(button);
    };
    add_button("ButtonCSV", "CSV", &ExportDialog::bIsTXTfile);
    add_button("ButtonEXCEL", "EXCEL", &ExportDialog::bIsEXCELfile);
    layout->addLayout(buttons);
    CheckBoxExportColumnTitle =
        new QCheckBox(QString::fromStdString(CaptionText("Include Column Titles Caption")), this);
    CheckBoxExportColumnTitle->setObjectName("CheckBoxExportColumnTitle");
    CheckBoxExportColumnTitle->setChecked(ExportColumnTitles());
    connect(CheckBoxExportColumnTitle, &QCheckBox::toggled, this, &SetExportColumnTitles);
    layout->addWidget(CheckBoxExportColumnTitle);
}

} // namespace kerfline::ui
