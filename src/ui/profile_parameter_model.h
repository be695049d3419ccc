#pragma once

#include "files/text_grid.h"

#include <QAbstractTableModel>

namespace kerfline::ui {

// The parameter grid of the profile editor over the editor's text cells: row 0 of the cells is
// the header, column 0 the parameter names (not typed into), column 1 the values.
class ProfileParameterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ProfileParameterModel(TextGrid& cells, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cells changed behind the model's back (another shape, an import, new captions).
    void Reload();

private:
    TextGrid& cells_;
};

} // namespace kerfline::ui
