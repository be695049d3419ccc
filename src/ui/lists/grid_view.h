#pragma once

#include <QKeyEvent>
#include <QTableView>

namespace kerfline::ui {

// A grid that reports Enter, whether it was pressed on a cell or ended typing into one, Delete
// pressed on its cells, and every other key typed into it.
class GridView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    void enterPressed();
    void deletePressed();
    void keyTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The view closes the editor of the cell it leaves with the same hint as Enter does.
    bool changing_current_ = false;
};

} // namespace kerfline::ui
