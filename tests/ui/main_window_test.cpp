/*
 * Tests the main window end to end, covering its pages and their order, grid editing by keyboard
 * and mouse, pickers, settings, closing and the option file, caption files, rack pages, help,
 * profiles, and printing. MainWindowTest builds a shown window on a scratch folder. It replaces
 * the window's message box and question hooks with lambdas, so nothing modal blocks the test and
 * every warning is recorded along with the tab that was current when it came. MainWindowJobTest
 * adds a small guillotine job and runs it from the toolbar, waiting for the jobFinished signal.
 * Later tests then check the layouts, report, exports and printing built from that result.
 */
#include "app/printing/title.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/profile_register.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/window_test_support.h"
#include "ui/layouts/exports.h"
#include "ui/layouts/layout_page.h"
#include "ui/lists/list_page.h"
#include "ui/lists/row_preview_box.h"
#include "ui/lists/text_grid_model.h"
#include "ui/main_window.h"
#include "ui/printing/layout_printing_commands.h"
#include "ui/printing/layouts_dialog.h"
#include "ui/profiles/editor.h"
#include "ui/reports/report_tab.h"
#include "ui/settings/settings_page.h"
#include "ui/shutdown_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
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
        // Records each warning together with the tab the window showed at that moment, so tests
        // can check that a warning brings the right page forward.
        window_.show_warning = [this](const std::string& text) {
            warnings_.push_back(text);
            // What the window had selected when the message box would have appeared.
            tab_at_warning_.push_back(window_.pages()->currentIndex());
        };
        // Answers every question with its default answer, the way accepting the box would.
        window_.ask_question = [](const std::string&, bool default_answer) {
            return default_answer;
        };
        // Does nothing, so closing never stops at the dialog that asks which lists to save.
        window_.ask_lists_to_save = [] {};
        window_.show();
        window_.activateWindow();
        // The window must be active for key clicks to reach the focused grid or editor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    ListPage* Page(ListKind kind) { return window_.listPage(kind); }

    // Types into the current cell of a grid and ends with Enter, as a user would.
    void TypeIntoCurrentCell(ListKind kind, const QString& text) {
        // Shows the list's page first. Without that, the view could not take the focus the first
        // key click needs.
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

    // Writes straight into the list from column 0 onward, with no editing, checks or totals.
    // Columns past the given cells keep their values. Refresh makes the model show the new text.
    void SetRow(ListKind kind, int row, std::initializer_list<std::string> cells) {
        JobList& list = window_.app().lists.List(kind);
        int col = 0;
        for (const std::string& cell : cells) {
            list.cells.SetCell(row, col++, cell);
        }
        Page(kind)->Refresh();
    }

    test::ProcessWideRecordsReset reset_; // declared first: emptied after the window has gone
    // Declared before window_ because members are built in declaration order, and the window is
    // built on this folder's path.
    test::ScratchFolder folder_;
    MainWindow window_{folder_.path()};
    std::vector<std::string> warnings_;
    std::vector<int> tab_at_warning_;
};

// The tab order fixes the indices used below: 0 Raw Panels, 3 Profiles, 4 Layouts, 6 Parts Harp
// Rack, 7 Settings.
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
    // SelectCell takes list rows, so list row 1 is model row 0.
    page->SelectCell(1, 0);
    TypeIntoCurrentCell(ListKind::lkParts, "P1");
    EXPECT_EQ(parts.cells.Cell(1, 0), "P1");
    // Enter moves one column to the right in the same row, and the list's own column follows.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(0, 1));
    EXPECT_EQ(parts.col, 1);

    // Enter in the last cell of the last row grows the list and moves to the new row.
    const int rows = parts.cells.RowCount();
    // The bottom-right cell of the list, at list row rows - 1.
    page->SelectCell(rows - 1, parts.cells.ColCount() - 1);
    TypeIntoCurrentCell(ListKind::lkParts, "note");
    EXPECT_EQ(parts.cells.Cell(rows - 1, parts.cells.ColCount() - 1), "note");
    EXPECT_GT(page->model()->rowCount(), rows - 1);
    // The new row, list row `rows`, is model row rows - 1, and the cursor starts there at column
    // 0.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(rows - 1, 0));
}

