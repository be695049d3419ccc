#pragma once

#include "app/settings/material_types.h"
#include "core/job_options.h"
#include "optimizer/settings_controls.h"

#include <QFont>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kerfline {
class Application;
class UserInterface;
} // namespace kerfline

namespace kerfline::ui {

class CaptionEditorGroup;
class ColorBox;
class CornerPicture;

// The "Settings" page: the controls of the job options, printing, G-code, colours, racks,
// material and edge types and the interface captions. Every change is written to the Settings
// record at once (and, for the controls that have one, through their immediate handler into the
// options); ShowControls puts the record back into the widgets (after start-up or a load) without
// writing it again. Each widget carries the record field's name, so a warning can select the edit
// it names.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    // Over the application: "Save Configure", the type windows and the languages work.
    explicit SettingsPage(Application& app, QWidget* parent = nullptr);
    // Over the Settings record alone, with the process-wide options: the commands that need the
    // program folder are disabled.
    explicit SettingsPage(SettingsControls& controls, QWidget* parent = nullptr);
    ~SettingsPage() override;

    void ShowControls();
    // Applies the current caption texts to the page, the texts derived from them included.
    void RefreshCaptions();

    CaptionEditorGroup* captionEditor() { return caption_editor_; }

    // How the page asks the user; replaced by tests. The defaults open the platform dialogs.
    std::function<std::optional<QColor>(const QColor& current)> choose_color;
    std::function<std::optional<QFont>(const QFont& current)> choose_font;
    // Runs a modal window of the page and returns its result.
    std::function<int(QDialog& dialog)> run_dialog;
    // "Find best size": the search needs the job runner, which the main window owns.
    std::function<void()> find_best_size;

signals:
    // A rack switch changed: the rack pages are shown or hidden.
    void rackSwitchesChanged();
    // Caption texts changed: every caption of the window must be applied again.
    void captionsChanged();
    // A colour changed: the layout drawing must be repainted.
    void colorsChanged();
    // The material types or their picker changed: the list pickers must be refilled.
    void materialTypesChanged();
    // The edge types changed: the parts list's edge-type picker must be refilled.
    void edgeTypesChanged();

private:
    SettingsPage(SettingsControls& controls, JobOptions& options, Application* app,
                 QWidget* parent);

    QWidget* BuildJobColumn();
    QWidget* BuildOutputColumn();
    QWidget* BuildTypesColumn();
    QLineEdit* AddEdit(const char* name, std::string SettingsControls::*field);
    QLabel* AddLabel(const char* key, QWidget* parent);
    QCheckBox* AddCheck(const char* name, bool SettingsControls::*field, QWidget* parent);
    ColorBox* AddColorBox(const char* name, OptionColor SettingsControls::*field,
                          OptionColor JobOptions::*option, QWidget* parent);
    void AddPrinterFontRow(size_t kind, const char* button_name, const char* key, QGridLayout* grid,
                           int row, QWidget* parent);
    void ChoosePrinterFont(size_t kind);
    void ShowPrinterFont(size_t kind);
    void ShowTypePicker();
    void CheckScrapLength(bool length);
    void Warn(const std::string& text, const char* field);
    void ApplyEnabling();
    void OpenMaterialTypes();
    void OpenEdgeTypes();
    void SelectLanguage();
    void SaveConfiguration();
    void ButtonFindBestLengthClick();
    void CaptionsChanged();

    SettingsControls& controls_;
    JobOptions& options_;
    Application* app_;
    bool showing_ = false; // widgets are being filled from the record: do not write it back
    // The material type window's list lives from its first opening on.
    std::optional<MaterialTypeSetup> type_setup_;

    QButtonGroup* cut_mode_ = nullptr;
    QButtonGroup* corner_ = nullptr;
    CornerPicture* corner_picture_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* speed_label_ = nullptr;
    QSpinBox* improve_seconds_ = nullptr;
    QComboBox* offcut_rotatable_ = nullptr;
    QLabel* offcuts_prefix_label_ = nullptr;
    QSlider* font_zoom_ = nullptr;
    QComboBox* type_picker_ = nullptr;
    QPushButton* grinding_and_band_ = nullptr;
    QCheckBox* custom_captions_ = nullptr;
    CaptionEditorGroup* caption_editor_ = nullptr;
    QPlainTextEdit* gcode_prefix_ = nullptr;
    QPlainTextEdit* gcode_suffix_ = nullptr;
    std::array<QLabel*, 4> color_labels_{}; // sheet, part, offcut, edge

    struct PrinterFontRow {
        QPushButton* button = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* size = nullptr;
    };
    std::array<PrinterFontRow, kPrinterFontCount> font_rows_{};

    std::vector<std::pair<QLineEdit*, std::string SettingsControls::*>> edits_;
    std::vector<std::pair<QCheckBox*, bool SettingsControls::*>> checks_;
    std::vector<std::pair<ColorBox*, OptionColor SettingsControls::*>> colors_;
    // Widgets whose caption and hint come from a caption key.
    std::vector<std::pair<QWidget*, const char*>> captioned_;
};

} // namespace kerfline::ui
