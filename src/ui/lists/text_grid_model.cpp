#include "ui/lists/text_grid_model.h"

namespace kerfline::ui {

TextGridModel::TextGridModel(TextGrid& cells, int fixed_cols, QObject* parent)
    : QAbstractTableModel(parent), cells_(cells), fixed_cols_(fixed_cols) {}

TextGridModel::TextGridModel(JobList& list, QObject* parent)
    : TextGridModel(list.cells, list.FixedCols(), parent) {}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.RowCount() - 1;
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.ColCount();
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int row = index.row() + 1;
    if (!cells_.Contains(row, index.column())) {
        return {};
    }
    return QString::fromStdString(cells_.Cell(row, index.column()));
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() < fixed_cols_) {
        return false;
    }
    const int row = index.row() + 1;
    if (!cells_.Contains(row, index.column())) {
        return false;
    }
    cells_.SetCell(row, index.column(), value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit cellEdited(row, index.column());
    return true;
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    if (!cells_.Contains(0, section)) {
        return {};
    }
    return QString::fromStdString(cells_.Cell(0, section));
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() >= fixed_cols_) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void TextGridModel::Reload() {
    beginResetModel();
    endResetModel();
}

void TextGridModel::CellChanged(int grid_row, int col) {
    const QModelIndex changed = index(grid_row - 1, col);
    if (changed.isValid()) {
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
        emit cellEdited(grid_row, col);
    }
}

void TextGridModel::CellsChanged() {
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

void TextGridModel::RowsAppended(int old_rows) {
    const int rows = rowCount();
    if (rows > old_rows) {
        beginInsertRows(QModelIndex(), old_rows, rows - 1);
        endInsertRows();
    }
}

void TextGridModel::HeadersChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace kerfline::ui