TEST_F(MainWindowTest, ClickingAnotherCellWhileTypingKeepsTheTextAndGoesToThatCell) {
    ListPage* page = Page(ListKind::lkParts);
    window_.pages()->setCurrentWidget(page);
    page->SelectCell(1, 0);
    // The first key opens the cell's editor and becomes its first character; "9" then goes to the
    // editor.
    QTest::keyClicks(page->view(), "P");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "9");
    const QModelIndex target = page->model()->index(2, 3);
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {},
                      page->view()->visualRect(target).center());
    // Lets the queued commit of the editor run before the list is read.
    QApplication::processEvents();
    EXPECT_EQ(window_.app().lists.StringGridParts.cells.Cell(1, 0), "P9");
    // Leaving a cell is not Enter: the clicked cell is the current one.
    EXPECT_EQ(page->view()->currentIndex(), target);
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
    // Model row 1 is list row 2, the empty row under S1.
    const QModelIndex below = page->model()->index(1, 1);
    const QRect cell = page->view()->visualRect(below);
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, cell.center());
    // The click writes the list itself, not only what the view shows.
    EXPECT_EQ(window_.app().lists.StringGridSheets.cells.Cell(2, 1), "Glass");
    EXPECT_EQ(page->model()->data(below, Qt::DisplayRole).toString(), "Glass");
}

// Of the four quantities, the empty one and "0" go, while "00" and "3" stay. The remaining records
// then move up to list rows 1 and 2.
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
    // Only some lists have the button. The rack has none.
    EXPECT_EQ(Page(ListKind::lkOffcutRack)->findChild<QPushButton*>("ButtonDeleteEmpty"), nullptr);
}

TEST_F(MainWindowTest, ABadCellIsWarnedAboutWithItsPageAndCellSelected) {
    SetRow(ListKind::lkSheets, 1, {"S1", "", "12x", "1000", "2"});
    // Tab 7 is Settings, so the warning has to switch back to Raw Panels (tab 0).
    window_.pages()->setCurrentIndex(7); // elsewhere: the warning must bring the page back
    ListPage* page = Page(ListKind::lkSheets);
    JobList& sheets = window_.app().lists.StringGridSheets;
    page->SelectCell(1, sheets.cells.ColCount() - 1);
    // Completing the record recomputes the totals, which reads the bad length.
    TypeIntoCurrentCell(ListKind::lkSheets, "note");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], ::testing::EndsWith("the data of field is invalid"));
    EXPECT_EQ(tab_at_warning_[0], 0);
    // The bad cell, list row 1 column 2, becomes the current cell.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(0, 2));
}

TEST_F(MainWindowTest, SettingsEditsWriteTheRecordAndShowItBack) {
    auto* blade = window_.settingsPage()->findChild<QLineEdit*>("EditBladeWidth");
    ASSERT_NE(blade, nullptr);
    blade->clear();
    QTest::keyClicks(blade, "3.5");
    // The edit writes the record as it is typed, with no Enter or leaving the field.
    EXPECT_EQ(window_.app().controls.EditBladeWidth, "3.5");

    window_.app().controls.EditScrapLen1 = "250";
    window_.settingsPage()->ShowControls();
    auto* min_length = window_.settingsPage()->findChild<QLineEdit*>("EditScrapLen1");
    ASSERT_NE(min_length, nullptr);
    EXPECT_EQ(min_length->text(), "250");
    // Showing the record does not write into it again.
    EXPECT_EQ(window_.app().controls.EditBladeWidth, "3.5");
}

// The hook both counts the calls and changes a tick, standing in for the user's choice in the
// dialog.
TEST_F(MainWindowTest, ClosingAsksWhichListsToSaveAndWritesTheOptions) {
    int asked = 0;
    window_.ask_lists_to_save = [&] {
        ++asked;
        window_.app().controls.AutoSavePart = false;
    };
    // No option file before closing, so the file checked below is the one the close wrote.
    ASSERT_FALSE(std::filesystem::exists(folder_ / "default.opt"));
    window_.close();
    EXPECT_EQ(asked, 1);
    // The ticks are remembered in the option file written last.
    ASSERT_TRUE(std::filesystem::exists(folder_ / "default.opt"));
    std::ifstream file(folder_ / "default.opt");
    const std::string options((std::istreambuf_iterator<char>(file)), {});
    // AUTO_SAVE_PART follows the hook's change, while AUTO_SAVE_PANEL keeps its value.
    EXPECT_THAT(options, ::testing::HasSubstr("AUTO_SAVE_PART=0\n"));
    EXPECT_THAT(options, ::testing::HasSubstr("AUTO_SAVE_PANEL=1\n"));
}

