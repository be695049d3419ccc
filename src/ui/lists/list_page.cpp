/*
 * Builds and drives one list page: a TextGridModel over the kind's JobList shown in a GridView
 * with a PickerDelegate, read-only file-name and totals boxes, the buttons the kind allows and,
 * except for profiles, a row preview. Actions go to JobLists; the page then records an undo step
 * (Changed), folds rewritten cells into the last step (Enter, CheckTotal) or rebases the history
 * (Refresh), and shows the grid again. The list counts rows from 1 with the header as row 0 while
 * model rows start at 0, so list row r is model row r - 1. Dialogs and printouts go through
 * replaceable std::function hooks.
 */
#include "ui/lists/list_page.h"

#include "app/application.h"
#include "app/import_export/export.h"
#include "app/import_export/import_assign.h"
#include "app/lists/cell_values.h"
#include "app/lists/preview.h"
#include "app/racks/reset.h"
#include "app/settings/caption_set.h"
#include "app/settings/material_types.h"
#include "ui/captioned.h"
#include "ui/file_dialogs.h"
#include "ui/import_export/export_dialog.h"
#include "ui/import_export/import_dialog.h"
#include "ui/lists/row_preview_box.h"
#include "ui/racks/summary_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace kerfline::ui {

namespace {

// Save As gets the save dialog; Load and Append both get the open dialog.
std::string ChooseWithDialog(QWidget* parent, ListDialog dialog, const ListDialogSetup& setup) {
    return dialog == ListDialog::ldSaveAs ? ChooseFileToSave(parent, setup)
                                          : ChooseFileToOpen(parent, setup);
}

// Only sheets and parts grow: they alone get Append, Delete Empty, Import and header sorting.
bool Grows(ListKind kind) {
    return kind == ListKind::lkSheets || kind == ListKind::lkParts;
}

// Racks get Reset, Report and Print; ShowRackSummary and PrintRack do nothing for other kinds.
bool IsRack(ListKind kind) {
    return kind == ListKind::lkOffcutRack || kind == ListKind::lkPartRack;
}

// The caption text and its tooltip both come from the same caption key.
QLabel* CaptionedLabel(const char* name, const char* key, QWidget* parent) {
    auto* label = new QLabel(CaptionQ(key), parent);
    label->setObjectName(name);
    label->setToolTip(HintQ(key));
    return label;
}

// The "Reset" dialog of a rack: the slot count, "Confirm" and "Cancel".
std::optional<std::string> AskSlotQty(QWidget* parent, const std::string& text) {
    // The dialog lives on the stack and parents every widget, so all are freed on return; the
    // edit's text is read before that.
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromStdString(CaptionText("Reset Rack Button")));
    dialog.setToolTip(QString::fromStdString(CaptionHint("Reset Rack Button")));
    auto* form = new QFormLayout(&dialog);
    auto* edit = new QLineEdit(QString::fromStdString(text), &dialog);
    form->addRow(QString::fromStdString(CaptionText("Slot Qty Caption")), edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QString::fromStdString(CaptionText("Confirm Data Caption")),
                       QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromStdString(CaptionText("Cancel Data Caption")),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Any close but Accept, including the window's close button, counts as cancel and returns no
    // count.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return edit->text().toStdString();
}

} // namespace

