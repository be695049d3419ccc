#pragma once

#include "app/job_lists.h"

#include <QAbstractTableModel>

namespace kerfline::ui {

// A table model over one job list. The list's grid holds every cell; row 0 of the grid is the
// header, so model row r is grid row r + 1.
class JobListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    JobListModel(JobList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid was changed behind the model's back (a load, a sort, a delete, a grown list).
    void Reload();
    // One grid cell changed behind the model's back.
    void CellChanged(int grid_row, int col);
    // The list grew at its end from `old_rows` model rows; the rows before stay as they are.
    void RowsAppended(int old_rows);
    // The headers follow the captions again.
    void HeadersChanged();

    JobList& list() { return list_; }

private:
    JobList& list_;
};

} // namespace kerfline::ui