TEST_F(MainWindowTest, APickerWritesItsChoiceBackIntoTheCell) {
    SetRow(ListKind::lkParts, 1, {"P1", "Glass", "500", "300", "R", "2"});
    ListPage* page = Page(ListKind::lkParts);
    window_.pages()->setCurrentWidget(page);
    // Clicking a cell of a picker column opens a drop-down as its editor. The helper returns it,
    // or null when the focus went elsewhere.
    const auto open_picker = [&](int col) -> QComboBox* {
        const QModelIndex cell = page->model()->index(0, col);
        QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {},
                          page->view()->visualRect(cell).center());
        // The drop-down takes the focus (an earlier one may still wait to be deleted).
        auto* picker = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (picker != nullptr) {
            // The drop-down lies over the cell it edits.
            EXPECT_EQ(picker->geometry(), page->view()->visualRect(cell));
        }
        return picker;
    };

    QComboBox* rotation = open_picker(4);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->currentIndex(), 0); // "R" preselects "Rotatable"
    // Picks the second entry, which writes "N" into the rotation cell.
    rotation->setCurrentIndex(1);
    QTest::keyClick(rotation, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window_.app().lists.StringGridParts.cells.Cell(1, 4), "N");
    // Enter in the picker acts as Enter in the grid.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(0, 5));

    // A material type typed into the picker joins the active types.
    QComboBox* type = open_picker(1);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->isEditable());
    EXPECT_EQ(type->currentText(), "Glass");
    // The surrounding spaces are trimmed before the type is written and added to the active types.
    type->setEditText(" Oak ");
    QTest::keyClick(type, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window_.app().lists.StringGridParts.cells.Cell(1, 1), "Oak");
    const std::vector<std::string>& active = window_.app().types.active;
    EXPECT_THAT(active, ::testing::Contains("Oak"));
}

TEST_F(MainWindowTest, TypingInTheLastRowGrowsTheListWithoutEndingTheEdit) {
    JobList& sheets = window_.app().lists.StringGridSheets;
    ListPage* page = Page(ListKind::lkSheets);
    const int rows = sheets.cells.RowCount();
    // SelectCell takes list rows, so this is the last row of the list.
    page->SelectCell(sheets.cells.LastRow(), 0);
    window_.pages()->setCurrentWidget(page);
    page->view()->setFocus();
    QTest::keyClicks(page->view(), "L");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The first key already grows the list by ten rows while the editor stays open. The model
    // shows those rows too, one fewer than the list.
    EXPECT_EQ(sheets.cells.RowCount(), rows + 10);
    EXPECT_EQ(page->model()->rowCount(), rows + 9);
    QTest::keyClicks(editor, "ast");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The text lands in the row that was the last before the growth.
    EXPECT_EQ(sheets.cells.Cell(rows - 1, 0), "Last");
}

TEST_F(MainWindowTest, ThePreviewDrawsTheSelectedRow) {
    // The "C" in column 7 makes the preview an ellipse. Row 2 has the invalid length "x".
    SetRow(ListKind::lkParts, 1, {"Disc", "", "400", "200", "R", "1", "", "C"});
    SetRow(ListKind::lkParts, 2, {"", "", "x", "200"});
    ListPage* page = Page(ListKind::lkParts);
    page->SelectCell(1, 0);
    const RowPreview& shown = page->preview()->preview();
    EXPECT_TRUE(shown.valid);
    EXPECT_TRUE(shown.ellipse);
    EXPECT_EQ(shown.label, "Disc");
    // Scaled to fit, the panel keeps its proportions.
    const QRectF drawn = page->preview()->PanelRect();
    // 400 by 200 gives a drawn width-to-height ratio of 2.
    EXPECT_NEAR(drawn.width() / drawn.height(), 2.0, 0.01);
    page->SelectCell(2, 0);
    EXPECT_FALSE(page->preview()->preview().valid);
    EXPECT_EQ(page->preview()->preview().length, "xxx");
}

