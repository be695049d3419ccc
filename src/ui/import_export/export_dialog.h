#pragma once

#include "app/lists/job_lists.h"
#include "app/lists/load_save/dialogs.h"
#include "optimizer/settings_controls.h"

#include <QDialog>
#include <string>

class QCheckBox;

namespace kerfline::ui {

// The hint of the "Export" buttons, which the window takes as well.
inline constexpr const char* kExportHint = "Export data to EXCEL or TXT";

// Whether exports include the column titles: the "Export" window's tick, kept while the program
// runs (it is not stored in any file).
bool ExportColumnTitles();
void SetExportColumnTitles(bool include);

// The remembered folder of a list's export dialog (comma file or workbook).
std::string& ExportFolder(SettingsControls::DialogFolders& folders, ListKind kind, bool excel);
// The save dialog of an export: "open a file" with "(*.csv)" or "(*.xlsx)", empty file name.
ListDialogSetup ExportFileDialog(const std::string& folder, bool excel);

// The "Export" window: "CSV", "EXCEL" and the "include column titles" tick. A button sets its
// flag and closes the window; closing it otherwise leaves both flags false.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    ExportDialog(const QString& caption, const QString& hint, QWidget* parent = nullptr);

    bool bIsTXTfile = false;
    bool bIsEXCELfile = false;

    QCheckBox* CheckBoxExportColumnTitle;
};

} // namespace kerfline::ui