// Hooks are set first so the owning window can replace them after construction; model, delegate
// and view are children of the page and are freed with it.
ListPage::ListPage(Application& app, ListKind kind, const PickerSources& sources, QWidget* parent)
    : QWidget(parent), app_(app), lists_(app.lists), kind_(kind) {
    choose_file = [this](ListDialog dialog, const ListDialogSetup& setup) {
        return ChooseWithDialog(this, dialog, setup);
    };
    ask_slot_qty = [this](const std::string& text) { return AskSlotQty(this, text); };
    choose_import_file = [this](const ListDialogSetup& setup) {
        return ChooseFileToOpen(this, setup);
    };
    choose_export_file = [this](const ListDialogSetup& setup) {
        return ChooseFileToSave(this, setup);
    };
    // The default summary window is modal and is closed before the hook returns.
    show_rack_summary = [this](const RackSummary& summary, const std::function<void()>& print) {
        RackSummaryDialog dialog(summary, print, this);
        dialog.exec();
    };
    model_ = new TextGridModel(list(), this);
    pickers_ = new PickerDelegate(list(), sources, this);
    view_ = new GridView(this);
    view_->setModel(model_);
    view_->setItemDelegate(pickers_);
    // A block of cells is selected as in a spreadsheet, for copying, clearing and pasting.
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed starts an editor on the first typed key; by then GridView has already emitted
    // keyTyped for that key.
    view_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    view_->horizontalHeader()->setSectionsClickable(true);
    // One line a record, as in a spreadsheet; a long note is cut, not wrapped.
    view_->setWordWrap(false);
    // Rows are the text height plus 8 pixels; a 16-pixel font, for example, gives 24-pixel rows.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);

    // File name and totals: a caption beside a read-only box each.
    auto* top = new QHBoxLayout;
    // A wide box takes the spare width (stretch 1); a narrow one is capped at 110 pixels.
    const auto add_box = [&](const char* name, const char* key, bool wide) {
        top->addWidget(CaptionedLabel(name, key, this));
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        if (!wide) {
            box->setMaximumWidth(110);
        }
        top->addWidget(box, wide ? 1 : 0);
        return box;
    };
    file_name_ = add_box("LabelFileName_Sheets", "Opened File Caption", true);
    file_name_->setObjectName("FileName");
    file_name_->setToolTip(tr("data file name"));
    // Profiles show no totals, so their area and quantity slots stay null and ShowTotals skips
    // them.
    if (kind_ != ListKind::lkProfiles) {
        total_edits_[0] = add_box("LabelTotalArea_Sheets", "Total Area Caption", false);
        total_edits_[1] = add_box("LabelQty_Sheets", "Total Qty Caption", false);
        total_edits_[0]->setObjectName("TotalArea");
        total_edits_[1]->setObjectName("TotalQty");
    }
    // Only sheets and the offcut rack have a cost total; other lists leave the cost slot null.
    if (kind_ == ListKind::lkSheets || kind_ == ListKind::lkOffcutRack) {
        total_edits_[2] = add_box("LabelCost_Sheets", "Total Cost Caption", false);
        total_edits_[2]->setObjectName("TotalCost");
    }

    auto* buttons = new QHBoxLayout;
    // Each slot takes no arguments, so the checked flag that clicked carries is dropped.
    const auto add_button = [&](const char* name, const char* key, void (ListPage::*slot)()) {
        QPushButton* button = AddCaptionedButton(*buttons, this, name, key);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    add_button("SheetsOpen", "Load File Button", &ListPage::Load);
    if (Grows(kind_)) {
        add_button("ButtonAppendSheetsFromFile", "Append Data File Button", &ListPage::Append);
    }
    // The Save button is kept so Refresh can enable it from the list's save_enabled flag.
    save_ = add_button("SheetsSave", "Save File Button", &ListPage::Save);
    add_button("SheetsSaveas", "Save As Button", &ListPage::SaveAs);
    add_button("SheetsDelete", "Delete Button", &ListPage::DeleteThisRecord);
    add_button("SheetsDeleteAll", "Delete All Button", &ListPage::DeleteAllRecords);
    if (Grows(kind_)) {
        auto* empty = new QPushButton(QString::fromStdString(CaptionText("sButtonDeleteEmpty")));
        empty->setObjectName("ButtonDeleteEmpty");
        connect(empty, &QPushButton::clicked, this, &ListPage::DeleteEmpty);
        buttons->addWidget(empty);
    }
    if (IsRack(kind_)) {
        add_button("ButtonResetOffcutRack", "Reset Rack Button", &ListPage::ResetRack);
        add_button("ButtonReportOffcutsRack", "Summary Harp Rack Button",
                   &ListPage::ShowRackSummary);
        add_button("ButtonPrintOffcutRack", "Print Rack Button", &ListPage::PrintRack);
    }
    // "Import" and "Export" take texts, not a control's caption; every list shows the raw panel
    // page's names.
    const auto add_text_button = [&](const char* name, const char* key, const char* hint,
                                     void (ListPage::*slot)()) {
        auto* button = new QPushButton(CaptionQ(key), this);
        button->setObjectName(name);
        button->setToolTip(hint);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    if (Grows(kind_)) {
        add_text_button("ButtonImportSheets", "Import Caption", kImportHint, &ListPage::Import);
    }
    if (kind_ != ListKind::lkProfiles) {
        add_text_button("ButtonSheetsExportExcel", "Export Caption", kExportHint,
                        &ListPage::Export);
    }
    // Every kind gets Print Label, with an empty tooltip.
    add_text_button("ButtonPrintLabel", "sPrintLabel", "", &ListPage::PrintLabel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 gives the grid all spare height between the box row and the button row.
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    // For profiles preview_ stays null, so ShowPreview and SetPanelColor draw nothing.
    if (HasPreview()) {
        preview_ = new RowPreviewBox(this);
        layout->addWidget(preview_);
    }

    // Delete from the grid runs the same ClearSelection as the Delete command, so it too is one
    // undo step.
    connect(view_, &GridView::enterPressed, this, &ListPage::EnterPressed);
    connect(view_, &GridView::keyTyped, this, &ListPage::KeyTyped);
    connect(view_, &GridView::deletePressed, this, &ListPage::ClearSelection);
    // Typing, a picker's choice and a copied-down cell each are one step of the undo history.
    connect(model_, &TextGridModel::cellEdited, this, [this] { RecordListChange(list()); });
    connect(view_, &QAbstractItemView::clicked, this, &ListPage::CellClicked);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ListPage::HeaderClicked);
    // The lambda drops the previous index, which CurrentChanged does not need.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    // The first Refresh fills the grid and boxes; nothing outside is connected yet to receive its
    // refreshed signal.
    Refresh();
}

// Stored for later previews and drawn at once; for profiles it is only stored.
void ListPage::SetPanelColor(const QColor& color) {
    panel_color_ = color;
    ShowPreview();
}

void ListPage::Refresh() {
    // What changed the list outside the page is no step of its own.
    if (HasHistory(kind_)) {
        list().history.Rebase(list().cells);
    }
    // After the reload, the list's row and column decide the current cell, totals and preview;
    // refreshed goes out last, once all are shown.
    model_->Reload();
    file_name_->setText(QString::fromStdString(list().file_name));
    // A list read from a file that cannot take it back is written only by Save As.
    save_->setEnabled(list().save_enabled);
    ShowTotals();
    ShowCurrentCell();
    ShowPreview();
    emit refreshed();
}

// Row 0 is the header and is refused, as is any cell outside the list; in that case the list's
// previous cell is shown again, still with focus.
void ListPage::SelectCell(int row, int col) {
    if (list().cells.Contains(row, col) && row >= 1) {
        list().row = row;
        list().col = col;
    }
    ShowCurrentCell();
    view_->setFocus();
}

void ListPage::ShowCurrentCell() {
    // Row 0 or an out-of-range cell gives an invalid index, and the view is then left as it is.
    const QModelIndex current = model_->index(list().row - 1, list().col);
    if (current.isValid()) {
        view_->setCurrentIndex(current);
        view_->scrollTo(current);
    }
}

void ListPage::ShowTotals() {
    const ListTotals& totals = list().totals;
    // The pointers follow the order of total_edits_ (area, quantity, cost), so index i fills box
    // i.
    const std::array<const std::string*, 3> texts = {&totals.area, &totals.qty, &totals.cost};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (total_edits_[i] != nullptr) {
            total_edits_[i]->setText(QString::fromStdString(*texts[i]));
        }
    }
}

// Previews the list's current row with the last colour from SetPanelColor, black until one is set.
void ListPage::ShowPreview() {
    if (preview_ != nullptr) {
        preview_->Show(PreviewOfRow(list(), list().row), panel_color_);
    }
}

// Model row 4 becomes list row 5; currentRowChanged goes out only when that row differs from the
// stored one, not on a move within a row.
void ListPage::CurrentChanged(const QModelIndex& current) {
    if (current.isValid()) {
        const bool new_row = list().row != current.row() + 1;
        list().row = current.row() + 1;
        list().col = current.column();
        if (new_row) {
            emit currentRowChanged(list().row);
        }
    }
    ShowPreview();
}

// The row count is taken before JobLists handles the key, so RowsAppended learns how many rows the
// model had; the list cell is synced first because the key acts on it.
void ListPage::KeyTyped() {
    const int rows = model_->rowCount();
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        CurrentChanged(current);
    }
    lists_.KeyPressed(kind_);
    // Rows are added behind the one being typed into, so its editor stays open.
    model_->RowsAppended(rows);
}

