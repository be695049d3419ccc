#include "ui/layouts/layout_page.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/layouts/figures.h"
#include "app/layouts/manual.h"
#include "app/layouts/order.h"
#include "app/layouts/view_pieces.h"
#include "app/layouts/view_scale.h"
#include "app/reports/report_page.h"
#include "app/settings/caption_set.h"
#include "core/job_options.h"
#include "core/number_text.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "ui/layouts/canvas.h"
#include "ui/layouts/panel_drawing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kerfline::ui {

namespace {

constexpr int kLeftPanelWidth = 240;
constexpr int kInfoBarHeight = 22;
constexpr int kDefaultAnimationStep = 500; // ms before each cut appears

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

int Px(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

// A widget named after the control its caption key targets, with the caption's text and hint.
template <typename Widget> Widget* Captioned(Widget* widget, const char* key) {
    const CaptionEntry* entry = FindCaptionEntry(key);
    if (entry != nullptr && !entry->target.empty()) {
        widget->setObjectName(
            QString::fromUtf8(entry->target.data(), static_cast<qsizetype>(entry->target.size())));
    }
    widget->setText(Q(CaptionText(key)));
    const std::string hint = CaptionHint(key);
    if (!hint.empty()) {
        widget->setToolTip(Q(hint));
    }
    return widget;
}

QLabel* ValueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

LayoutPage::LayoutPage(Application& app, JobRunner& runner, QWidget* parent)
    : QWidget(parent), app_(app), runner_(runner) {
    auto* page_layout = new QHBoxLayout(this);
    // On a low screen the panel scrolls rather than making the window taller than the screen.
    auto* left_scroll = new QScrollArea(this);
    left_scroll->setObjectName("ScrollLayoutLeft");
    left_scroll->setFrameShape(QFrame::NoFrame);
    left_scroll->setWidgetResizable(true);
    left_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left_scroll->setFixedWidth(kLeftPanelWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                               2);
    auto* left = new QWidget(left_scroll);
    left->setFixedWidth(kLeftPanelWidth);
    BuildLeftPanel(left);
    left_scroll->setWidget(left);
    page_layout->addWidget(left_scroll);
    sheet_area_ = new LayoutCanvas(this);
    sheet_area_->setObjectName("GroupBoxLayout");
    page_layout->addWidget(sheet_area_, 1);
    BuildSheetArea();

    cut_animation_timer_ = new QTimer(this);
    cut_animation_timer_->setInterval(kDefaultAnimationStep);
    connect(cut_animation_timer_, &QTimer::timeout, this, [this] { AnimationStep(); });

    RefreshControls();
    SetResultCommandsEnabled(false);
    HideSheet();
}

LayoutPage::~LayoutPage() = default;

void LayoutPage::BuildLeftPanel(QWidget* left) {
    auto* outer = new QVBoxLayout(left);
    outer->setContentsMargins(0, 0, 0, 0);
    left_controls_ = new QWidget(left);
    left_controls_->setObjectName("PanelLayoutLeft");
    auto* column = new QVBoxLayout(left_controls_);
    column->setContentsMargins(0, 0, 0, 0);

    layout_list_ = new QComboBox(left_controls_);
    layout_list_->setObjectName("ComboBoxLayoutList");
    layout_list_->setToolTip(tr("Select a layout"));
    column->addWidget(layout_list_);
    layout_scroll_ = new QScrollBar(Qt::Horizontal, left_controls_);
    layout_scroll_->setObjectName("ScrollBarSchemes");
    layout_scroll_->setRange(0, 0);
    column->addWidget(layout_scroll_);
    connect(layout_list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            const QSignalBlocker block(layout_scroll_);
            layout_scroll_->setValue(index);
            SelectLayout(index);
        }
    });
    connect(layout_scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        const QSignalBlocker block(layout_list_);
        layout_list_->setCurrentIndex(value);
        SelectLayout(value);
    });

    auto* order_box = new QGroupBox(Q(CaptionText("Order of Layouts Caption")), left_controls_);
    order_box->setObjectName("RadioGroupLayoutsOrder");
    auto* order_layout = new QHBoxLayout(order_box);
    order_group_ = new QButtonGroup(this);
    // The items are the utilization word and the raw panel page's caption.
    const std::array<const char*, 2> order_keys = {"Layout Sheet Utilization Caption",
                                                   "Tab Sheets"};
    const std::array<const char*, 2> order_names = {"RadioLayoutsOrderUtilization",
                                                    "RadioLayoutsOrderRawPanel"};
    for (int i = 0; i < 2; ++i) {
        auto* button =
            new QRadioButton(Q(CaptionText(order_keys[static_cast<size_t>(i)])), order_box);
        button->setObjectName(order_names[static_cast<size_t>(i)]);
        order_group_->addButton(button, i);
        order_layout->addWidget(button);
        order_buttons_[static_cast<size_t>(i)] = button;
    }
    order_buttons_[0]->setChecked(true);
    connect(order_group_, &QButtonGroup::idClicked, this, [this](int id) { OrderClick(id); });
    column->addWidget(order_box);

    show_label_ = new QCheckBox(tr("label"), left_controls_);
    show_label_->setObjectName("ShowLabel");
    show_dimensions_ = new QCheckBox(tr("Dimensions"), left_controls_);
    show_dimensions_->setObjectName("ShowLengthXWidth");
    show_position_ = Captioned(new QCheckBox(left_controls_), "Left Top Caption");
    show_offcuts_ = new QCheckBox(tr("Offcuts"), left_controls_);
    show_offcuts_->setObjectName("ShowOffcuts");
    show_cut_sequence_ = new QCheckBox(tr("Cut Sequence"), left_controls_);
    show_cut_sequence_->setObjectName("ShowCutSequence");
    auto* boxes = new QGridLayout;
    boxes->addWidget(show_label_, 0, 0);
    boxes->addWidget(show_dimensions_, 0, 1);
    boxes->addWidget(show_position_, 1, 0);
    boxes->addWidget(show_offcuts_, 1, 1);
    boxes->addWidget(show_cut_sequence_, 2, 0, 1, 2);
    column->addLayout(boxes);
    for (QCheckBox* box : {show_label_, show_dimensions_, show_position_, show_offcuts_}) {
        connect(box, &QCheckBox::toggled, this, [this] { ShowFlagClick(); });
    }
    connect(show_cut_sequence_, &QCheckBox::toggled, this,
            [this](bool checked) { ShowCutSequenceClick(checked); });

    auto* figures = new QGridLayout;
    int row = 0;
    const auto add_figure = [&](QWidget* caption, QLabel*& value, const char* name) {
        value = ValueLabel(name, left_controls_);
        figures->addWidget(caption, row, 0);
        figures->addWidget(value, row, 1);
        ++row;
    };
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Label Caption"), sheet_label_,
               "LabelSheetLabel");
    auto* type_caption = new QLabel(Q(CaptionText("Material Type Caption")), left_controls_);
    type_caption->setObjectName("LabelLayoutMaterialType");
    add_figure(type_caption, sheet_type_, "LabelSheetType");
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Length Caption"), sheet_length_,
               "LabelSheetLength");
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Width Caption"), sheet_width_,
               "LabelSheetWidth");
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Qty Caption"), sheet_number_,
               "LabelSheetNumber");
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Cost Caption"), cost_,
               "LabelCost");
    add_figure(Captioned(new QLabel(left_controls_), "Area Caption"), area_, "LabelArea");
    add_figure(Captioned(new QLabel(left_controls_), "Waste Area Caption"), waste_,
               "LabelWasteArea");
    add_figure(Captioned(new QLabel(left_controls_), "Layout Sheet Utilization Caption"),
               utilization_, "LabelUtilization");
    column->addLayout(figures);

    column->addWidget(Captioned(new QLabel(left_controls_), "Parts in Layout Caption"));
    parts_grid_ = new QTableWidget(0, 2, left_controls_);
    parts_grid_->setObjectName("StringGridPartsInLayout");
    parts_grid_->horizontalHeader()->hide();
    parts_grid_->verticalHeader()->hide();
    parts_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parts_grid_->horizontalHeader()->setStretchLastSection(true);
    // A few parts stay in view; on a low screen the panel scrolls instead.
    parts_grid_->setMinimumHeight(parts_grid_->fontMetrics().height() * 7);
    column->addWidget(parts_grid_, 1);

    layout_again_ = Captioned(new QPushButton(left_controls_), "Auto Rearrange Button");
    connect(layout_again_, &QPushButton::clicked, this, [this] { ButtonLayoutAgainClick(); });
    column->addWidget(layout_again_);
    command_area_ = new QWidget(left_controls_);
    command_area_->setObjectName("PanelLayoutCommands");
    // Two buttons a row, so the parts grid above keeps its room.
    auto* commands = new QGridLayout(command_area_);
    commands->setContentsMargins(0, 0, 0, 0);
    column->addWidget(command_area_);
    outer->addWidget(left_controls_, 1);

    // The editing buttons stay usable while the rest of the panel is locked.
    auto* manual_bar = new QWidget(left);
    auto* manual_layout = new QHBoxLayout(manual_bar);
    manual_layout->setContentsMargins(0, 0, 0, 0);
    manual_ = Captioned(new QPushButton(manual_bar), "Manual Button");
    confirm_ = Captioned(new QPushButton(manual_bar), "Manual Confirm Button");
    cancel_manual_ = Captioned(new QPushButton(manual_bar), "Manual Cancel Button");
    for (QPushButton* button : {manual_, confirm_, cancel_manual_}) {
        manual_layout->addWidget(button);
    }
    confirm_->hide();
    cancel_manual_->hide();
    connect(manual_, &QPushButton::clicked, this, [this] { ButtonManualClick(); });
    connect(confirm_, &QPushButton::clicked, this, [this] { ButtonConfirmClick(); });
    connect(cancel_manual_, &QPushButton::clicked, this, [this] { ButtonCancelManualClick(); });
    outer->addWidget(manual_bar);
}

