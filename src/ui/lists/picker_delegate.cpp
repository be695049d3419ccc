#include "ui/lists/picker_delegate.h"

#include "ui/lists/text_grid_model.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <memory>

namespace kerfline::ui {

namespace {

std::vector<std::string> Items(const std::function<std::vector<std::string>()>& source) {
    return source ? source() : std::vector<std::string>{};
}

// Keys a closed drop-down would take to step its value, which in a grid mean "go to another
// cell". An editable drop-down keeps Home and End for its text.
bool MovesThroughTheGrid(const QKeyEvent& key, bool editable) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Alt+Down opens the list: that is the user choosing.
        return !(key.modifiers() & Qt::AltModifier);
    case Qt::Key_Home:
    case Qt::Key_End:
        return !editable;
    default:
        return false;
    }
}

// The grid a cell editor belongs to (the editor sits on its viewport).
QAbstractItemView* GridOf(const QWidget& editor) {
    QWidget* viewport = editor.parentWidget();
    return viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget())
                               : nullptr;
}

} // namespace

PickerDelegate::PickerDelegate(JobList& list, const PickerSources& sources, QObject* parent)
    : QStyledItemDelegate(parent), list_(list), sources_(sources) {}

QWidget* PickerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    open_ = OpenPicker(list_, index.row() + 1, index.column(), Items(sources_.material_types),
                       Items(sources_.edge_types));
    if (!open_) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* combo = new QComboBox(parent);
    combo->setObjectName("Picker");
    combo->setEditable(open_->kind == PickerKind::pkMaterialType);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : open_->items) {
        combo->addItem(QString::fromStdString(item));
    }
    return combo;
}

void PickerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr || !open_) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->setCurrentIndex(open_->item_index);
    if (combo->isEditable()) {
        combo->setEditText(QString::fromStdString(open_->text));
    }
}

void PickerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr || !open_) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    Picker& picker = *open_;
    if (combo->isEditable()) {
        picker.text = combo->currentText().toStdString();
        const auto found = std::find(picker.items.begin(), picker.items.end(), picker.text);
        picker.item_index =
            found == picker.items.end() ? -1 : static_cast<int>(found - picker.items.begin());
    } else if (combo->currentIndex() >= 0) {
        picker.Choose(combo->currentIndex());
    }
    const std::optional<std::string> new_type = ClosePicker(list_, picker);
    if (new_type && sources_.add_material_type) {
        sources_.add_material_type(*new_type);
    }
    if (auto* grid = qobject_cast<TextGridModel*>(model)) {
        grid->CellChanged(picker.row, picker.col);
    }
}

bool PickerDelegate::eventFilter(QObject* object, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress;
    auto* combo = qobject_cast<QComboBox*>(object);
    // (Asking for the drop-down's list makes it, which sends events of its own through here.)
    if ((!key && event->type() != QEvent::Wheel) || combo == nullptr ||
        combo->view()->isVisible()) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    QAbstractItemView* grid = GridOf(*combo);
    if (grid == nullptr) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    if (key && MovesThroughTheGrid(static_cast<const QKeyEvent&>(*event), combo->isEditable())) {
        // The drop-down closes as leaving the cell closes it, with the value it shows, and the
        // grid moves.
        const std::unique_ptr<QEvent> moved(event->clone());
        emit commitData(combo);
        emit closeEditor(combo, QAbstractItemDelegate::NoHint);
        QCoreApplication::sendEvent(grid, moved.get());
        return true;
    }
    if (!key) {
        // The wheel scrolls the grid, never the drop-down's value.
        QCoreApplication::sendEvent(grid->viewport(), event);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void PickerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    // The drop-down sits exactly over its cell.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    editor->setGeometry(option.rect);
}

} // namespace kerfline::ui