// The hook hands out the prepared answers in order: first "12x", which is rejected with a warning,
// then "5".
TEST_F(MainWindowTest, ResetAsksForTheSlotCountUntilItIsANumber) {
    ListPage* page = Page(ListKind::lkOffcutRack);
    std::vector<std::string> offered;
    std::vector<std::string> answers = {"12x", "5"};
    page->ask_slot_qty = [&](const std::string& text) -> std::optional<std::string> {
        offered.push_back(text);
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    auto* reset = page->findChild<QPushButton*>("ButtonResetOffcutRack");
    ASSERT_NE(reset, nullptr);
    QTest::mouseClick(reset, Qt::LeftButton);
    // The dialog first offers "100", then offers the rejected text back.
    EXPECT_EQ(offered, (std::vector<std::string>{"100", "12x"}));
    EXPECT_EQ(warnings_.size(), 1u);
    const TextGrid& rack = window_.app().lists.StringGridOffcutRack.cells;
    // Five slots plus row 0 make six list rows, and the last slot is numbered "5".
    EXPECT_EQ(rack.RowCount(), 6);
    EXPECT_EQ(rack.Cell(5, 0), "5");
    EXPECT_EQ(page->model()->rowCount(), 5);
}

TEST_F(MainWindowTest, ACaptionFileChangesButtonsTabsMenusAndGridHeaders) {
    std::ofstream(folder_ / "default.cap") << "[CAPTION]\n"
                                              "Load File Button=Laden\n"
                                              "Tab Sheets=Platten\n"
                                              "Layout Sheet Label Caption=Bezeichnung\n"
                                              "Menu File=&Datei\n"
                                              "sButtonDeleteEmpty=Leere entfernen\n"
                                              "[HINT]\n"
                                              "Start Optimize Button=Optimieren starten\n";
    // StartUp reads the caption file just written to the folder.
    window_.StartUp();
    // Every list's "Load" follows the raw panel page's button.
    for (ListKind kind : {ListKind::lkSheets, ListKind::lkParts, ListKind::lkPartRack}) {
        auto* load = Page(kind)->findChild<QPushButton*>("SheetsOpen");
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->text(), "Laden");
    }
    EXPECT_EQ(Page(ListKind::lkParts)->findChild<QPushButton*>("ButtonDeleteEmpty")->text(),
              "Leere entfernen");
    EXPECT_EQ(window_.pages()->tabText(0), "Platten");
    TextGridModel* sheets = Page(ListKind::lkSheets)->model();
    EXPECT_EQ(sheets->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Bezeichnung");
    EXPECT_EQ(window_.menuBar()->actions().front()->text(), "&Datei");
    // The key of the command follows its hint.
    EXPECT_EQ(window_.startAction()->toolTip(), "Optimieren starten (F9)");
}

TEST_F(MainWindowTest, TheRackSwitchesShowAndHideTheRackPages) {
    window_.app().controls.CheckBoxDisableOffcutsRack = true;
    window_.app().controls.CheckBoxDisablePartsRack = false;
    // Disabling the offcut rack hides tab 1 (Scrap), while the enabled parts rack keeps tab 6.
    window_.ShowRackPages();
    EXPECT_FALSE(window_.pages()->isTabVisible(1));
    EXPECT_TRUE(window_.pages()->isTabVisible(6));
}

TEST_F(MainWindowTest, ColumnWidthsAndPositionAreKeptBetweenRuns) {
    window_.app().controls.Window.PartsGridColWidths = {150, 40};
    // Widths in the record are applied to the grids only when the placement is restored.
    window_.RestorePlacement();
    EXPECT_EQ(Page(ListKind::lkParts)->view()->columnWidth(0), 150);
    EXPECT_EQ(Page(ListKind::lkParts)->view()->columnWidth(1), 40);
    Page(ListKind::lkSheets)->view()->setColumnWidth(2, 123);
    // Closing writes the column widths of every grid, including the one changed by hand, and the
    // window position into default.opt.
    window_.close();
    std::ifstream file(folder_ / "default.opt");
    const std::string options((std::istreambuf_iterator<char>(file)), {});
    EXPECT_THAT(options, ::testing::HasSubstr("SHEETS_GRID_COL_2=123\n"));
    EXPECT_THAT(options, ::testing::HasSubstr("PARTS_GRID_COL_0=150\n"));
    EXPECT_THAT(options, ::testing::HasSubstr("APP_LEFT="));
}

TEST_F(MainWindowTest, HelpContentsShowsTheManual) {
    QAction* contents = window_.findChild<QAction*>("Contents1");
    ASSERT_NE(contents, nullptr);
    contents->trigger();
    auto* browser = window_.findChild<QTextBrowser*>("ManualBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Start Optimize"))
        << browser->toPlainText().left(200).toStdString();
    // Closes the manual's window so it does not outlive the test.
    browser->window()->close();
}