void LayoutPage::BuildSheetArea() {
    sheet_area_->on_resize = [this] { ShowScheme(); };
    sheet_area_->on_mouse_move = [this](QMouseEvent&) {
        if (!m_draging) {
            hint_->clear();
        }
    };
    mouse_info_ = new QFrame(sheet_area_);
    mouse_info_->setObjectName("PanelMouseInfo");
    mouse_info_->setFrameShape(QFrame::StyledPanel);
    mouse_info_->setGeometry(5, 5, 100, kInfoBarHeight);
    hint_ = new QLabel(mouse_info_);
    hint_->setObjectName("LabelHint");
    auto* info_layout = new QHBoxLayout(mouse_info_);
    info_layout->setContentsMargins(4, 0, 4, 0);
    info_layout->addWidget(hint_);

    sheet_panel_ = new QWidget(sheet_area_);
    sheet_panel_->setObjectName("DrawPanelSheet");
    sheet_panel_->setAutoFillBackground(true);
    surface_ = new LayoutCanvas(sheet_panel_);
    surface_->setObjectName("PaintBoxLayout");
    surface_->on_paint = [this](QPainter& painter) { PaintLayout(painter); };
    surface_->on_mouse_move = [this](QMouseEvent& event) { SurfaceMouseMove(event); };
    surface_->on_mouse_press = [this](QMouseEvent& event) { onPartMouseDown(event); };

    rolling_scroll_ = new QScrollBar(Qt::Horizontal, sheet_area_);
    rolling_scroll_->setObjectName("scrlbrRollingMode");
    rolling_scroll_->setRange(0, 0);
    rolling_scroll_->hide();
    connect(rolling_scroll_, &QScrollBar::valueChanged, this, [this] { ShowScheme(); });
}

