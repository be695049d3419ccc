#include "files/lists/columns.h"
#include "tests/ui/shown_window_test.h"
#include "ui/layouts/layout_page.h"
#include "ui/reports/report_tab.h"
#include "ui/settings/settings_page.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <random>

namespace kerfline::ui {
namespace {

using test::ShownWindowTest;

// What the window shows of a result: every layout's sheet, count and pieces, the selector and
// the report.
struct ShownResult {
    std::vector<std::string> layouts;
    int selected = -1;
    std::string report;

    bool operator==(const ShownResult&) const = default;
};

class JobControlTest : public ShownWindowTest {
protected:
    JobControlTest() {
        window_.app().controls.RadioGroupCutMode = 1; // guillotine
        window_.settingsPage()->ShowControls();
        window_.RefreshCaptions();
        SetRow(ListKind::lkSheets, 1, {"S1", "", "1200", "1000", "9", "1"});
        SetRow(ListKind::lkParts, 1, {"P1", "", "500", "300", "R", "7"});
        SetRow(ListKind::lkParts, 2, {"P2", "", "350", "250", "R", "5"});
    }

    // Waits for the job started by `start` to be handled on this thread.
    bool RunJob(const std::function<void()>& start) {
        QSignalSpy finished(&window_, &MainWindow::jobFinished);
        start();
        return finished.wait(120000);
    }

    ShownResult Shown() {
        ShownResult shown;
        for (const TPacket& layout : window_.runner().Result()) {
            std::string text = layout.p_lab + " x" + std::to_string(layout.p_number) + ":";
            for (const T2DStock& piece : layout.used_parts) {
                text += " " + piece.p_lab + "@" + std::to_string(piece.p_offset.x) + "," +
                        std::to_string(piece.p_offset.y);
            }
            shown.layouts.push_back(text);
        }
        shown.selected = window_.layoutSelector()->currentIndex();
        shown.report = window_.reportView()->toPlainText().toStdString();
        return shown;
    }

    // A job that takes long: many part types at the highest search effort.
    void MakeALongJob() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> length(100, 1200);
        std::uniform_int_distribution<int> width(100, 800);
        std::uniform_int_distribution<int> quantity(1, 20);
        SetRow(ListKind::lkSheets, 1, {"Big", "", "3210", "2250", "999", "1"});
        JobList& parts = List(ListKind::lkParts);
        parts.cells.SetRowCount(160);
        for (int row = 1; row <= 150; ++row) {
            // Reading the list rewrites a lower-case rotation and an empty maximum quantity.
            SetRow(ListKind::lkParts, row,
                   {"G" + std::to_string(row), "", std::to_string(length(random)),
                    std::to_string(width(random)), row % 2 == 0 ? "n" : "R",
                    std::to_string(quantity(random))});
        }
        window_.app().controls.TrackBarOptimizeSpeed = 2;
        window_.app().controls.RadioGroupCutMode = 0;
        window_.settingsPage()->ShowControls();
    }
};

TEST_F(JobControlTest, F9StartsTheJobAndTheToolTipSaysSo) {
    EXPECT_EQ(window_.startAction()->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(window_.startAction()->toolTip(), "Start optimize job (F9)");
    ASSERT_TRUE(RunJob([this] { QTest::keyClick(&window_, Qt::Key_F9); }));
    EXPECT_TRUE(window_.runner().HasResult());
    EXPECT_TRUE(warnings_.empty());
}

// Stops the job at its first progress step, with the Stop button or with Escape.
class StopJobTest : public JobControlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopJobTest, LeavesTheListsTheResultAndTheWindowAsTheyWere) {
    const bool with_escape = GetParam();
    // A result shown at its second layout, already taken into the lists by "Update All".
    ASSERT_TRUE(RunJob([this] { window_.startAction()->trigger(); }));
    const int shown_layout = window_.runner().Result().Count() - 1;
    window_.layoutSelector()->setCurrentIndex(shown_layout);
    QTest::mouseClick(window_.updateAllButton(), Qt::LeftButton);
    ASSERT_FALSE(window_.updateAllButton()->isEnabled());
    const ShownResult before = Shown();
    const JobOptions options_before = window_.app().options;
    const bool manual_before = window_.layoutPage()->manualButton()->isEnabled();

    MakeALongJob();
    const TextGrid sheets = List(ListKind::lkSheets).cells;
    const TextGrid parts = List(ListKind::lkParts).cells;
    EXPECT_FALSE(window_.stopAction()->isVisible());

    // The first progress step comes early in a job that runs for minutes.
    bool stop_pressed = false;
    QObject::connect(window_.progressBar(), &QProgressBar::valueChanged, &window_, [&](int value) {
        if (value > 0 && !stop_pressed) {
            stop_pressed = true;
            EXPECT_TRUE(window_.stopAction()->isVisible());
            EXPECT_TRUE(window_.stopAction()->isEnabled());
            if (with_escape) {
                QTest::keyClick(&window_, Qt::Key_Escape);
            } else {
                auto* toolbar = window_.findChild<QToolBar*>("ToolBar");
                QWidget* button = toolbar->widgetForAction(window_.stopAction());
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    ASSERT_TRUE(RunJob([this] { window_.startAction()->trigger(); }));
    ASSERT_TRUE(stop_pressed);

    EXPECT_TRUE(warnings_.empty());
    for (int row = 0; row < parts.RowCount(); ++row) {
        ASSERT_EQ(List(ListKind::lkParts).cells.Row(row), parts.Row(row)) << row;
    }
    EXPECT_EQ(List(ListKind::lkSheets).cells.Row(1), sheets.Row(1));
    EXPECT_EQ(Page(ListKind::lkParts)->model()->index(1, part_col::kRotate).data().toString(), "n");
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(window_.runner().current_layout, shown_layout);
    EXPECT_EQ(window_.app().options.TRACK_OPTIMIZE_SPEED, options_before.TRACK_OPTIMIZE_SPEED);
    EXPECT_EQ(window_.app().options.cut_mode, options_before.cut_mode);
    // The commands are as they were: the result was already taken into the lists.
    EXPECT_FALSE(window_.updateAllButton()->isEnabled());
    EXPECT_EQ(window_.layoutPage()->manualButton()->isEnabled(), manual_before);
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
    EXPECT_TRUE(window_.startAction()->isEnabled());
    EXPECT_FALSE(window_.stopAction()->isVisible());
    EXPECT_FALSE(window_.stopAction()->isEnabled());

    // The next job runs as if nothing had been stopped.
    SetRow(ListKind::lkSheets, 1, {"S1", "", "1200", "1000", "9", "1"});
    List(ListKind::lkParts).cells.ClearRecords();
    SetRow(ListKind::lkParts, 1, {"P1", "", "500", "300", "R", "7"});
    window_.app().controls.TrackBarOptimizeSpeed = 0;
    window_.settingsPage()->ShowControls();
    ASSERT_TRUE(RunJob([this] { window_.startAction()->trigger(); }));
    EXPECT_TRUE(window_.runner().HasResult());
    EXPECT_TRUE(window_.updateAllButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Stop, StopJobTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Escape" : "StopButton");
                         });

} // namespace
} // namespace kerfline::ui
