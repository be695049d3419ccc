#include "ui/job_list_model.h"

namespace kerfline::ui {

JobListModel::JobListModel(JobList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int JobListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.cells.RowCount() - 1;
}

int JobListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.cells.ColCount();
}

QVariant JobListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int row = index.row() + 1;
    if (!list_.cells.Contains(row, index.column())) {
        return {};
    }
    return QString::fromStdString(list_.cells.Cell(row, index.column()));
}

bool JobListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int row = index.row() + 1;
    if (!list_.cells.Contains(row, index.column())) {
        return false;
    }
    list_.cells.SetCell(row, index.column(), value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    if (!list_.cells.Contains(0, section)) {
        return {};
    }
    return QString::fromStdString(list_.cells.Cell(0, section));
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() >= list_.FixedCols()) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void JobListModel::Reload() {
    beginResetModel();
    endResetModel();
}

void JobListModel::CellChanged(int grid_row, int col) {
    const QModelIndex changed = index(grid_row - 1, col);
    if (changed.isValid()) {
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void JobListModel::RowsAppended(int old_rows) {
    const int rows = rowCount();
    if (rows > old_rows) {
        beginInsertRows(QModelIndex(), old_rows, rows - 1);
        endInsertRows();
    }
}

void JobListModel::HeadersChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace kerfline::ui
