#pragma once

#include "app/application.h"
#include "app/lists/load_save/dialogs.h"
#include "ui/lists/grid_view.h"

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPainter;
class QPushButton;
class QTableView;

namespace kerfline::ui {

class TextGridModel;
class ProfilePaintBox;
class ProfileShapePicture;

// The editor beside the profile list ("Select Profile"): the shape picker with its picture and
// parameter grid, the label and quantity edits, "<< Add", "Import DXF" with the drawing's
// preview, and below it the preview of the profile in the list's current row. It shows and edits
// the application's profile list; warnings go through the application's UserInterface.
class ProfileEditor : public QWidget {
    Q_OBJECT

public:
    ProfileEditor(Application& app, QWidget* parent = nullptr);

    // Shows the editor's state again after it changed outside the widget (a load, a delete).
    void Refresh();
    // Texts and hints of the captioned controls and the grid headers, from the caption set.
    void RefreshCaptions();

    QGroupBox* groupBox() { return group_; }
    QComboBox* shapePicker() { return shape_picker_; }
    QTableView* parameterGrid() { return parameter_view_; }
    TextGridModel* parameterModel() { return parameter_model_; }
    ProfileShapePicture* shapePicture() { return picture_; }
    QWidget* dxfPreview();
    QWidget* profilePreview();
    QLineEdit* labelEdit() { return label_edit_; }
    QLineEdit* qtyEdit() { return qty_edit_; }
    QPushButton* addButton() { return add_; }
    QPushButton* importButton() { return import_; }

    // Asks for the drawing to import (empty when cancelled); QFileDialog unless replaced.
    std::function<std::string(const ListDialogSetup&)> choose_dxf_file;

public slots:
    // The profile list's current row changed: the preview shows that row's profile, or hides for
    // a row without one.
    void ShowProfileOfRow(int row);

signals:
    // A profile was added: the profile list grid must show the list again.
    void profileListChanged();

private:
    ProfileList& profiles() { return app_.lists.Profiles; }
    void ShapeChosen(int index);
    void AddClicked();
    void ButtonImportDXFClick();
    void CommitTyping();
    void OnShowDXF(QPainter& painter, const QSize& size) const;
    void PaintProfile(QPainter& painter, const QSize& size) const;

    Application& app_;
    QGroupBox* group_;
    QComboBox* shape_picker_;
    QPushButton* import_;
    QPushButton* add_;
    QLineEdit* label_edit_;
    QLineEdit* qty_edit_;
    ProfileShapePicture* picture_;
    ProfilePaintBox* dxf_preview_;
    TextGridModel* parameter_model_;
    GridView* parameter_view_;
    ProfilePaintBox* profile_preview_;
};

} // namespace kerfline::ui