// The list's row and column are synced to the grid's current cell first, since PressEnter acts on
// them.
void ListPage::EnterPressed() {
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        CurrentChanged(current);
    }
    // Comparing row counts before and after shows whether Enter added or removed rows; only then
    // is the model reloaded. With 10 rows before and 11 after, for example, it reloads; otherwise
    // only the cells are reported changed.
    const int rows = list().cells.RowCount();
    lists_.PressEnter(kind_);
    // A completed row's total may rewrite cells of the row just typed.
    AmendListChange(list());
    if (list().cells.RowCount() != rows) {
        model_->Reload();
    } else {
        model_->CellsChanged();
    }
    ShowTotals();
    ShowCurrentCell();
}

// A click on no cell is ignored; the list row is the model row plus 1.
void ListPage::CellClicked(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const int row = index.row() + 1;
    // ClickCell returns true when it changed the cell, and only then is the model told to redraw
    // it.
    if (lists_.ClickCell(kind_, row, index.column())) {
        model_->CellChanged(row, index.column());
    }
    // A picker column shows its drop-down over the clicked cell.
    if (pickers_->HasPicker(index.column())) {
        view_->edit(index);
    }
}

// Lists that do not grow ignore header clicks, so they are not sorted here.
void ListPage::HeaderClicked(int col) {
    if (!Grows(kind_)) {
        return;
    }
    lists_.HeaderClick(kind_, col);
    // An ascending sort brings the empty rows to the top: show the first row that holds a record.
    const TextGrid& cells = list().cells;
    // If rows 1 to 3 hold only blanks and row 4 holds a name, row 4 in the clicked column becomes
    // current; a cell of spaces counts as empty. With no filled row the current cell stays where
    // it was.
    for (int row = 1; row <= cells.LastRow(); ++row) {
        const std::vector<std::string>& record = cells.Row(row);
        if (std::any_of(record.begin(), record.end(),
                        [](const std::string& cell) { return !Trimmed(cell).empty(); })) {
            list().row = row;
            list().col = col;
            break;
        }
    }
    // Changed records the sort as one undo step and shows the grid; the found row is then scrolled
    // to the top rather than just into view.
    Changed();
    view_->scrollTo(model_->index(list().row - 1, list().col), QAbstractItemView::PositionAtTop);
}

