#pragma once

#include "core/geometry_types.h"
#include "engine/packet.h"
#include "output/cut_lines/cut_sequence_marks.h"
#include "ui/layouts/panel_drawing.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMouseEvent;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace kerfline {
class Application;
class JobRunner;
} // namespace kerfline

namespace kerfline::ui {

class LayoutCanvas;

// The "Layouts" page: the layouts of the current result one at a time, drawn to scale with their
// figures, the parts they hold, a read-out of the piece under the pointer and, on demand, the cut
// sequence; the selectors, the order of the layouts, the show boxes, "Auto Rearrange" and manual
// editing of the shown layout. The result is the runner's; the page holds no copy of it except
// the layout saved for "Cancel" while editing.
class LayoutPage : public QWidget {
    Q_OBJECT

public:
    LayoutPage(Application& app, JobRunner& runner, QWidget* parent = nullptr);
    ~LayoutPage() override;

    // After a job or a layout removal: one selector entry per layout, layout 0 shown.
    void FillLayoutList();
    // Shows the layout at the runner's current index, if there is one.
    void ShowScheme();
    // "Manual", "Auto Rearrange" and the other commands that need a result.
    void SetResultCommandsEnabled(bool enabled);
    // A job starts: selectors, parts grid and drawing emptied until its completion.
    void ClearForJob();
    // Shows layout `index` with both selectors on it.
    void ShowLayout(int index);
    // The order choice back to "Utilization" (a new result comes sorted that way).
    void ResetOrder();
    // The show boxes and the order choice from the Settings record (after the option file).
    void RefreshControls();
    // Shows layout `index` and draws it into a picture of the drawing surface's size, as the view
    // shows it but without the cut sequence (the HTML export's pictures).
    QImage LayoutPicture(int index);
    // Where the window adds the export and print buttons: a grid of two columns.
    QWidget* commandArea() { return command_area_; }

    // Manual editing.
    bool ManualEditing() const { return m_moveprocessing; }
    bool Dragging() const { return m_draging; }
    void ButtonManualClick();
    void ButtonConfirmClick();
    void ButtonCancelManualClick();
    // "Auto Rearrange".
    void ButtonLayoutAgainClick();

    // The drawing: scale (pixels per fixed-point unit), origin of the layout on the surface and
    // the rolling-mode shift.
    double viewRate() const { return m_viewrate; }
    QPoint drawingOrigin() const;
    int displayXOffset() const { return m_display_X_offset; }
    // The one-shot animation of the cut sequence is armed or running; its step interval.
    bool CutAnimationArmed() const { return cut_animation_armed_; }
    bool CutAnimationRunning() const { return cut_animation_shown_.has_value(); }
    void SetCutAnimationInterval(int milliseconds);
    // The focus rectangle of a dragged piece, relative to the drawing origin.
    TRect FocusRectangle() const { return m_moverect; }

    LayoutCanvas* surface() { return surface_; }
    QWidget* sheetPanel() { return sheet_panel_; }
    QComboBox* layoutList() { return layout_list_; }
    QScrollBar* layoutScrollBar() { return layout_scroll_; }
    QScrollBar* rollingScrollBar() { return rolling_scroll_; }
    QRadioButton* orderButton(int index) { return order_buttons_[static_cast<size_t>(index)]; }
    QCheckBox* showLabel() { return show_label_; }
    QCheckBox* showDimensions() { return show_dimensions_; }
    QCheckBox* showPosition() { return show_position_; }
    QCheckBox* showOffcuts() { return show_offcuts_; }
    QCheckBox* showCutSequence() { return show_cut_sequence_; }
    QLabel* hintLabel() { return hint_; }
    QTableWidget* partsGrid() { return parts_grid_; }
    QPushButton* manualButton() { return manual_; }
    QPushButton* confirmButton() { return confirm_; }
    QPushButton* cancelManualButton() { return cancel_manual_; }
    QPushButton* layoutAgainButton() { return layout_again_; }
    QWidget* leftPanel() { return left_controls_; }

signals:
    // Manual editing started (true) or ended (false); the rest of the window is locked meanwhile.
    void manualEditingChanged(bool active);
    // The shown layout was changed in place (manual editing, re-layout or a new order).
    void layoutsChanged();
    // "Auto Rearrange" started (true) or ended (false) on the window's thread.
    void relayoutRunning(bool running);

private:
    void BuildLeftPanel(QWidget* left);
    void BuildSheetArea();
    TPacket* CurrentLayout();
    void ShowPacket(TPacket& layout);
    void ShowFigures(const TPacket& layout);
    void ShowPartsGrid(const TPacket& layout);
    void PlaceSheet(const TPacket& layout);
    void HideSheet();
    void SelectLayout(int index);
    void OrderClick(int order);
    void ShowCutSequenceClick(bool checked);
    void ShowFlagClick();

    void PaintLayout(QPainter& painter);
    // The texts the show boxes ask for.
    PanelDrawFlags ShownTexts() const;
    void PaintPieces(QPainter& painter, const TPacket& layout, const PanelDrawFlags& flags) const;
    void AnimationStep();
    void SurfaceMouseMove(QMouseEvent& event);
    void onPartMouseDown(QMouseEvent& event);
    QPoint FromOrigin(QPoint surface_point) const;
    void StartManual();
    void EndManual();

    Application& app_;
    JobRunner& runner_;

    double m_viewrate = 0.0;
    double m_RealDispRate = 0.0;
    int m_display_X_offset = 0;
    int m_pShape_tag = -1;
    bool m_moveprocessing = false;
    std::optional<TPacket> m_packet;
    bool m_draging = false;
    TRect m_pShape;
    int m_offX = 0;
    int m_offY = 0;
    TRect m_moverect{-1, -1, -1, -1};
    bool m_rotateRect = false;
    bool m_rotatableRect = false;
    QPoint last_pointer_;

    bool cut_animation_armed_ = false;
    std::optional<size_t> cut_animation_shown_;
    std::vector<CutSequenceMark> cut_animation_marks_;
    QTimer* cut_animation_timer_ = nullptr;

    QWidget* left_controls_ = nullptr;
    QComboBox* layout_list_ = nullptr;
    QScrollBar* layout_scroll_ = nullptr;
    QButtonGroup* order_group_ = nullptr;
    std::array<QRadioButton*, 2> order_buttons_{};
    QCheckBox* show_label_ = nullptr;
    QCheckBox* show_dimensions_ = nullptr;
    QCheckBox* show_position_ = nullptr;
    QCheckBox* show_offcuts_ = nullptr;
    QCheckBox* show_cut_sequence_ = nullptr;
    QLabel* utilization_ = nullptr;
    QLabel* waste_ = nullptr;
    QLabel* sheet_label_ = nullptr;
    QLabel* sheet_type_ = nullptr;
    QLabel* sheet_length_ = nullptr;
    QLabel* sheet_width_ = nullptr;
    QLabel* sheet_number_ = nullptr;
    QLabel* cost_ = nullptr;
    QLabel* area_ = nullptr;
    QTableWidget* parts_grid_ = nullptr;
    QPushButton* layout_again_ = nullptr;
    QWidget* command_area_ = nullptr;
    QPushButton* manual_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_manual_ = nullptr;

    LayoutCanvas* sheet_area_ = nullptr;
    QFrame* mouse_info_ = nullptr;
    QLabel* hint_ = nullptr;
    QWidget* sheet_panel_ = nullptr;
    LayoutCanvas* surface_ = nullptr;
    QScrollBar* rolling_scroll_ = nullptr;
};

} // namespace kerfline::ui