void LayoutPage::RefreshControls() {
    const SettingsControls& controls = app_.controls;
    const std::array<std::pair<QCheckBox*, bool>, 4> flags = {{
        {show_label_, controls.ShowLabel},
        {show_dimensions_, controls.ShowLengthXWidth},
        {show_position_, controls.ShowXYPos},
        {show_offcuts_, controls.ShowOffcuts},
    }};
    for (const auto& [box, value] : flags) {
        const QSignalBlocker block(box);
        box->setChecked(value);
    }
    const int order = controls.RadioGroupLayoutsOrder == loRawPanel ? 1 : 0;
    order_buttons_[static_cast<size_t>(order)]->setChecked(true);
    ShowScheme();
}

void LayoutPage::ResetOrder() {
    app_.controls.RadioGroupLayoutsOrder = loUtilization;
    order_buttons_[0]->setChecked(true);
}

void LayoutPage::SetResultCommandsEnabled(bool enabled) {
    manual_->setEnabled(enabled);
    layout_again_->setEnabled(enabled);
}

TPacket* LayoutPage::CurrentLayout() {
    // While a job runs its worker rewrites the result: the page neither reads nor changes it.
    if (runner_.Running()) {
        return nullptr;
    }
    TSchemes& result = runner_.Optimizer().best_result;
    const int index = runner_.current_layout;
    return (index >= 0 && index < result.Count()) ? &result[index] : nullptr;
}