// The step is recorded before Refresh, which emits refreshed once the grid shows the change.
void ListPage::Changed() {
    RecordListChange(list());
    Refresh();
}

void ListPage::Load() {
    const std::string chosen =
        choose_file(ListDialog::ldLoad, ListDialogFor(list(), ListDialog::ldLoad));
    // An empty name means the dialog was cancelled, and the list stays as it was.
    if (!chosen.empty()) {
        lists_.LoadChosenFile(kind_, chosen);
        // Another file: what was done to the list before is not undone into it.
        list().history.Reset(list().cells);
        Refresh();
    }
}

// Appended records join the current list, so, unlike Load, they become one undo step and the
// history is kept.
void ListPage::Append() {
    const std::string chosen =
        choose_file(ListDialog::ldAppend, ListDialogFor(list(), ListDialog::ldAppend));
    if (!chosen.empty()) {
        lists_.AppendChosenFile(kind_, chosen);
        Changed();
    }
}

// Saving records no undo step; Refresh shows the file name and Save button state that JobLists
// left.
void ListPage::Save() {
    lists_.SaveList(kind_);
    Refresh();
}

void ListPage::SaveAs() {
    const std::string chosen =
        choose_file(ListDialog::ldSaveAs, ListDialogFor(list(), ListDialog::ldSaveAs));
    // A cancelled dialog leaves file and list untouched; otherwise the list's new file name shows
    // after Refresh.
    if (!chosen.empty()) {
        lists_.SaveAsChosenFile(kind_, chosen);
        Refresh();
    }
}

// Each delete command is one undo step followed by a full refresh.
void ListPage::DeleteThisRecord() {
    lists_.DeleteThisRecord(kind_);
    Changed();
}

void ListPage::DeleteAllRecords() {
    lists_.DeleteAllRecords(kind_);
    Changed();
}

void ListPage::DeleteEmpty() {
    lists_.DeleteEmpty(kind_);
    Changed();
}

