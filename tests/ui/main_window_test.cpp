#include "../files/scratch_folder.h"
#include "app/edge_types.h"
#include "app/material_types.h"
#include "core/captions.h"
#include "ui/list_page.h"
#include "ui/main_window.h"
#include "ui/settings_page.h"
#include "ui/shutdown_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        window_.show_warning = [this](const std::string& text) {
            warnings_.push_back(text);
            // What the window had selected when the message box would have appeared.
            tab_at_warning_.push_back(window_.pages()->currentIndex());
        };
        window_.ask_question = [](const std::string&, bool default_answer) {
            return default_answer;
        };
        window_.ask_lists_to_save = [] {};
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    ~MainWindowTest() override {
        // The process-wide records are shared by every Application; leave them as found.
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
    }

    ListPage* Page(ListKind kind) { return window_.listPage(kind); }

    // Types into the current cell of a grid and ends with Enter, as a user would.
    void TypeIntoCurrentCell(ListKind kind, const QString& text) {
        window_.pages()->setCurrentWidget(Page(kind));
        GridView* view = Page(kind)->view();
        view->setFocus();
        // The first key opens the cell's editor, which takes the focus and the other keys.
        QTest::keyClicks(view, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes its editor through a queued call.
        QApplication::processEvents();
    }

    void SetRow(ListKind kind, int row, std::initializer_list<std::string> cells) {
        JobList& list = window_.app().lists.List(kind);
        int col = 0;
        for (const std::string& cell : cells) {
            list.cells.SetCell(row, col++, cell);
        }
        Page(kind)->Refresh();
    }

    test::ScratchFolder folder_;
    MainWindow window_{folder_.path()};
    std::vector<std::string> warnings_;
    std::vector<int> tab_at_warning_;
};

TEST_F(MainWindowTest, HasTheEightPagesInOrder) {
    const QStringList expected = {"Raw Panels", "Scrap",  "Parts",           "Profiles",
                                  "Layouts",    "Report", "Parts Harp Rack", "Settings"};
    QStringList captions;
    for (int i = 0; i < window_.pages()->count(); ++i) {
        captions << window_.pages()->tabText(i);
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(window_.windowTitle(), "Kerfline 2D");
}

TEST_F(MainWindowTest, TypingAndEnterWriteTheGridAndMoveTheCurrentCell) {
    JobList& parts = window_.app().lists.StringGridParts;
    ListPage* page = Page(ListKind::lkParts);
    page->SelectCell(1, 0);
    TypeIntoCurrentCell(ListKind::lkParts, "P1");
    EXPECT_EQ(parts.cells.Cell(1, 0), "P1");
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(0, 1));
    EXPECT_EQ(parts.col, 1);

    // Enter in the last cell of the last row grows the list and moves to the new row.
    const int rows = parts.cells.RowCount();
    page->SelectCell(rows - 1, parts.cells.ColCount() - 1);
    TypeIntoCurrentCell(ListKind::lkParts, "note");
    EXPECT_EQ(parts.cells.Cell(rows - 1, parts.cells.ColCount() - 1), "note");
    EXPECT_GT(page->model()->rowCount(), rows - 1);
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(rows - 1, 0));
}

TEST_F(MainWindowTest, ARackSkipsItsSlotColumnOnEnter) {
    ListPage* page = Page(ListKind::lkOffcutRack);
    const int last_col = window_.app().lists.StringGridOffcutRack.cells.ColCount() - 1;
    page->SelectCell(1, last_col);
    TypeIntoCurrentCell(ListKind::lkOffcutRack, "x");
    // The next row starts at column 1: column 0 holds the slot number.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(1, 1));
}

