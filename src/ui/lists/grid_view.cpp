/*
 * Reshapes the table view's keys. Return, Enter and an unmodified Delete, pressed while no cell is
 * being edited, become signals and are consumed. Any key that carries text is reported before
 * normal handling. An editor closed by the delegate's submit is reported as Enter.
 */
#include "ui/lists/grid_view.h"

namespace kerfline::ui {

void GridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
        state() != EditingState) {
        event->accept();
        emit deletePressed();
        return;
    }
    if (!event->text().isEmpty()) {
        emit keyTyped();
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The delegate ends typing with Enter by asking to submit; the move is ours, not the view's.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache && !changing_current_;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter) {
        emit enterPressed();
    }
}

// The flag is set only while the base class runs, so an editor it closes there keeps its hint and
// emits no enterPressed.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    changing_current_ = true;
    QTableView::currentChanged(current, previous);
    changing_current_ = false;
}

} // namespace kerfline::ui
