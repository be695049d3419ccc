#include "ui/profile_parameter_model.h"

namespace kerfline::ui {

namespace {

constexpr int kNameCol = 0;

} // namespace

ProfileParameterModel::ProfileParameterModel(TextGrid& cells, QObject* parent)
    : QAbstractTableModel(parent), cells_(cells) {}

int ProfileParameterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.RowCount() - 1;
}

int ProfileParameterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.ColCount();
}

QVariant ProfileParameterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int row = index.row() + 1;
    if (!cells_.Contains(row, index.column())) {
        return {};
    }
    return QString::fromStdString(cells_.Cell(row, index.column()));
}

bool ProfileParameterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == kNameCol) {
        return false;
    }
    const int row = index.row() + 1;
    if (!cells_.Contains(row, index.column())) {
        return false;
    }
    cells_.SetCell(row, index.column(), value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant ProfileParameterModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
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

Qt::ItemFlags ProfileParameterModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != kNameCol) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void ProfileParameterModel::Reload() {
    beginResetModel();
    endResetModel();
}

} // namespace kerfline::ui
