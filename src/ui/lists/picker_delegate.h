#pragma once

#include "app/lists/editing/pickers.h"

#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kerfline::ui {

// Where the pickers take their items from, and what becomes of a material type typed into one.
struct PickerSources {
    std::function<std::vector<std::string>()> material_types;
    std::function<std::vector<std::string>()> edge_types;
    // A typed material type the picker did not hold: it joins the active types.
    std::function<void(const std::string&)> add_material_type;
};

// The cell editor of a list grid: a drop-down over a picker column (preselected from the cell,
// its choice written back when it closes), the plain line edit elsewhere.
class PickerDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    PickerDelegate(JobList& list, const PickerSources& sources, QObject* parent = nullptr);

    bool HasPicker(int col) const { return PickerOf(list_.kind, col) != PickerKind::pkNone; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // A closed drop-down hands the keys that move through the grid (and the wheel) to the grid,
    // so passing over a picker cell never changes its value.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    JobList& list_;
    const PickerSources& sources_;
    // The picker open over a cell; one at a time, as the grid has one editor.
    mutable std::optional<Picker> open_;
};

} // namespace kerfline::ui