TEST_F(MainWindowTest, TheProfileEditorAddsToTheGridBesideIt) {
    ProfileEditor* editor = window_.profileEditor();
    ListPage* grid = Page(ListKind::lkProfiles);
    QComboBox* shapes = editor->shapePicker();
    // Chooses the shape by its shown text and fills its first two parameters and the quantity.
    shapes->setCurrentIndex(shapes->findText("Triangle2"));
    TextGridModel* values = editor->parameterModel();
    values->setData(values->index(0, 1), "400", Qt::EditRole);
    values->setData(values->index(1, 1), "300", Qt::EditRole);
    editor->qtyEdit()->setText("2");

    // Without a name the warning shows the Profiles page with the name edit selected.
    window_.pages()->setCurrentIndex(0);
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(tab_at_warning_[0], 3);
    // The failed add leaves the grid's first row empty.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "");

    editor->labelEdit()->setText("T1");
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "T1");
    // Empties the profile register that the add wrote T1 into.
    ProfileRegister().RemoveAll();
}

TEST_F(MainWindowTest, ClosingAsksBeforeAListThatCannotBeSavedIsLost) {
    // A file that holds no raw panels: the list read from it is written only by Save As.
    const std::filesystem::path notes = folder_.path() / "notes.sht";
    std::ofstream(notes) << "shopping list\n";
    // Reading a file that holds no raw panels turns saving of the list off, as the ASSERT below
    // checks.
    window_.app().lists.ReadSheetsFile(notes.string());
    ASSERT_FALSE(window_.app().lists.StringGridSheets.save_enabled);
    SetRow(ListKind::lkSheets, 1, {"S1", "Glass", "1000", "800", "2"});

    std::vector<std::string> asked;
    bool answer = false;
    // Every question is recorded and answered with `answer`, whatever its default.
    window_.ask_question = [&](const std::string& text, bool) {
        asked.push_back(text);
        return answer;
    };
    window_.close();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], ::testing::HasSubstr("notes.sht"));
    // Answering No keeps the window open and leaves the Raw Panels page shown, with no option file
    // written.
    EXPECT_TRUE(window_.isVisible()); // not closed: nothing was written
    EXPECT_FALSE(std::filesystem::exists(folder_ / "default.opt"));
    EXPECT_EQ(window_.pages()->currentIndex(), 0);

    answer = true;
    // Answering Yes lets the close go on. The option file is written, and the notes file is left
    // as it was.
    window_.close();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "default.opt"));
    std::ifstream file(notes);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), {}), "shopping list\n");
}

