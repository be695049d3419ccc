/*
 * Checks LayoutPage against a hand-built result of three layouts. It covers the layout list and
 * figures, the drawing's origin and colours, the pointer read-out, manual dragging with confirm
 * and cancel, layout ordering, the cut-sequence animation and rolling mode. The fixture writes the
 * process job options, fills the runner's best result directly and shows the page, so each test
 * starts on layout 1 with it drawn. The destructor resets the options and material types. Mouse
 * input goes as synthetic events to the page's drawing surface, at positions converted from layout
 * units by At.
 */
#include "app/application.h"
#include "app/job/runner.h"
#include "app/settings/material_types.h"
#include "app/user_interface.h"
#include "core/job_options.h"
#include "core/number_text.h"
#include "tests/app/app_test_support.h"
#include "tests/app/layouts/layout_test_support.h"
#include "tests/support/scratch_folder.h"
#include "ui/layouts/canvas.h"
#include "ui/layouts/layout_page.h"
#include "ui/layouts/panel_drawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kerfline::ui {
namespace {

using RecordingUi = kerfline::test::WarningTextsUi;

using test::PlacedPiece;

// A 100 x 50 mm sheet (fixed point) with its own count vector of two part types.
TPacket Layout(std::string type, std::string stock, std::vector<T2DStock> parts) {
    // The sheet is in fixed point, 100000 by 50000 for 100 by 50 mm. The count vector gets an
    // entry for part types 0 and 1, sized from the first two parts with count 0, so `parts` must
    // hold at least two; AddPanel then places each part.
    T2DStock sheet = PlacedPiece(std::move(stock), -1, 0, 0, 100000, 50000);
    sheet.MatType = std::move(type);
    sheet.owner = owSheet;
    sheet.disp_XSize = "100";
    sheet.disp_YSize = "50";
    TPacket layout(sheet);
    for (int i = 0; i < 2; ++i) {
        T2DStock entry =
            PlacedPiece("P" + std::to_string(i), i, 0, 0, parts[static_cast<size_t>(i)].p_cx,
                        parts[static_cast<size_t>(i)].p_cy);
        entry.p_number = 0;
        entry.p_shape = parts[static_cast<size_t>(i)].p_shape;
        layout.numbers.Append(entry);
    }
    for (const T2DStock& part : parts) {
        layout.AddPanel(part);
    }
    return layout;
}

class LayoutPageTest : public ::testing::Test {
protected:
    LayoutPageTest() {
        // The options are shared by the whole process, so they go back to defaults before this
        // test's own values are set.
        JobOptions& options = ProcessJobOptions();
        options = JobOptions{};
        options.MEASURE = "mm";
        options.OFFCUTS_PREFIX = "Scrap_";
        options.PART_COLOR = 0x0000FF; // red
        options.OFFCUT_COLOR = 0x00FF00;

        // Utilization worked out: 40000 x 20000 + 30000 x 30000 = 1.7e9 of the 5e9 sheet is 34 %;
        // the second layout's parts cover all 5e9 (100 %); the third's two 20000 squares cover
        // 8e8, 16 %.
        TSchemes& result = runner_.Optimizer().best_result;
        // 34 % used, two free areas.
        result.items().push_back(Layout("Glass", "S1",
                                        {PlacedPiece("P0", 0, 0, 0, 40000, 20000),
                                         PlacedPiece("P1", 1, 40000, 0, 30000, 30000)}));
        // Full: P1 fits only where it is, and not turned.
        result.items().push_back(Layout("Board", "B1",
                                        {PlacedPiece("P0", 0, 0, 0, 60000, 50000),
                                         PlacedPiece("P1", 1, 60000, 0, 40000, 50000)}));
        // A profile part.
        T2DStock profile = PlacedPiece("P1", 1, 40000, 0, 20000, 20000);
        profile.p_shape = shAnyShape;
        result.items().push_back(
            Layout("Glass", "S0", {PlacedPiece("P0", 0, 0, 0, 20000, 20000), profile}));

        // Shown and exposed so that sizes, visibility and grabs are real; FillLayoutList then
        // shows the first layout.
        page_.resize(1000, 700);
        page_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page_));
        page_.SetResultCommandsEnabled(true);
        page_.FillLayoutList();
    }
    ~LayoutPageTest() override {
        // Puts the global material types and job options back to defaults for the next test.
        MaterialTypes() = MaterialTypeLists{};
        ProcessJobOptions() = JobOptions{};
    }

    TSchemes& Result() { return runner_.Optimizer().best_result; }
    TPacket& Shown() { return Result()[runner_.current_layout]; }
    // Looks up a part of the shown layout by label; an unknown label throws std::logic_error and
    // fails the test.
    const T2DStock& Part(const std::string& label) {
        for (const T2DStock& piece : Shown().used_parts) {
            if (piece.p_lab == label) {
                return piece;
            }
        }
        throw std::logic_error("no such part");
    }

    // Surface pixel of a layout position.
    QPoint At(double x, double y) {
        // Layout units times the view rate, rounded half to even, offset by the drawing origin.
        const double rate = page_.viewRate();
        return page_.drawingOrigin() + QPoint(static_cast<int>(RoundHalfEven(rate * x)),
                                              static_cast<int>(RoundHalfEven(rate * y)));
    }
    QPoint Centre(const T2DStock& piece) {
        return At(piece.p_offset.x + piece.p_cx / 2.0, piece.p_offset.y + piece.p_cy / 2.0);
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QWidget* surface = page_.surface();
        // A move carries no pressed buttons; a press carries the button it names.
        const Qt::MouseButtons buttons = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    }
    void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton); }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, at, button);
    }
    // Picks the part, drags it by (dx, dy) layout units and drops it.
    void DragBy(const std::string& label, double dx, double dy) {
        // A press at the part's centre picks it up (asserted), a move carries it to the new centre
        // and a second press drops it there, where the page may snap it.
        const T2DStock& piece = Part(label);
        const double x = piece.p_offset.x + piece.p_cx / 2.0;
        const double y = piece.p_offset.y + piece.p_cy / 2.0;
        Press(At(x, y));
        ASSERT_TRUE(page_.Dragging());
        Move(At(x + dx, y + dy));
        Press(At(x + dx, y + dy));
    }

    struct Placed {
        std::string label;
        TRect rect;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    std::vector<Placed> Pieces() {
        // Label and rectangle of each placed piece in list order, so comparing two lists also
        // catches a reordering.
        std::vector<Placed> pieces;
        for (const T2DStock& piece : Shown().used_parts) {
            pieces.push_back({piece.p_lab, piece.myrect()});
        }
        return pieces;
    }
    std::vector<int32_t> Counts() { return Shown().numbers.Numbers(); }

    test::ScratchFolder folder_;
    RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    JobEvents events_;
    JobRunner runner_{app_, events_};
    LayoutPage page_{app_, runner_, nullptr};
};

