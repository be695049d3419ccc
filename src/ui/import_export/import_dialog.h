#pragma once

#include "app/import_export/import.h"
#include "app/import_export/import_assign.h"
#include "app/lists/job_lists.h"
#include "app/lists/load_save/dialogs.h"
#include "app/user_interface.h"
#include "optimizer/settings_controls.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QTableView;

namespace kerfline::ui {

class PreviewModel;

// The hint of the "Import" buttons, which the window takes as well.
inline constexpr const char* kImportHint = "Import data from EXCEL or TXT";

// The remembered folder of the import dialogs of a list (raw panels or parts).
std::string& ImportFolder(SettingsControls::DialogFolders& folders, ListKind kind, bool excel);
// "Open CSV file" and "Open EXCEL file": an open dialog starting in `folder`, empty file name.
ListDialogSetup ImportFileDialog(const std::string& folder, bool excel);

// The "Import" window: the preview grid the file's cells land in, one pick list above each of its
// 11 columns, the worksheet list and the buttons. It edits the preview it is given (kept by the
// page between openings); the copy into the list is done by whoever opened it, from the flags.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    // `items` are the pick lists' entries ("======", then the list's headers), `assignment` the
    // item each pick list starts on.
    ImportDialog(ImportPreview& preview, UserInterface& ui,
                 SettingsControls::DialogFolders& folders, ListKind kind,
                 const std::vector<std::string>& items, const ImportAssignment& assignment,
                 QWidget* parent = nullptr);
    ~ImportDialog() override;

    // "Copy to database" / "Append to database" was pressed with a valid assignment.
    bool bIsOK = false;
    bool bIsAppend = false;

    // The item each pick list is on.
    ImportAssignment Assignment() const;
    // Collects the pick lists' texts; a list column chosen twice is warned about ("same field
    // error") with the later pick list focused, and gives false.
    bool UpdateToStrList();

    void OpenCSVFile();
    void OpenExcelFile();
    // A choice in the worksheet list reads that worksheet of the last workbook.
    void SheetChosen(int index);
    void CopyToDatabase();
    void AppendToDatabase();

    QComboBox* pickList(int index) { return pick_lists_[static_cast<size_t>(index)]; }
    QComboBox* sheetList() { return sheet_list_; }
    QTableView* previewView() { return view_; }

    // Asks for the file to read (empty when cancelled); QFileDialog unless replaced.
    std::function<std::string(const ListDialogSetup&)> choose_file;

private:
    void ShowPreview();

    ImportPreview& preview_;
    UserInterface& ui_;
    SettingsControls::DialogFolders& folders_;
    ListKind kind_;
    PreviewModel* model_;
    QTableView* view_;
    std::array<QComboBox*, kImportColumns> pick_lists_{};
    QComboBox* sheet_list_;
};

} // namespace kerfline::ui