void ListPage::ResetRack() {
    // Starts at 100 slots. An answer that ResetRack finds invalid reopens the dialog with that
    // answer, so 12.5 comes back as 12.5; cancel or any other outcome ends the loop.
    std::string text = "100";
    // A count that is no whole number was warned about; the dialog opens again with it.
    while (const std::optional<std::string> typed = ask_slot_qty(text)) {
        if (kerfline::ResetRack(lists_, kind_, *typed) != RackResetOutcome::rrInvalid) {
            break;
        }
        text = *typed;
    }
    Changed();
}

// RecomputeTotal runs first so the summary and the totals boxes show current figures.
void ListPage::ShowRackSummary() {
    if (!IsRack(kind_)) {
        return;
    }
    // A bad cell was warned about with its cell selected; the summary would show stale totals.
    if (!lists_.RecomputeTotal(kind_)) {
        return;
    }
    ShowTotals();
    // The print hook is read when Print is pressed, not when the summary opens, and nothing prints
    // while it is unset.
    show_rack_summary(SummarizeRack(list()), [this] {
        if (print_rack_summary) {
            print_rack_summary(list());
        }
    });
}

void ListPage::PrintRack() {
    // Prints only for racks, and only once the owning window has set print_rack.
    if (IsRack(kind_) && print_rack) {
        print_rack(list());
    }
}

void ListPage::PrintLabel() {
    // Without a print_label hook the button does nothing and the grid is not refreshed.
    if (print_label) {
        print_label();
        // Reading the list for its labels writes the cells a job would normalise.
        Refresh();
    }
}

void ListPage::Import() {
    if (!Grows(kind_)) {
        return;
    }
    Application* app = &app_;
    // The dialog starts from the last preview and from the column assignment stored under the
    // program folder for this kind and item count.
    const std::vector<std::string> items = ImportPickItems(list());
    ImportDialog dialog(
        import_preview_, lists_.ui(), app->controls.Folders, kind_, items,
        ReadImportAssignment(app->ProgramFolder(), kind_, static_cast<int>(items.size())), this);
    dialog.setWindowTitle(CaptionQ("Import Caption"));
    dialog.setToolTip(kImportHint);
    dialog.choose_file = choose_import_file;
    dialog.exec();
    // Neither OK nor Append pressed means cancel: the list and the stored assignment stay
    // untouched.
    if (!dialog.bIsOK && !dialog.bIsAppend) {
        return;
    }
    // Append maps to imAppend and OK to imCopy.
    ImportIntoList(lists_, kind_, import_preview_.StringGridImportData, dialog.Assignment(),
                   dialog.bIsAppend ? ImportMode::imAppend : ImportMode::imCopy,
                   import_preview_.file_name, app->ProgramFolder());
    // The import is recorded as one undo step whether or not the assignment can be written
    // afterwards.
    RecordListChange(list());
    const std::string error =
        WriteImportAssignment(app->ProgramFolder(), kind_, dialog.Assignment());
    // An empty error means the assignment was written; otherwise a warning is shown, and the list
    // is refreshed either way.
    if (!error.empty()) {
        lists_.ui().Warning(
            BracketMessage(error, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used"),
            FocusRequest{list().page(), -1, -1, {}});
    }
    Refresh();
}

void ListPage::Export() {
    // The guard keeps a direct call from exporting profiles, which have no Export button.
    if (kind_ == ListKind::lkProfiles) {
        return;
    }
    Application* app = &app_;
    ExportDialog dialog(CaptionQ("Export Caption"), kExportHint, this);
    dialog.exec();
    // Neither format chosen means the dialog was cancelled.
    if (!dialog.bIsTXTfile && !dialog.bIsEXCELfile) {
        return;
    }
    const bool excel = dialog.bIsEXCELfile;
    // A reference into the application's remembered folders, one per kind and format; it seeds the
    // file dialog.
    std::string& folder = ExportFolder(app->controls.Folders, kind_, excel);
    const std::string chosen = choose_export_file(ExportFileDialog(folder, excel));
    if (chosen.empty()) {
        return;
    }
    // Writing the chosen file's folder back through the reference makes the next export of this
    // kind and format start there; this happens before the file is written.
    folder = FolderOf(chosen);
    if (excel) {
        WriteListExcelFile(lists_, kind_, chosen, ExportColumnTitles());
    } else {
        WriteListTxtFile(lists_, kind_, chosen, ExportColumnTitles());
    }
}

void ListPage::FitColumns() {
    // A long note must not push the other columns off the page; a little room is left for typing.
    constexpr int kMaxFittedWidth = 320;
    // With a 7-pixel average character the room is 14: a 400-pixel note becomes min(414, 320) =
    // 320, a 50-pixel column becomes 64, and a header needing 80 raises that to 80.
    const int room = view_->fontMetrics().averageCharWidth() * 2;
    QHeaderView* header = view_->horizontalHeader();
    for (int col = 0; col < model_->columnCount(); ++col) {
        view_->resizeColumnToContents(col);
        const int header_width = header->sectionSizeHint(col);
        view_->setColumnWidth(
            col, std::max(header_width, std::min(view_->columnWidth(col) + room, kMaxFittedWidth)));
    }
}

// Gives the rectangle around all selected cells in list rows, gaps included: model cells (2,1) and
// (3,4) give top 3, bottom 4, left 1, right 4.
CellBlock ListPage::SelectedBlock() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // With no selection it uses the view's current cell, or the list's stored cell when the view
    // has none.
    if (selected.isEmpty()) {
        const QModelIndex current = view_->currentIndex();
        const int row = current.isValid() ? current.row() + 1 : list().row;
        const int col = current.isValid() ? current.column() : list().col;
        return {row, col, row, col};
    }
    CellBlock block{selected.front().row() + 1, selected.front().column(),
                    selected.front().row() + 1, selected.front().column()};
    for (const QModelIndex& index : selected) {
        block.top = std::min(block.top, index.row() + 1);
        block.bottom = std::max(block.bottom, index.row() + 1);
        block.left = std::min(block.left, index.column());
        block.right = std::max(block.right, index.column());
    }
    return block;
}