TEST_F(MainWindowTest, ClickingAnEmptyCellCopiesTheCellAbove) {
    SetRow(ListKind::lkSheets, 1, {"S1", "Glass"});
    ListPage* page = Page(ListKind::lkSheets);
    window_.pages()->setCurrentWidget(page);
    const QModelIndex below = page->model()->index(1, 1);
    const QRect cell = page->view()->visualRect(below);
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window_.app().lists.StringGridSheets.cells.Cell(2, 1), "Glass");
    EXPECT_EQ(page->model()->data(below, Qt::DisplayRole).toString(), "Glass");
}

TEST_F(MainWindowTest, DeleteEmptyDropsTheRecordsWithoutAQuantity) {
    // label, type, length, width, quantity
    SetRow(ListKind::lkSheets, 1, {"none", "Glass", "100", "100", ""});
    SetRow(ListKind::lkSheets, 2, {"zero", "Glass", "100", "100", "0"});
    SetRow(ListKind::lkSheets, 3, {"padded", "Glass", "100", "100", "00"});
    SetRow(ListKind::lkSheets, 4, {"three", "Glass", "100", "100", "3"});
    ListPage* page = Page(ListKind::lkSheets);
    auto* button = page->findChild<QPushButton*>("ButtonDeleteEmpty");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    const TextGrid& cells = window_.app().lists.StringGridSheets.cells;
    EXPECT_EQ(cells.Cell(1, 0), "padded");
    EXPECT_EQ(cells.Cell(2, 0), "three");
    EXPECT_EQ(page->model()->data(page->model()->index(1, 0), Qt::DisplayRole).toString(), "three");
    EXPECT_EQ(Page(ListKind::lkOffcutRack)->findChild<QPushButton*>("ButtonDeleteEmpty"), nullptr);
}

TEST_F(MainWindowTest, ABadCellIsWarnedAboutWithItsPageAndCellSelected) {
    SetRow(ListKind::lkSheets, 1, {"S1", "", "12x", "1000", "2"});
    window_.pages()->setCurrentIndex(7); // elsewhere: the warning must bring the page back
    ListPage* page = Page(ListKind::lkSheets);
    JobList& sheets = window_.app().lists.StringGridSheets;
    page->SelectCell(1, sheets.cells.ColCount() - 1);
    // Completing the record recomputes the totals, which reads the bad length.
    TypeIntoCurrentCell(ListKind::lkSheets, "note");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], ::testing::EndsWith("the data of field is invalid"));
    EXPECT_EQ(tab_at_warning_[0], 0);
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(0, 2));
}

TEST_F(MainWindowTest, SettingsEditsWriteTheRecordAndShowItBack) {
    auto* blade = window_.settingsPage()->findChild<QLineEdit*>("EditBladeWidth");
    ASSERT_NE(blade, nullptr);
    blade->clear();
    QTest::keyClicks(blade, "3.5");
    EXPECT_EQ(window_.app().controls.EditBladeWidth, "3.5");

    window_.app().controls.EditScrapLen1 = "250";
    window_.settingsPage()->ShowControls();
    auto* min_length = window_.settingsPage()->findChild<QLineEdit*>("EditScrapLen1");
    ASSERT_NE(min_length, nullptr);
    EXPECT_EQ(min_length->text(), "250");
    // Showing the record does not write into it again.
    EXPECT_EQ(window_.app().controls.EditBladeWidth, "3.5");
}

TEST_F(MainWindowTest, ClosingAsksWhichListsToSaveAndWritesTheOptions) {
    int asked = 0;
    window_.ask_lists_to_save = [&] {
        ++asked;
        window_.app().controls.AutoSavePart = false;
    };
    ASSERT_FALSE(std::filesystem::exists(folder_ / "default.opt"));
    window_.close();
    EXPECT_EQ(asked, 1);
    // The ticks are remembered in the option file written last.
    ASSERT_TRUE(std::filesystem::exists(folder_ / "default.opt"));
    std::ifstream file(folder_ / "default.opt");
    const std::string options((std::istreambuf_iterator<char>(file)), {});
    EXPECT_THAT(options, ::testing::HasSubstr("AUTO_SAVE_PART=0\n"));
    EXPECT_THAT(options, ::testing::HasSubstr("AUTO_SAVE_PANEL=1\n"));
}