void LayoutPage::FillLayoutList() {
    const int count = runner_.Optimizer().best_result.Count();
    runner_.current_layout = 0;
    {
        const QSignalBlocker block_list(layout_list_);
        const QSignalBlocker block_scroll(layout_scroll_);
        layout_list_->clear();
        for (const std::string& entry : LayoutSelectorItems(count)) {
            layout_list_->addItem(Q(entry));
        }
        layout_list_->setCurrentIndex(count > 0 ? 0 : -1);
        layout_scroll_->setRange(0, std::max(count - 1, 0));
        layout_scroll_->setValue(0);
    }
    m_display_X_offset = 0;
    {
        const QSignalBlocker block(rolling_scroll_);
        rolling_scroll_->setValue(0);
    }
    if (count == 0) {
        HideSheet();
    }
    ShowScheme();
}

void LayoutPage::SelectLayout(int index) {
    runner_.current_layout = index;
    m_display_X_offset = 0;
    {
        const QSignalBlocker block(rolling_scroll_);
        rolling_scroll_->setValue(0);
    }
    ShowScheme();
}

void LayoutPage::ShowScheme() {
    if (!m_moveprocessing) {
        m_pShape_tag = -1;
    }
    TPacket* layout = CurrentLayout();
    if (layout == nullptr) {
        return;
    }
    layout_scroll_->setToolTip(
        Q(LayoutScrollHint(runner_.Optimizer().best_result.Count(), runner_.current_layout)));
    ShowPacket(*layout);
}

void LayoutPage::ShowPacket(TPacket& layout) {
    ShowFigures(layout);
    PlaceSheet(layout);
    const bool rolling = CurrentJobOptions().IsRolling();
    if (!(rolling && rolling_scroll_->value() >= 1)) {
        ExtractLayoutOffcuts(layout);
    }
    surface_->update();
    ShowPartsGrid(layout);
    if (HasProfilePart(layout)) {
        const QSignalBlocker block(show_cut_sequence_);
        show_cut_sequence_->setChecked(false);
        show_cut_sequence_->hide();
        cut_animation_armed_ = false;
    } else {
        show_cut_sequence_->show();
    }
}

void LayoutPage::ShowFigures(const TPacket& layout) {
    const LayoutFigures figures = MakeLayoutFigures(layout);
    utilization_->setText(Q(figures.utilization));
    waste_->setText(Q(figures.waste));
    sheet_label_->setText(Q(figures.sheet_label));
    sheet_type_->setText(Q(figures.sheet_type));
    sheet_length_->setText(Q(figures.sheet_length));
    sheet_width_->setText(Q(figures.sheet_width));
    sheet_number_->setText(Q(figures.sheet_number));
    cost_->setText(Q(figures.cost));
    area_->setText(Q(figures.area));
}

void LayoutPage::ShowPartsGrid(const TPacket& layout) {
    const auto rows = PartsInLayoutRows(layout);
    parts_grid_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& [label, count] = rows[static_cast<size_t>(row)];
        parts_grid_->setItem(row, 0, new QTableWidgetItem(Q(label)));
        parts_grid_->setItem(row, 1, new QTableWidgetItem(Q(count)));
    }
}

void LayoutPage::PlaceSheet(const TPacket& layout) {
    const JobOptions& options = CurrentJobOptions();
    const bool rolling = options.IsRolling();
    SheetViewInput input;
    input.group_width = sheet_area_->width();
    input.group_height = sheet_area_->height();
    input.info_top = mouse_info_->y();
    input.info_height = mouse_info_->height();
    input.rolling_bar_height = rolling_scroll_->sizeHint().height();
    input.sheet_x = FullSheetWidth(layout);
    input.sheet_y = FullSheetHeight(layout);
    input.rolling = rolling;
    input.rolling_position = rolling_scroll_->value();
    const SheetViewGeometry view = ComputeSheetView(input);

    mouse_info_->resize(std::max(view.info_width, 1), mouse_info_->height());
    if (view.rate <= 0.0) {
        sheet_panel_->hide();
        m_viewrate = 0.0;
        return;
    }
    m_viewrate = view.rate;
    m_RealDispRate = view.real_disp_rate;
    QPalette palette = sheet_panel_->palette();
    palette.setColor(QPalette::Window, ToQColor(options.EDGE_COLOR));
    sheet_panel_->setPalette(palette);
    sheet_panel_->setGeometry(mouse_info_->x(), mouse_info_->y() + mouse_info_->height() + 2,
                              view.panel_width, view.panel_height);
    sheet_panel_->show();
    m_display_X_offset = view.x_offset;
    surface_->setGeometry(-view.x_offset, 0, view.surface_width, view.panel_height);
    if (rolling) {
        const QSignalBlocker block(rolling_scroll_);
        rolling_scroll_->setRange(0, view.rolling_max);
        rolling_scroll_->setGeometry(sheet_panel_->x(), sheet_panel_->geometry().bottom() + 1,
                                     view.info_width, rolling_scroll_->sizeHint().height());
        rolling_scroll_->show();
    } else {
        rolling_scroll_->hide();
    }
}