TEST_F(MainWindowTest, ARackPrintsFromItsPage) {
    const std::filesystem::path pdf = folder_.path() / "rack.pdf";
    LayoutPrinter& printer = window_.printer();
    // With no printer, printing asks for a PDF name and writes there.
    printer.printer_installed = [] { return false; };
    printer.choose_pdf_name = [&](const ListDialogSetup&) { return pdf.string(); };
    printer.tell_pdf_written = [](const std::string&) {};
    SetRow(ListKind::lkOffcutRack, 1, {"1", "Scrap_1", "Oak", "600", "400"});
    auto* print = Page(ListKind::lkOffcutRack)->findChild<QPushButton*>("ButtonPrintOffcutRack");
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST(ShutdownDialogTest, TheTicksAreRememberedHoweverTheDialogCloses) {
    // Runs once with Accept and once with Reject, because the ticks must reach the record either
    // way.
    for (const bool confirmed : {true, false}) {
        SettingsControls controls;
        controls.AutoSaveOffcut = false;
        ShutdownDialog dialog(controls);
        const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
        // The boxes are found in creation order. Index 0 is Raw Panels and index 2 is Scrap.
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
        // Set before ShowControls so the settings page shows the guillotine mode the job will use.
        window_.app().controls.RadioGroupCutMode = 1; // guillotine
        window_.settingsPage()->ShowControls();
        // One 1200×1000 sheet with quantity 9 against 7 + 5 parts.
        SetRow(ListKind::lkSheets, 1, {"S1", "", "1200", "1000", "9", "1"});
        SetRow(ListKind::lkParts, 1, {"P1", "", "500", "300", "R", "7"});
        SetRow(ListKind::lkParts, 2, {"P2", "", "350", "250", "R", "5"});
    }

    // Starts a job from the toolbar and waits for its completion on this thread.
    bool RunJobFromWindow() {
        // The spy is made before the trigger so that the signal is not missed.
        QSignalSpy finished(&window_, &MainWindow::jobFinished);
        window_.startAction()->trigger();
        // While the job runs, the central widget and the start action are both disabled.
        EXPECT_FALSE(window_.centralWidget()->isEnabled());
        EXPECT_FALSE(window_.startAction()->isEnabled());
        // Waits up to 120 seconds, processing events, and returns whether jobFinished arrived.
        return finished.wait(120000);
    }
};

TEST_F(MainWindowJobTest, AFinishedJobFillsTheLayoutSelectorAndTheReport) {
    ASSERT_TRUE(RunJobFromWindow());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
    EXPECT_TRUE(window_.startAction()->isEnabled());
    // Lets the tool bar lay itself out again after the job before the progress bar is checked.
    QApplication::processEvents(); // the tool bar lays itself out again
    EXPECT_FALSE(window_.progressBar()->isVisible());
    EXPECT_EQ(window_.progressBar()->value(), window_.progressBar()->maximum());
    ASSERT_TRUE(window_.runner().HasResult());
    const int layouts = window_.runner().Result().Count();
    ASSERT_EQ(window_.layoutSelector()->count(), layouts);
    // Selector entries read "index / count", starting at 1.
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
    // A width that is not a number makes the job fail.
    blade->setText("abc");
    window_.pages()->setCurrentIndex(0);
    ASSERT_TRUE(RunJobFromWindow());
    ASSERT_EQ(warnings_.size(), 1u);
    // The warning came while Settings (tab 7) was shown, with the bad edit focused and its text
    // selected.
    EXPECT_EQ(tab_at_warning_[0], 7);
    EXPECT_TRUE(blade->hasFocus() || QApplication::focusWidget() == blade);
    EXPECT_EQ(blade->selectedText(), "abc");
    EXPECT_EQ(window_.layoutSelector()->count(), 0);
    EXPECT_TRUE(window_.reportView()->toPlainText().isEmpty());
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
}

TEST_F(MainWindowJobTest, TheResultCommandsFollowTheResult) {
    // Before any result, "Update All" is disabled.
    EXPECT_FALSE(window_.updateAllButton()->isEnabled());
    ASSERT_TRUE(RunJobFromWindow());
    QPushButton* delete_layout = window_.reportTab()->deleteLayoutButton();
    EXPECT_TRUE(window_.updateAllButton()->isEnabled());
    ASSERT_TRUE(delete_layout->isEnabled());

    const int layouts = window_.runner().Result().Count();
    QTest::mouseClick(delete_layout, Qt::LeftButton);
    EXPECT_EQ(window_.runner().Result().Count(), layouts - 1);
    EXPECT_EQ(window_.layoutSelector()->count(), layouts - 1);
    // With a single layout the selector is empty after the delete, so its first entry is only
    // checked when some remain.
    if (layouts > 1) {
        EXPECT_EQ(window_.layoutSelector()->itemText(0), QString("1 / %1").arg(layouts - 1));
    }

    // "Update All" lowers the stock by what the result uses, and only once.
    const std::string before = window_.app().lists.StringGridSheets.cells.Cell(1, 4);
    QTest::mouseClick(window_.updateAllButton(), Qt::LeftButton);
    EXPECT_NE(window_.app().lists.StringGridSheets.cells.Cell(1, 4), before);
    // Update All and deleting layouts both switch off after the first update, so the stock is
    // lowered only once.
    EXPECT_FALSE(window_.updateAllButton()->isEnabled());
    EXPECT_FALSE(delete_layout->isEnabled());
}

TEST_F(MainWindowJobTest, TheExportsWriteEveryLayoutAndOpenWhatTheyWrote) {
    LayoutExports& exports = window_.exports();
    std::vector<std::string> opened;
    std::vector<ListDialogSetup> dialogs;
    std::string answer;
    exports.choose_save_name = [&](const ListDialogSetup& setup) {
        dialogs.push_back(setup);
        return answer;
    };
    exports.open_file = [&](const std::string& file) { opened.push_back(file); };
    // Without a result nothing is asked or written.
    exports.ExportDxf();
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "layout list is empty, please click optimize button in Toolsbar");

    ASSERT_TRUE(RunJobFromWindow());
    const int layouts = window_.runner().Result().Count();
    const std::filesystem::path out = folder_.path() / "out";
    std::filesystem::create_directory(out);
    // The chosen name is split into one file per layout: job_1.dxf … job_N.dxf.
    answer = (out / "job.dxf").string();
    exports.ExportDxf();
    // The folder of the chosen file is remembered for the next DXF export.
    EXPECT_EQ(window_.app().controls.Folders.ExportDxf, out.string());
    for (int i = 1; i <= layouts; ++i) {
        EXPECT_TRUE(std::filesystem::exists(out / ("job_" + std::to_string(i) + ".dxf"))) << i;
    }
    // "Open DXF file ?" was answered Yes: the first drawing is opened.
    EXPECT_EQ(opened, std::vector<std::string>{(out / "job_1.dxf").string()});

    opened.clear();
    answer = (out / "job.gnc").string();
    // The G-code export opens the first program and its matching CNC drawing.
    exports.ExportGCode();
    EXPECT_EQ(opened, (std::vector<std::string>{(out / "job_1.gnc").string(),
                                                (out / "job_CNC_1.dxf").string()}));
    EXPECT_TRUE(std::filesystem::exists(out / ("job_" + std::to_string(layouts) + ".gnc")));

    // A cancelled dialog writes nothing.
    opened.clear();
    // An empty answer stands for a cancelled dialog.
    answer.clear();
    exports.ExportHtml(ReportPage{});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.back().default_extension, "html");

    // The page refers to one picture per layout, drawn by the layout view.
    answer = (out / "report.html").string();
    auto* html = window_.findChild<QPushButton*>("ButtonSaveToHtml");
    ASSERT_NE(html, nullptr);
    QTest::mouseClick(html, Qt::LeftButton);
    // Pictures are named after the page plus "_" and the layout number, so the last one ends in
    // the layout count.
    const std::string picture = answer + "_" + std::to_string(layouts) + ".jpg";
    const QImage drawn(QString::fromStdString(picture));
    ASSERT_FALSE(drawn.isNull()) << picture;
    EXPECT_GT(drawn.width(), 50);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), answer);
    std::ifstream page(answer);
    const std::string text((std::istreambuf_iterator<char>(page)), {});
    EXPECT_THAT(text, ::testing::HasSubstr("report.html_1.jpg"));
    EXPECT_THAT(text, ::testing::HasSubstr("S1"));
}

