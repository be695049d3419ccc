#pragma once

#include "app/import_export/import.h"
#include "app/lists/editing/cell_blocks.h"
#include "app/lists/job_lists.h"
#include "app/lists/load_save/dialogs.h"
#include "app/racks/summary.h"
#include "ui/lists/grid_view.h"
#include "ui/lists/picker_delegate.h"
#include "ui/lists/text_grid_model.h"

#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kerfline {
class Application;
}

namespace kerfline::ui {

class RowPreviewBox;

// One list page: the grid over a job list, its current file name, its totals, the preview of the
// selected row and its buttons. Buttons and labels carry the object names of the raw panel page's
// captioned controls, so every list shows the same texts.
class ListPage : public QWidget {
    Q_OBJECT

public:
    ListPage(Application& app, ListKind kind, const PickerSources& sources,
             QWidget* parent = nullptr);

    // Shows the grid again after its list changed outside the page.
    void Refresh();
    // Makes a grid cell (grid row, with the header as row 0) current and gives the grid focus.
    void SelectCell(int row, int col);
    // The colour the preview outlines its panel with.
    void SetPanelColor(const QColor& color);
    // Columns as wide as their headers and contents (a fresh start, with no widths remembered).
    void FitColumns();

    // Spreadsheet editing of the grid's selection (the current cell when nothing is selected):
    // its cells as tab-separated text, emptied (Delete), cut; a block pasted from the current cell
    // and checked as a completed row is. Each change is one step of the list's undo history.
    std::string SelectionText() const;
    void ClearSelection();
    void CutSelection();
    void PasteText(const std::string& text);
    // Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z).
    void Undo();
    void Redo();

    GridView* view() { return view_; }
    TextGridModel* model() { return model_; }
    QLineEdit* totalEdit(int which) { return total_edits_[which]; }
    RowPreviewBox* preview() { return preview_; }
    ListKind kind() const { return kind_; }

signals:
    // The grid's current row (grid row, header = 0) changed.
    void currentRowChanged(int row);
    // The list was shown again after it changed as a whole (a load, a delete, a sort).
    void refreshed();

public:
    // Asks for a file name (empty when cancelled); QFileDialog unless replaced.
    std::function<std::string(ListDialog, const ListDialogSetup&)> choose_file;
    // The rack "Reset" dialog: the slot count typed (starting from `text`), none when cancelled.
    std::function<std::optional<std::string>(const std::string& text)> ask_slot_qty;
    // The file dialogs of "Import" (open) and "Export" (save); QFileDialog unless replaced.
    std::function<std::string(const ListDialogSetup&)> choose_import_file;
    std::function<std::string(const ListDialogSetup&)> choose_export_file;

    // The racks' printouts, set by the window that owns the printer: the whole rack and its
    // summary. Nothing is printed while they are unset.
    std::function<void(const JobList& rack)> print_rack;
    std::function<void(const JobList& rack)> print_rack_summary;
    // "Print Label": the label window over this list, set by the window that owns the printer.
    std::function<void()> print_label;
    // The summary window, modal; its "Print" calls `print`. RackSummaryDialog unless replaced.
    std::function<void(const RackSummary& summary, const std::function<void()>& print)>
        show_rack_summary;

    // "Import" (raw panels and parts) and "Export" (every list but the profiles).
    void Import();
    void Export();
    // The racks' "Report" (the summary window) and "Print".
    void ShowRackSummary();
    void PrintRack();
    void PrintLabel();

private:
    JobList& list() { return lists_.List(kind_); }
    const JobList& list() const { return lists_.List(kind_); }
    // The selected cells as a block of grid cells; the current cell when nothing is selected.
    CellBlock SelectedBlock() const;
    // A command changed the list: one undo step, then the grid shown again.
    void Changed();
    // The list's total, as a completed row computes it; the cells it rewrites belong to the last
    // change. False when a bad cell stopped it (it is selected and was warned about).
    bool CheckTotal();
    bool HasPreview() const { return kind_ != ListKind::lkProfiles; }
    void EnterPressed();
    void KeyTyped();
    void CellClicked(const QModelIndex& index);
    void HeaderClicked(int col);
    void CurrentChanged(const QModelIndex& current);
    void ShowTotals();
    void ShowCurrentCell();
    void ShowPreview();
    void Load();
    void Append();
    void Save();
    void SaveAs();
    void DeleteThisRecord();
    void DeleteAllRecords();
    void DeleteEmpty();
    void ResetRack();
    // The application of the window the page sits in: its program folder and remembered folders.

    Application& app_;
    JobLists& lists_;
    ListKind kind_;
    TextGridModel* model_;
    PickerDelegate* pickers_;
    GridView* view_;
    QLineEdit* file_name_;
    std::array<QLineEdit*, 3> total_edits_{}; // area, quantity, cost
    QPushButton* save_;
    RowPreviewBox* preview_ = nullptr;
    QColor panel_color_ = Qt::black;
    // What the "Import" window showed last; it shows it again at the next opening.
    ImportPreview import_preview_;
};

} // namespace kerfline::ui
