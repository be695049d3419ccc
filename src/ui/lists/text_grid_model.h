#pragma once

#include "app/lists/job_lists.h"

#include <QAbstractTableModel>

namespace kerfline::ui {

// A table model over a grid of text cells (a job list, the profile parameters). The grid holds
// every cell; row 0 is the header, so model row r is grid row r + 1. The first `fixed_cols`
// columns are shown but not typed into.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TextGridModel(TextGrid& cells, int fixed_cols, QObject* parent = nullptr);
    TextGridModel(JobList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid was changed behind the model's back (a load, a sort, a delete, a grown list).
    void Reload();
    // One grid cell changed behind the model's back (a picker's choice, a copied-down cell).
    void CellChanged(int grid_row, int col);
    // Cells changed behind the model's back, the rows staying as they are.
    void CellsChanged();
    // The list grew at its end from `old_rows` model rows; the rows before stay as they are.
    void RowsAppended(int old_rows);
    // The headers follow the captions again.
    void HeadersChanged();

signals:
    // The user changed a cell: typed into it, picked a value, or it took the cell above.
    void cellEdited(int grid_row, int col);

private:
    TextGrid& cells_;
    int fixed_cols_;
};

} // namespace kerfline::ui