void LayoutPage::ClearForJob() {
    const QSignalBlocker block_list(layout_list_);
    const QSignalBlocker block_scroll(layout_scroll_);
    layout_list_->clear();
    layout_scroll_->setRange(0, 0);
    HideSheet();
}

void LayoutPage::ShowLayout(int index) {
    {
        const QSignalBlocker block_list(layout_list_);
        const QSignalBlocker block_scroll(layout_scroll_);
        layout_list_->setCurrentIndex(index);
        layout_scroll_->setValue(index);
    }
    SelectLayout(index);
}

void LayoutPage::HideSheet() {
    sheet_panel_->hide();
    rolling_scroll_->hide();
    hint_->clear();
    // Without a drawing no figure may speak of a layout that is gone.
    for (QLabel* figure : {utilization_, waste_, sheet_label_, sheet_type_, sheet_length_,
                           sheet_width_, sheet_number_, cost_, area_}) {
        figure->clear();
    }
    parts_grid_->setRowCount(0);
    layout_scroll_->setToolTip({});
}

QPoint LayoutPage::drawingOrigin() const {
    const JobOptions& options = CurrentJobOptions();
    return {Px(options.WIDTH_EDGE * m_viewrate) + 1, Px(options.LENGTH_EDGE * m_viewrate) + 1};
}

QPoint LayoutPage::FromOrigin(QPoint surface_point) const {
    return surface_point - drawingOrigin();
}

void LayoutPage::OrderClick(int order) {
    app_.controls.RadioGroupLayoutsOrder = order;
    TSchemes& result = runner_.Optimizer().best_result;
    if (result.empty()) {
        return;
    }
    OrderLayouts(result, order == loRawPanel ? loRawPanel : loUtilization);
    {
        const QSignalBlocker block_list(layout_list_);
        const QSignalBlocker block_scroll(layout_scroll_);
        layout_list_->setCurrentIndex(0);
        layout_scroll_->setValue(0);
    }
    SelectLayout(0);
    emit layoutsChanged();
}

void LayoutPage::ShowFlagClick() {
    SettingsControls& controls = app_.controls;
    controls.ShowLabel = show_label_->isChecked();
    controls.ShowLengthXWidth = show_dimensions_->isChecked();
    controls.ShowXYPos = show_position_->isChecked();
    controls.ShowOffcuts = show_offcuts_->isChecked();
    ShowScheme();
}

void LayoutPage::ShowCutSequenceClick(bool checked) {
    if (checked && CurrentLayout() == nullptr) {
        const QSignalBlocker block(show_cut_sequence_);
        show_cut_sequence_->setChecked(false);
        checked = false;
    }
    cut_animation_armed_ = checked;
    if (!checked) {
        cut_animation_timer_->stop();
        cut_animation_shown_.reset();
    }
    ShowScheme();
}

void LayoutPage::SetCutAnimationInterval(int milliseconds) {
    cut_animation_timer_->setInterval(milliseconds);
}

void LayoutPage::AnimationStep() {
    if (!cut_animation_shown_) {
        cut_animation_timer_->stop();
        return;
    }
    // Only straight axis-parallel cuts wait their turn.
    size_t& shown = *cut_animation_shown_;
    ++shown;
    const auto slanted = [this](size_t k) {
        const CutSequenceMark& mark = cut_animation_marks_[k];
        return mark.from.x != mark.to.x && mark.from.y != mark.to.y;
    };
    while (shown < cut_animation_marks_.size() && slanted(shown)) {
        ++shown;
    }
    if (shown >= cut_animation_marks_.size()) {
        cut_animation_timer_->stop();
        cut_animation_shown_.reset();
        cut_animation_marks_.clear();
    }
    surface_->update();
}