TEST_F(MainWindowJobTest, EditingALayoutByHandLocksTheRestOfTheWindow) {
    ASSERT_TRUE(RunJobFromWindow());
    LayoutPage* layouts = window_.layoutPage();
    QTest::mouseClick(layouts->manualButton(), Qt::LeftButton);
    ASSERT_TRUE(layouts->ManualEditing());
    EXPECT_FALSE(window_.startAction()->isEnabled());
    EXPECT_FALSE(Page(ListKind::lkSheets)->isEnabled());
    EXPECT_FALSE(window_.settingsPage()->isEnabled());
    // Looking at another page is allowed, with a reminder.
    window_.pages()->setCurrentIndex(0);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "before you confirm or cancel the manual in layout, all are disable");
    EXPECT_EQ(window_.pages()->currentIndex(), 0);

    // Goes back to Layouts (tab 4) to cancel the manual edit, which enables the window again.
    window_.pages()->setCurrentIndex(4);
    QTest::mouseClick(layouts->cancelManualButton(), Qt::LeftButton);
    EXPECT_FALSE(layouts->ManualEditing());
    EXPECT_TRUE(window_.startAction()->isEnabled());
    EXPECT_TRUE(Page(ListKind::lkSheets)->isEnabled());
}

TEST_F(MainWindowJobTest, FilingTheOffcutsIntoTheRawPanelsIsDoneOnce) {
    ASSERT_TRUE(RunJobFromWindow());
    auto* save_offcuts = window_.findChild<QPushButton*>("ButtonSaveOffcuts");
    auto* parts_to_rack = window_.findChild<QPushButton*>("ButtonAddPartToRack");
    ASSERT_NE(save_offcuts, nullptr);
    ASSERT_NE(parts_to_rack, nullptr);
    ASSERT_TRUE(save_offcuts->isEnabled());
    // Counts list rows from 1 whose label is not empty, so row 0 is not counted.
    const auto labelled_rows = [this] {
        const TextGrid& sheets = window_.app().lists.StringGridSheets.cells;
        int rows = 0;
        for (int row = 1; row < sheets.RowCount(); ++row) {
            rows += sheets.Cell(row, 0).empty() ? 0 : 1;
        }
        return rows;
    };
    ASSERT_EQ(labelled_rows(), 1);
    QTest::mouseClick(save_offcuts, Qt::LeftButton);
    // The sample's offcuts are all reusable (no minimum size): they become raw panels.
    EXPECT_GT(labelled_rows(), 1);
    // Model row 1 shows list row 2, the first row after S1.
    EXPECT_EQ(Page(ListKind::lkSheets)->model()->index(1, 0).data().toString().toStdString(),
              window_.app().lists.StringGridSheets.cells.Cell(2, 0));
    // After filing, the result commands turn off so the offcuts cannot be filed twice.
    EXPECT_FALSE(save_offcuts->isEnabled());
    EXPECT_FALSE(parts_to_rack->isEnabled());
    EXPECT_FALSE(window_.layoutPage()->manualButton()->isEnabled());
}