TEST_F(LayoutPageTest, TheLayoutListShowsTheFirstLayoutWithItsFiguresAndParts) {
    QComboBox* list = page_.layoutList();
    // Items read "index / total", and the scroll bar's maximum is the last index.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "1 / 3");
    EXPECT_EQ(list->itemText(2), "3 / 3");
    EXPECT_EQ(page_.layoutScrollBar()->maximum(), 2);
    EXPECT_TRUE(page_.sheetPanel()->isVisible());
    EXPECT_EQ(page_.findChild<QLabel*>("LabelSheetLabel")->text(), "S1");
    EXPECT_EQ(page_.findChild<QLabel*>("LabelSheetLength")->text(), "100 mm");
    EXPECT_EQ(page_.findChild<QLabel*>("LabelUtilization")->text(), "34%");
    QTableWidget* grid = page_.partsGrid();
    // Row 0 of the parts grid is the header row; row 2 holds P1 with its count of 1.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "name");
    EXPECT_EQ(grid->item(2, 0)->text(), "P1");
    EXPECT_EQ(grid->item(2, 1)->text(), "1");
    // The free area was named when the layout was shown.
    EXPECT_EQ(Shown().used_parts[2].p_lab, "Scrap_1");

    // Moving the scroll bar changes the shown layout and the list follows; the tool tip gives the
    // total and the 1-based current layout.
    page_.layoutScrollBar()->setValue(1);
    EXPECT_EQ(runner_.current_layout, 1);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(page_.findChild<QLabel*>("LabelSheetLabel")->text(), "B1");
    EXPECT_EQ(page_.layoutScrollBar()->toolTip(), "total3\ncurrent layout2");
}