void LayoutPage::PaintLayout(QPainter& painter) {
    TPacket* layout = CurrentLayout();
    if (layout == nullptr || m_viewrate <= 0.0) {
        return;
    }
    PanelDrawFlags flags = ShownTexts();

    if (show_cut_sequence_->isChecked()) {
        TMergeLine& engine = CutLineEngine();
        BuildLayoutCutLines(engine, *layout);
        engine.GenCutSeqence();
        std::vector<CutSequenceMark> marks =
            CutSequenceMarks(engine, m_viewrate, kLayoutFontPixels);
        if (cut_animation_armed_) {
            cut_animation_armed_ = false;
            cut_animation_marks_ = marks;
            cut_animation_shown_ = 0;
            cut_animation_timer_->start();
        }
        if (cut_animation_shown_) {
            DrawCutMarks(painter, marks, *cut_animation_shown_, false);
        } else {
            DrawCutMarks(painter, marks, marks.size(), true);
        }
        flags.bDrawBound = false;
    }

    const QPoint origin = drawingOrigin();
    PaintPieces(painter, *layout, flags);

    if (m_draging && m_moverect.Width() > 0 && m_moverect.Height() > 0) {
        // White under black dashes, so the focus rectangle shows on any sheet colour.
        painter.save();
        painter.setBrush(Qt::NoBrush);
        const QRect focus(QPoint(m_moverect.left, m_moverect.top) + origin,
                          QPoint(m_moverect.right - 1, m_moverect.bottom - 1) + origin);
        painter.setPen(QPen(Qt::white));
        painter.drawRect(focus);
        QPen dashes(Qt::black);
        dashes.setStyle(Qt::DotLine);
        painter.setPen(dashes);
        painter.drawRect(focus);
        painter.restore();
    }
}

void LayoutPage::PaintPieces(QPainter& painter, const TPacket& layout,
                             const PanelDrawFlags& flags) const {
    const JobOptions& options = CurrentJobOptions();
    const QPoint origin = drawingOrigin();
    const QColor part_color = ToQColor(options.PART_COLOR);
    const QColor offcut_color = ToQColor(options.OFFCUT_COLOR);
    const bool offcuts = show_offcuts_->isChecked();
    for (int i = 0; i < layout.used_parts.Count(); ++i) {
        const T2DStock& piece = layout.used_parts[i];
        if (!PieceShown(piece, offcuts) || (m_moveprocessing && i == m_pShape_tag)) {
            continue;
        }
        Draw(painter, piece, origin, m_viewrate, flags, part_color, offcut_color);
    }
}

PanelDrawFlags LayoutPage::ShownTexts() const {
    PanelDrawFlags flags;
    flags.b_showlabel = show_label_->isChecked();
    flags.b_showLength = show_dimensions_->isChecked();
    flags.b_showpoint = show_position_->isChecked();
    flags.b_showtopleft = show_position_->isChecked();
    flags.b_showXY = show_dimensions_->isChecked();
    return flags;
}

QImage LayoutPage::LayoutPicture(int index) {
    SelectLayout(index);
    TPacket* layout = CurrentLayout();
    if (layout == nullptr || m_viewrate <= 0.0) {
        return {};
    }
    // The sheet and its pieces as the view shows them, without the cut sequence.
    QImage picture(surface_->size(), QImage::Format_RGB32);
    picture.fill(ToQColor(CurrentJobOptions().EDGE_COLOR));
    QPainter painter(&picture);
    PaintPieces(painter, *layout, ShownTexts());
    return picture;
}

void LayoutPage::SurfaceMouseMove(QMouseEvent& event) {
    last_pointer_ = event.position().toPoint();
    const QPoint at = FromOrigin(last_pointer_);
    if (m_moveprocessing && m_draging) {
        m_moverect = FocusRect(at.x(), at.y(), m_pShape, m_offX, m_offY, m_rotateRect);
        surface_->update();
        return;
    }
    const TPacket* layout = CurrentLayout();
    if (layout == nullptr || m_viewrate <= 0.0) {
        hint_->clear();
        return;
    }
    const int moving = m_moveprocessing ? m_pShape_tag : -1;
    const int index =
        HoverPiece(*layout, at.x(), at.y(), m_viewrate, show_offcuts_->isChecked(), moving);
    hint_->setText(index < 0 ? QString() : Q(layout->used_parts[index].HintString()));
}

} // namespace kerfline::ui