std::string ListPage::SelectionText() const {
    return BlockText(list().cells, SelectedBlock());
}

// Recomputing may rewrite cells, so those are folded into the last undo step, and the grid and
// totals are shown again even when a bad cell stopped it.
bool ListPage::CheckTotal() {
    const bool ok = lists_.RecomputeTotal(kind_);
    AmendListChange(list());
    model_->CellsChanged();
    ShowTotals();
    return ok;
}

void ListPage::ClearSelection() {
    const CellBlock block = SelectedBlock();
    // ClearBlock returning false means nothing was emptied, so no undo step is made.
    if (!ClearBlock(list(), block)) {
        return;
    }
    Changed();
    // Changed shows the grid anew, so the cleared block is selected again, in model rows, for the
    // next copy or paste.
    const QItemSelection cleared(model_->index(block.top - 1, block.left),
                                 model_->index(block.bottom - 1, block.right));
    view_->selectionModel()->select(cleared, QItemSelectionModel::ClearAndSelect);
    // The total is then checked as a completed row would be, and its rewrites join the clear's
    // undo step.
    CheckTotal();
}

void ListPage::CutSelection() {
    // Only empties the selection and is one undo step like Delete; it takes no text itself.
    ClearSelection();
}

void ListPage::PasteText(const std::string& text) {
    // The paste is anchored at the grid's current cell, synced into the list's row and column
    // first.
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        CurrentChanged(current);
    }
    const std::vector<std::string> known = app_.type_picker.items;
    const PasteOutcome outcome = PasteBlock(list(), list().row, list().col, text, known);
    // When nothing was pasted, no undo step is made and the selection is left unchanged.
    if (!outcome.pasted) {
        return;
    }
    // Each new material type the paste reports is accepted into the type picker and type list
    // before the change is recorded.
    for (const std::string& type : outcome.new_material_types) {
        AcceptTypedMaterialType(type, app_.type_picker, app_.types);
    }
    Changed();
    // The pasted block stays selected; a bad cell is then checked as a completed row is.
    const QItemSelection pasted(model_->index(outcome.block.top - 1, outcome.block.left),
                                model_->index(outcome.block.bottom - 1, outcome.block.right));
    view_->selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    CheckTotal();
}

void ListPage::Undo() {
    // The grid is refreshed only when a step was actually undone.
    if (UndoListChange(lists_, kind_)) {
        Refresh();
    }
}

void ListPage::Redo() {
    // Same as Undo, in the other direction.
    if (RedoListChange(lists_, kind_)) {
        Refresh();
    }
}

} // namespace kerfline::ui