TEST_F(LayoutPageTest, CaptionedWidgetsCarryTheirTargetNames) {
    for (const char* name : {"ButtonLayoutAgain", "ButtonManual", "ButtonConfirm",
                             "ButtonCancelManual", "ShowXYPos", "LabelLayoutLabel",
                             "LabelLayoutLength", "LabelPartsInLayout", "LabelLayoutUtilization"}) {
        EXPECT_NE(page_.findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_EQ(page_.manualButton()->text(), "Manual");
    EXPECT_EQ(page_.layoutAgainButton()->toolTip(), "Optimize this layout again");
}

TEST_F(LayoutPageTest, WithoutTrimsTheDrawingStartsAtOneOne) {
    // Without edge trims the sheet corner is drawn at (1, 1), so P0's red outline begins there.
    EXPECT_EQ(page_.drawingOrigin(), QPoint(1, 1));
    const QImage image = page_.surface()->grab().toImage();
    // P0 sits in the sheet corner: its outline starts at the origin, in the part colour.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 10), QColor(255, 0, 0));

    // Edge trims move the origin right and down by each trim in pixels, rounded half to even, plus
    // the same 1.
    ProcessJobOptions().WIDTH_EDGE = 10000;
    ProcessJobOptions().LENGTH_EDGE = 5000;
    page_.ShowScheme();
    const double rate = page_.viewRate();
    EXPECT_EQ(page_.drawingOrigin(), QPoint(static_cast<int>(RoundHalfEven(10000 * rate)) + 1,
                                            static_cast<int>(RoundHalfEven(5000 * rate)) + 1));
}

TEST_F(LayoutPageTest, TheReadOutNamesThePieceUnderThePointer) {
    Move(Centre(Part("P0")));
    EXPECT_EQ(page_.hintLabel()->text().toStdString(), Part("P0").HintString());
    // The free area below P1 is an offcut: read out only while offcuts are shown.
    const QPoint offcut = At(85000, 40000);
    Move(offcut);
    EXPECT_TRUE(page_.hintLabel()->text().isEmpty());
    page_.showOffcuts()->setChecked(true);
    EXPECT_TRUE(app_.controls.ShowOffcuts);
    Move(offcut);
    EXPECT_TRUE(page_.hintLabel()->text().contains("Scrap_1"));
}

TEST_F(LayoutPageTest, ADropSnapsToTheNearestCornerAndConfirmKeepsIt) {
    // Manual editing disables the left panel, swaps the Manual button for Confirm and emits
    // manualEditingChanged on entering and on leaving; the spy records both.
    QSignalSpy editing(&page_, &LayoutPage::manualEditingChanged);
    page_.manualButton()->click();
    ASSERT_TRUE(page_.ManualEditing());
    EXPECT_FALSE(page_.leftPanel()->isEnabled());
    EXPECT_TRUE(page_.confirmButton()->isVisible());
    EXPECT_FALSE(page_.manualButton()->isVisible());

    // P1 dragged near the bottom-right corner of the sheet.
    DragBy("P1", 29000, 19000);
    // P1's centre (55000, 15000) moved by (29000, 19000) would put its corner at (69000, 19000).
    // The drop snaps it to (70000, 20000), where its 30000 square meets the sheet's bottom-right
    // corner. The counts stay one each.
    EXPECT_FALSE(page_.Dragging());
    EXPECT_EQ(Part("P1").p_offset, (TPoint{70000, 20000}));
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1}));

    page_.confirmButton()->click();
    EXPECT_FALSE(page_.ManualEditing());
    EXPECT_TRUE(page_.leftPanel()->isEnabled());
    EXPECT_EQ(Part("P1").p_offset, (TPoint{70000, 20000}));
    // The offcuts are named again for the new arrangement.
    EXPECT_EQ(Shown().used_parts[2].p_lab, "Scrap_1");
    // Two emissions: true on entering manual editing, false on confirming.
    ASSERT_EQ(editing.count(), 2);
    EXPECT_TRUE(editing[0][0].toBool());
    EXPECT_FALSE(editing[1][0].toBool());
}