TEST(ShutdownDialogTest, TheTicksAreRememberedHoweverTheDialogCloses) {
    for (const bool confirmed : {true, false}) {
        SettingsControls controls;
        controls.AutoSaveOffcut = false;
        ShutdownDialog dialog(controls);
        const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
        ASSERT_EQ(boxes.size(), 5);
        EXPECT_FALSE(boxes[2]->isChecked()); // "Scrap" starts as remembered
        boxes[0]->setChecked(false);         // "Raw Panels"
        boxes[2]->setChecked(true);
        confirmed ? dialog.accept() : dialog.reject();
        EXPECT_FALSE(controls.AutoSavePanel) << confirmed;
        EXPECT_TRUE(controls.AutoSaveOffcut) << confirmed;
        EXPECT_TRUE(controls.AutoSavePart) << confirmed;
    }
}

class MainWindowJobTest : public MainWindowTest {
protected:
    MainWindowJobTest() {
        window_.app().controls.RadioGroupCutMode = 1; // guillotine
        window_.settingsPage()->ShowControls();
        SetRow(ListKind::lkSheets, 1, {"S1", "", "1200", "1000", "9", "1"});
        SetRow(ListKind::lkParts, 1, {"P1", "", "500", "300", "R", "7"});
        SetRow(ListKind::lkParts, 2, {"P2", "", "350", "250", "R", "5"});
    }

    // Starts a job from the toolbar and waits for its completion on this thread.
    bool RunJobFromWindow() {
        QSignalSpy finished(&window_, &MainWindow::jobFinished);
        window_.startAction()->trigger();
        EXPECT_FALSE(window_.centralWidget()->isEnabled());
        EXPECT_FALSE(window_.startAction()->isEnabled());
        return finished.wait(120000);
    }
};

TEST_F(MainWindowJobTest, AFinishedJobFillsTheLayoutSelectorAndTheReport) {
    ASSERT_TRUE(RunJobFromWindow());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
    EXPECT_TRUE(window_.startAction()->isEnabled());
    QApplication::processEvents(); // the tool bar lays itself out again
    EXPECT_FALSE(window_.progressBar()->isVisible());
    EXPECT_EQ(window_.progressBar()->value(), window_.progressBar()->maximum());
    ASSERT_TRUE(window_.runner().HasResult());
    const int layouts = window_.runner().Result().Count();
    ASSERT_EQ(window_.layoutSelector()->count(), layouts);
    EXPECT_EQ(window_.layoutSelector()->itemText(0), QString("1 / %1").arg(layouts));
    EXPECT_EQ(window_.pages()->currentIndex(), 4); // "Layouts"
    const QString report = window_.reportView()->toPlainText();
    // The raw panels list of the report names the sheet the job used.
    EXPECT_TRUE(report.contains("Raw Panels:")) << report.toStdString();
    EXPECT_TRUE(report.contains("S1")) << report.toStdString();
}

TEST_F(MainWindowJobTest, AFailedJobWarnsWithTheSettingsEditSelected) {
    auto* blade = window_.settingsPage()->findChild<QLineEdit*>("EditBladeWidth");
    ASSERT_NE(blade, nullptr);
    blade->setText("abc");
    window_.pages()->setCurrentIndex(0);
    ASSERT_TRUE(RunJobFromWindow());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(tab_at_warning_[0], 7);
    EXPECT_TRUE(blade->hasFocus() || QApplication::focusWidget() == blade);
    EXPECT_EQ(blade->selectedText(), "abc");
    EXPECT_EQ(window_.layoutSelector()->count(), 0);
    EXPECT_TRUE(window_.reportView()->toPlainText().isEmpty());
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
}

} // namespace
} // namespace kerfline::ui