TEST_F(MainWindowJobTest, PrintingWithoutAPrinterWritesAPdfFile) {
    ASSERT_TRUE(RunJobFromWindow());
    LayoutPrinter& printer = window_.printer();
    const std::filesystem::path pdf = folder_.path() / "layouts.pdf";
    std::vector<std::string> told;
    printer.printer_installed = [] { return false; };
    printer.choose_pdf_name = [&](const ListDialogSetup&) { return pdf.string(); };
    printer.tell_pdf_written = [&](const std::string& file) { told.push_back(file); };
    // Accepts the print dialog with the rows and columns it offers.
    printer.ask_layout_print = [](const LayoutPrintDialogSetup& setup) {
        LayoutPrintChoice choice;
        choice.rows = setup.rows;
        choice.columns = setup.columns;
        return std::optional<LayoutPrintChoice>(choice);
    };
    auto* print_current = window_.findChild<QPushButton*>("ButtonPrintCurrentPage");
    ASSERT_NE(print_current, nullptr);
    QTest::mouseClick(print_current, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // More than 1000 bytes shows something was drawn, not just an empty file.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_EQ(told, std::vector<std::string>{pdf.string()});

    // The report prints from its page.
    std::filesystem::remove(pdf);
    auto* print_report = window_.reportTab()->findChild<QPushButton*>("ButtonPrintReport");
    ASSERT_NE(print_report, nullptr);
    QTest::mouseClick(print_report, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(MainWindowJobTest, AReportSwitchRebuildsTheReport) {
    ASSERT_TRUE(RunJobFromWindow());
    const QString with_parts_list = window_.reportView()->toPlainText();
    auto* pieces = window_.reportTab()->findChild<QCheckBox*>("chkReportAllParts");
    ASSERT_NE(pieces, nullptr);
    // Flipping the box writes the control at once and rebuilds the report, so the text differs
    // from before.
    pieces->setChecked(!pieces->isChecked());
    EXPECT_EQ(window_.app().controls.chkReportAllParts, pieces->isChecked());
    EXPECT_NE(window_.reportView()->toPlainText(), with_parts_list);
}

} // namespace
} // namespace kerfline::ui