TEST_F(LayoutPageTest, APartThatDoesNotFitGoesBackWithItsCount) {
    // Layout 2 is full, so P1 has nowhere else to fit.
    page_.layoutList()->setCurrentIndex(1);
    const std::vector<Placed> before = Pieces();
    page_.manualButton()->click();
    const T2DStock& piece = Part("P1");
    const QPoint centre = Centre(piece);
    Press(centre);
    ASSERT_TRUE(page_.Dragging());
    // Turned it fits nowhere; the right button drops a part that cannot turn.
    Press(centre, Qt::RightButton);
    EXPECT_TRUE(page_.Dragging());
    // The left press drops it where it cannot stay, so it goes back unturned to its old place and
    // the counts are unchanged.
    Press(centre);
    EXPECT_FALSE(page_.Dragging());
    EXPECT_EQ(Pieces(), before);
    EXPECT_FALSE(Part("P1").bReverse);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1}));
}

TEST_F(LayoutPageTest, CancelAfterSeveralDropsRestoresTheLayout) {
    // Two drops change the layout; Cancel restores every position and count from before Manual was
    // clicked.
    const std::vector<Placed> before = Pieces();
    page_.manualButton()->click();
    DragBy("P1", 29000, 19000);
    DragBy("P0", 0, 29000);
    ASSERT_NE(Pieces(), before);

    page_.cancelManualButton()->click();
    EXPECT_FALSE(page_.ManualEditing());
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1}));
}

TEST_F(LayoutPageTest, OffcutsCannotBePicked) {
    page_.showOffcuts()->setChecked(true);
    page_.manualButton()->click();
    // The free area right of P0 and below P1 is shown as an offcut but a press there starts no
    // drag.
    Press(At(85000, 40000));
    EXPECT_FALSE(page_.Dragging());
    page_.cancelManualButton()->click();
}

