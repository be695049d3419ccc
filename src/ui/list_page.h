#pragma once

#include "app/job_lists.h"
#include "app/list_dialogs.h"
#include "ui/job_list_model.h"

#include <QTableView>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace kerfline::ui {

// A grid that reports Enter, whether it was pressed on a cell or ended typing into one.
class GridView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

// One list page: the grid over a job list, its current file name, its totals and its buttons.
class ListPage : public QWidget {
    Q_OBJECT

public:
    ListPage(JobLists& lists, ListKind kind, QWidget* parent = nullptr);

    // Shows the grid again after its list changed outside the page.
    void Refresh();
    // Makes a grid cell (grid row, with the header as row 0) current and gives the grid focus.
    void SelectCell(int row, int col);

    GridView* view() { return view_; }
    JobListModel* model() { return model_; }
    QLabel* totalsLabel() { return totals_; }
    ListKind kind() const { return kind_; }

    // Asks for a file name (empty when cancelled); QFileDialog unless replaced.
    std::function<std::string(ListDialog, const ListDialogSetup&)> choose_file;

private:
    JobList& list() { return lists_.List(kind_); }
    void EnterPressed();
    void CellClicked(const QModelIndex& index);
    void HeaderClicked(int col);
    void CurrentChanged(const QModelIndex& current);
    void ShowTotals();
    void ShowCurrentCell();
    void Load();
    void Append();
    void Save();
    void SaveAs();
    void DeleteThisRecord();
    void DeleteAllRecords();
    void DeleteEmpty();

    JobLists& lists_;
    ListKind kind_;
    JobListModel* model_;
    GridView* view_;
    QLabel* file_name_;
    QLabel* totals_;
    QPushButton* save_;
};

} // namespace kerfline::ui