TEST_F(LayoutPageTest, RawPanelOrderGroupsByTypeAndStockLabel) {
    // Starts on layout 3 so that the return to the first layout after reordering can be seen.
    page_.layoutList()->setCurrentIndex(2);
    // Order 1 sorts by material type and then stock label, returns list and scroll bar to the
    // first layout, and stores the choice in the controls.
    page_.orderButton(1)->click();
    std::vector<std::string> order;
    for (const TPacket& layout : Result()) {
        order.push_back(layout.MatType + "/" + layout.p_lab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Board/B1", "Glass/S0", "Glass/S1"}));
    EXPECT_EQ(runner_.current_layout, 0);
    EXPECT_EQ(page_.layoutList()->currentIndex(), 0);
    EXPECT_EQ(page_.layoutScrollBar()->value(), 0);
    EXPECT_EQ(app_.controls.RadioGroupLayoutsOrder, 1);

    page_.orderButton(0)->click();
    // Order 0 sorts by utilization, highest first: B1 100 %, S1 34 %, S0 16 %.
    EXPECT_EQ(Result()[0].p_lab, "B1"); // 100 % used
    EXPECT_EQ(Result()[1].p_lab, "S1");
}

TEST_F(LayoutPageTest, ALayoutWithAProfileHidesAndUnticksTheCutSequence) {
    page_.showCutSequence()->setChecked(true);
    EXPECT_TRUE(page_.showCutSequence()->isChecked());
    // Layout 3 holds a profile part, so the box is unticked and hidden; back on layout 1 it shows
    // again but stays unticked.
    page_.layoutList()->setCurrentIndex(2);
    EXPECT_FALSE(page_.showCutSequence()->isChecked());
    EXPECT_FALSE(page_.showCutSequence()->isVisible());
    page_.layoutList()->setCurrentIndex(0);
    EXPECT_TRUE(page_.showCutSequence()->isVisible());
    EXPECT_FALSE(page_.showCutSequence()->isChecked());
}

TEST_F(LayoutPageTest, TickingTheCutSequencePlaysItOnceThenDrawsItNumbered) {
    // An interval of 1 keeps the animation short. Ticking only arms it, the next paint starts it,
    // and the wait allows it up to 5 seconds to finish.
    page_.SetCutAnimationInterval(1);
    page_.showCutSequence()->setChecked(true);
    EXPECT_TRUE(page_.CutAnimationArmed());
    page_.surface()->repaint();
    EXPECT_FALSE(page_.CutAnimationArmed());
    EXPECT_TRUE(page_.CutAnimationRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page_.CutAnimationRunning(); }, 5000));

    const QImage image = page_.surface()->grab().toImage();
    // The first cut is blue; with the sequence shown the parts lose their outlines.
    int blue = 0;
    int red = 0;
    // Exact colour counts over the whole surface: blue of the first cut present, red part outlines
    // gone.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            blue += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
            red += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(red, 0);
    // Repaints draw it without playing it again.
    page_.surface()->repaint();
    EXPECT_FALSE(page_.CutAnimationRunning());
}

TEST_F(LayoutPageTest, RollingModeFitsTheHeightAndPagesSideways) {
    // Rolling mode scales the sheet so its 50000 height fills the panel, plus 10 pixels, and lets
    // the surface run wider than the panel, paged sideways by the rolling scroll bar.
    ProcessJobOptions().cut_mode = CUT_MODE::cmRolling;
    page_.ShowScheme();
    QScrollBar* rolling = page_.rollingScrollBar();
    ASSERT_TRUE(rolling->isVisible());
    QWidget* panel = page_.sheetPanel();
    // The sheet's height fills the panel; its width runs past it.
    EXPECT_EQ(panel->height(), static_cast<int>(RoundHalfEven(50000 * page_.viewRate())) + 10);
    const int surface_width = page_.surface()->width();
    ASSERT_GT(surface_width, panel->width());
    ASSERT_GE(rolling->maximum(), 1);

    rolling->setValue(rolling->maximum());
    // At the bar's end the offset equals the surface's overhang, and the surface is moved left by
    // it.
    EXPECT_EQ(page_.displayXOffset(), surface_width - panel->width());
    EXPECT_EQ(page_.surface()->x(), -page_.displayXOffset());
    // Another layout starts at the left end again.
    page_.layoutList()->setCurrentIndex(1);
    // Changing layout resets both the bar and the offset to the left end.
    EXPECT_EQ(rolling->value(), 0);
    EXPECT_EQ(page_.displayXOffset(), 0);
}

TEST_F(LayoutPageTest, AutoRearrangeWithoutLayoutsWarns) {
    // With no layouts the sheet panel hides, Layout again only warns, and Manual does not start
    // editing.
    Result().RemoveAll();
    page_.FillLayoutList();
    EXPECT_FALSE(page_.sheetPanel()->isVisible());
    page_.layoutAgainButton()->click();
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_EQ(ui_.warnings[0], "layout list is empty, please click optimize button in Toolsbar");
    // Nothing to edit either.
    page_.manualButton()->click();
    EXPECT_FALSE(page_.ManualEditing());
}

} // namespace
} // namespace kerfline::ui
