/*
 * Tests spreadsheet-style editing of the list grids through the running window. It covers pasting
 * a block from the clipboard, copy and cut, the Delete key, undo and redo of every kind of change,
 * header sorting, and column widths. SpreadsheetEditingTest builds on the ShownWindowTest helpers
 * and adds ways to fire named window actions, select blocks, and read back what the grid model
 * shows. UndoRedoTest runs one test per ChangeCase. Each run keeps a copy of the raw panel list
 * before and after the change, then checks that Ctrl+Z restores the first copy and that Ctrl+Y and
 * Ctrl+Shift+Z restore the second.
 */
#include "files/atomic_file.h"
#include "files/lists/columns.h"
#include "files/lists/list_files.h"
#include "tests/ui/shown_window_test.h"
#include "ui/lists/text_grid_model.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>

namespace kerfline::ui {
namespace {

using test::ShownWindowTest;

class SpreadsheetEditingTest : public ShownWindowTest {
protected:
    // Looks the action up by its object name and fails the test if it is absent; the ASSERT only
    // returns from this helper. Events are processed after the trigger so that any follow-on
    // updates land before the caller checks the list.
    void Trigger(const char* action) {
        auto* found = window_.findChild<QAction*>(action);
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
        QApplication::processEvents();
    }

    // The cell is focused before the clipboard is filled, so the paste starts at list row `row`,
    // column `col` and spreads right and down from there.
    void Paste(ListKind kind, int row, int col, const std::string& text) {
        Focus(kind, row, col);
        QApplication::clipboard()->setText(QString::fromStdString(text));
        Trigger("PasteItem");
    }

    void Select(ListKind kind, int top, int left, int bottom, int right) {
        ListPage* page = Focus(kind, top, left) ? Page(kind) : nullptr;
        // List rows are numbered from 1 while model rows start at 0, so list rows `top`…`bottom`
        // are model rows `top - 1`…`bottom - 1`. ClearAndSelect drops whatever was selected
        // before.
        const QItemSelection block(page->model()->index(top - 1, left),
                                   page->model()->index(bottom - 1, right));
        page->view()->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    }

    // The cells the grid shows, row by row, for rows 1 … `rows`.
    std::vector<std::vector<std::string>> Shown(ListKind kind, int rows) {
        // Reads each cell through the model's display data rather than the list, so the result is
        // what the view would paint. Row i of the result is list row i + 1.
        std::vector<std::vector<std::string>> shown;
        TextGridModel* model = Page(kind)->model();
        for (int row = 0; row < rows; ++row) {
            std::vector<std::string> cells;
            for (int col = 0; col < model->columnCount(); ++col) {
                cells.push_back(model->index(row, col).data().toString().toStdString());
            }
            shown.push_back(cells);
        }
        return shown;
    }
};

// Pasting starts at list row last - 1, so the three records land on last - 1, last and last + 1.
// The third lies past the last row, so the list has to grow.
TEST_F(SpreadsheetEditingTest, ABlockFromASpreadsheetIsPastedCellByCellAndGrowsTheList) {
    JobList& parts = List(ListKind::lkParts);
    const int last = parts.cells.LastRow();
    // Three records from the second-to-last row: the list grows as typing there would.
    Paste(ListKind::lkParts, last - 1, 0,
          "P1\tFloat 4mm\t1000\t500\tN\t2\n"
          "P2\tFloat 4mm\t800\t400\tR\t3\n"
          "P3\tFloat 4mm\t600\t300\tR\t4\n");
    // Six fields per record match the parts columns, so nothing is warned about.
    EXPECT_TRUE(warnings_.empty());
    // Checked as completed rows are, the records take the shape they are read with.
    EXPECT_EQ(parts.cells.Row(last - 1), (std::vector<std::string>{"P1", "Float 4mm", "1000", "500",
                                                                   "N", "2", "", "R", "", ""}));
    EXPECT_EQ(parts.cells.Cell(last + 1, 0), "P3");
    // Writing row last + 1 grows the list by ten rows, as typing in the last row does. That makes
    // the count the last + 1 rows up to that record plus ten.
    EXPECT_EQ(parts.cells.RowCount(), last + 1 + 10);
    // The model hides list row 0, so it always shows one row fewer than the list holds.
    EXPECT_EQ(Page(ListKind::lkParts)->model()->rowCount(), parts.cells.RowCount() - 1);
    // The new material type joins the types, as typing it into the type picker does.
    EXPECT_THAT(window_.app().types.active, ::testing::Contains("Float 4mm"));
    // The pasted records are counted as completed rows are.
    EXPECT_EQ(parts.totals.qty, "9");
    // The block stays selected.
    EXPECT_EQ(Page(ListKind::lkParts)->view()->selectionModel()->selectedIndexes().size(), 18);
}

// The paste starts at list row 2, so the second record, with its bad length "12x", goes to list
// row 3.
TEST_F(SpreadsheetEditingTest, ABadPastedCellIsWarnedAboutAndSelectedAsTypingDoes) {
    JobList& sheets = List(ListKind::lkSheets);
    Paste(ListKind::lkSheets, 2, 0, "S1\tGlass\t3210\t2250\t4\nS2\tGlass\t12x\t1000\t1\n");
    // The whole paste gives one warning, not one per record.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], ::testing::EndsWith("the data of field is invalid"));
    // What was pasted stays, as typed text does; the bad cell is the current one.
    EXPECT_EQ(sheets.cells.Cell(3, sheet_col::kLength), "12x");
    ListPage* page = Page(ListKind::lkSheets);
    // List row 3 is model row 2.
    EXPECT_EQ(page->view()->currentIndex(), page->model()->index(2, sheet_col::kLength));
}

// Copies list rows 1–2, columns 1–3, pastes them back at rows 5–6, then cuts two cells of row 1.
TEST_F(SpreadsheetEditingTest, CopyingASelectionGivesTabSeparatedRowsAndCutEmptiesIt) {
    SetRow(ListKind::lkSheets, 1, {"S1", "Glass", "3210", "2250", "4"});
    SetRow(ListKind::lkSheets, 2, {"S2", "Oak", "2800", "2070", "1"});
    Select(ListKind::lkSheets, 1, 1, 2, 3);
    Trigger("CopyItem");
    // Cells are joined by tabs and rows by a newline, with no newline after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(), "Glass\t3210\t2250\nOak\t2800\t2070");
    // What was copied pastes back to the same cells elsewhere.
    Paste(ListKind::lkSheets, 5, 1, QApplication::clipboard()->text().toStdString());
    // The block pasted at list row 5, column 1 ends at row 6, column 3, which takes Oak's width.
    EXPECT_EQ(List(ListKind::lkSheets).cells.Cell(6, 3), "2070");

    Select(ListKind::lkSheets, 1, 0, 1, 1);
    Trigger("CutItem");
    EXPECT_EQ(QApplication::clipboard()->text(), "S1\tGlass");
    EXPECT_EQ(List(ListKind::lkSheets).cells.Cell(1, 0), "");
    EXPECT_EQ(List(ListKind::lkSheets).cells.Cell(1, 1), "");
    // Column 2 lay outside the cut block, so it keeps its value.
    EXPECT_EQ(List(ListKind::lkSheets).cells.Cell(1, 2), "3210");
}

TEST_F(SpreadsheetEditingTest, TheDeleteKeyEmptiesTheSelectedCellsButNotTheSlotNumbers) {
    SetRow(ListKind::lkSheets, 1, {"S1", "Glass", "1000", "1000", "4"});
    SetRow(ListKind::lkSheets, 2, {"S2", "Glass", "1000", "1000", "3"});
    // The first total writes the rows' computed columns and sums the quantities: 4 + 3 = 7.
    ASSERT_TRUE(window_.app().lists.TotalOfSheets());
    EXPECT_EQ(List(ListKind::lkSheets).totals.qty, "7");
    Select(ListKind::lkSheets, 2, 2, 2, 4);
    // The selection covers list row 2, columns 2–4, which are length, width and quantity.
    QTest::keyClick(Page(ListKind::lkSheets)->view(), Qt::Key_Delete);
    // The price the first total wrote stays; only the selection is emptied.
    EXPECT_EQ(List(ListKind::lkSheets).cells.Row(2),
              (std::vector<std::string>{"S2", "Glass", "", "", "", "0", "", ""}));
    // Model row 1 is list row 2, so the view shows the emptied quantity as well.
    EXPECT_EQ(Shown(ListKind::lkSheets, 2)[1][4], "");
    // Without row 2's 3, only S1's 4 is left in the total.
    EXPECT_EQ(List(ListKind::lkSheets).totals.qty, "4");

    SetRow(ListKind::lkOffcutRack, 1, {"1", "Scrap_1", "Glass", "500", "300"});
    // The selection takes in column 0, but the slot number "1" is kept.
    Select(ListKind::lkOffcutRack, 1, 0, 1, 2);
    QTest::keyClick(Page(ListKind::lkOffcutRack)->view(), Qt::Key_Delete);
    // The rack's total reads the slot and writes its empty price as "0".
    EXPECT_EQ(List(ListKind::lkOffcutRack).cells.Row(1),
              (std::vector<std::string>{"1", "", "", "500", "300", "0", "", ""}));
}

// Declared ahead because ChangeCase's function takes an UndoRedoTest&, while UndoRedoTest needs
// ChangeCase as its parameter type.
class UndoRedoTest;

// One kind of change to the raw panel list, made as the user makes it.
struct ChangeCase {
    const char* name;
    // Gets the fixture and the scratch folder, so that a case can write the file it appends from.
    std::function<void(UndoRedoTest&, std::filesystem::path)> change;
};

// The using declarations make the fixture's protected helpers public, so the change lambdas, which
// sit outside the class, can call them.
class UndoRedoTest : public SpreadsheetEditingTest,
                     public ::testing::WithParamInterface<ChangeCase> {
public:
    using SpreadsheetEditingTest::Focus;
    using SpreadsheetEditingTest::Paste;
    using SpreadsheetEditingTest::Select;
    using SpreadsheetEditingTest::TypeIntoCurrentCell;
    ListPage* SheetsPage() { return Page(ListKind::lkSheets); }
    void ClickButton(const char* name) {
        auto* button = SheetsPage()->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clicks at the middle of the header section, so the click sorts by that column rather than
    // landing on a section edge.
    void ClickHeader(int col) {
        QHeaderView* header = SheetsPage()->view()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_P(UndoRedoTest, CtrlZTakesTheChangeBackAndCtrlYOrCtrlShiftZMakesItAgain) {
    // S3 is given quantity 0, so deleting empty records has a record to remove besides the empty
    // rows.
    SetRow(ListKind::lkSheets, 1, {"S1", "Glass", "3210", "2250", "4", "0", "0"});
    SetRow(ListKind::lkSheets, 2, {"S2", "Glass", "2000", "1000", "2", "0", "0"});
    SetRow(ListKind::lkSheets, 3, {"S3", "Glass", "2500", "1500", "0", "0", "0"});
    const TextGrid before = List(ListKind::lkSheets).cells;
    GetParam().change(*this, folder_.path());
    const TextGrid after = List(ListKind::lkSheets).cells;
    // Rows are compared from 1, so a change only to row 0 would not count. Each case must change a
    // record or the row count, or the undo checks would prove nothing.
    bool changed = after.RowCount() != before.RowCount();
    for (int row = 1; row < std::min(after.RowCount(), before.RowCount()); ++row) {
        changed = changed || after.Row(row) != before.Row(row);
    }
    ASSERT_TRUE(changed);
    const int shown_rows = 4;
    const auto shown_after = Shown(ListKind::lkSheets, shown_rows);

    GridView* view = SheetsPage()->view();
    // The view needs the focus for the key clicks to reach its shortcuts.
    view->setFocus();
    ASSERT_TRUE(List(ListKind::lkSheets).history.CanUndo());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // After one undo every row, row 0 included, must equal the copy taken before the change.
    for (int row = 0; row < before.RowCount(); ++row) {
        ASSERT_EQ(List(ListKind::lkSheets).cells.Row(row), before.Row(row)) << row;
    }
    EXPECT_EQ(List(ListKind::lkSheets).cells.RowCount(), before.RowCount());
    EXPECT_EQ(Shown(ListKind::lkSheets, shown_rows)[0][0], before.Cell(1, 0));
    // The model follows the undo, still one row short of the list.
    EXPECT_EQ(SheetsPage()->model()->rowCount(), before.RowCount() - 1);

    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(List(ListKind::lkSheets).cells.RowCount(), after.RowCount());
    EXPECT_EQ(Shown(ListKind::lkSheets, shown_rows), shown_after);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // Undoing again and then redoing with Ctrl+Shift+Z checks the second redo key against the
    // state after the change.
    QTest::keyClick(view, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    for (int row = 0; row < after.RowCount(); ++row) {
        ASSERT_EQ(List(ListKind::lkSheets).cells.Row(row), after.Row(row)) << row;
    }
    EXPECT_TRUE(warnings_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, UndoRedoTest,
    ::testing::Values(ChangeCase{"TypedCell",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     t.Focus(ListKind::lkSheets, 1, 4);
                                     t.TypeIntoCurrentCell(ListKind::lkSheets, "12");
                                 }},
                      ChangeCase{"Paste",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     t.Paste(ListKind::lkSheets, 1, 0,
                                             "A\tOak\t100\t100\t1\nB\tOak\t200\t200\t2");
                                 }},
                      ChangeCase{"DeleteKey",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     // Empties list rows 1–2, columns 0–3 with the Delete key.
                                     t.Select(ListKind::lkSheets, 1, 0, 2, 3);
                                     QTest::keyClick(t.SheetsPage()->view(), Qt::Key_Delete);
                                 }},
                      ChangeCase{"DeleteThisRecord",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     t.Focus(ListKind::lkSheets, 1, 0);
                                     t.ClickButton("SheetsDelete");
                                 }},
                      ChangeCase{"DeleteAllRecords",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     t.Focus(ListKind::lkSheets, 1, 0);
                                     t.ClickButton("SheetsDeleteAll");
                                 }},
                      ChangeCase{"DeleteEmpty",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     // Every record without a quantity goes: the empty rows and S3.
                                     t.Focus(ListKind::lkSheets, 1, 0);
                                     t.ClickButton("ButtonDeleteEmpty");
                                 }},
                      ChangeCase{
                          "AppendFromAFile",
                          [](UndoRedoTest& t, std::filesystem::path folder) {
                              // Row 0 of the grid is left empty and row 1 holds the record. Only
                              // the first five columns are set.
                              TextGrid appended(3, sheet_col::kCount);
                              for (int col = 0; col < 5; ++col) {
                                  appended.SetCell(1, col,
                                                   std::vector<std::string>{"S1", "Glass", "3210",
                                                                            "2250", "6"}[col]);
                              }
                              const auto file = folder / "more.sht";
                              // An empty string from the atomic write means the file was written.
                              ASSERT_EQ(WriteFileAtomically(file, SheetsFileText(appended)), "");
                              // Stands in for the file dialog, so the append reads `file` without
                              // asking the user.
                              t.SheetsPage()->choose_file = [file](ListDialog,
                                                                   const ListDialogSetup&) {
                                  return file.string();
                              };
                              t.ClickButton("ButtonAppendSheetsFromFile");
                          }},
                      ChangeCase{"HeaderSort",
                                 [](UndoRedoTest& t, std::filesystem::path) {
                                     // The first sort is descending: S1, S3, S2, then the
                                     // empty rows.
                                     t.ClickHeader(sheet_col::kLength);
                                 }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(SpreadsheetEditingTest, AnAscendingSortShowsTheFirstRecordInsteadOfEmptyRows) {
    for (int row = 1; row <= 5; ++row) {
        // P1…P5 get lengths 100…500, so an ascending sort by length puts them in that order.
        SetRow(ListKind::lkParts, row,
               {"P" + std::to_string(row), "", std::to_string(100 * row), "100", "R", "1"});
    }
    ListPage* page = Page(ListKind::lkParts);
    Focus(ListKind::lkParts, 1, 0);
    QHeaderView* header = page->view()->horizontalHeader();
    // Clicks 5 pixels into the length section, well inside it and clear of the resize edge.
    const QPoint at(header->sectionViewportPosition(part_col::kLength) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at); // descending
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at); // ascending
    const JobList& parts = List(ListKind::lkParts);
    // With the empty rows sorted first, the five records fill the last five rows, starting at
    // LastRow() - 4.
    const int first = parts.cells.LastRow() - 4;
    // The sort is the list's own: every empty row first.
    EXPECT_EQ(parts.cells.Cell(first, 0), "P1");
    EXPECT_EQ(parts.cells.Cell(1, 0), "");
    // The first record is the current cell and lies in view.
    EXPECT_EQ(page->view()->currentIndex().row(), first - 1);
    const QRect shown = page->view()->visualRect(page->model()->index(first - 1, 0));
    // The first record must be scrolled into the viewport, not left below a screen of empty rows.
    EXPECT_TRUE(page->view()->viewport()->rect().intersects(shown));
}

TEST_F(SpreadsheetEditingTest, ColumnsFitTheirHeadersAndContentsUnlessWidthsAreRemembered) {
    // A fresh start: no option file, the default raw panel list holds one long type name.
    TextGrid record(3, sheet_col::kCount);
    record.SetCell(1, sheet_col::kLabel, "S1");
    record.SetCell(1, sheet_col::kType, "Float glass 4 mm clear");
    // Written where the window looks for its default list, so StartUp loads this record.
    ASSERT_EQ(WriteFileAtomically(folder_ / "default.sht", SheetsFileText(record)), "");
    window_.StartUp();
    QTableView* view = Page(ListKind::lkSheets)->view();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    for (int col = 0; col < sheet_col::kCount; ++col) {
        const QString header = Page(ListKind::lkSheets)
                                   ->model()
                                   ->headerData(col, Qt::Horizontal, Qt::DisplayRole)
                                   .toString();
        // Every column is strictly wider than its header text in the header font.
        EXPECT_GT(view->columnWidth(col), metrics.horizontalAdvance(header)) << col;
    }
    EXPECT_GT(view->columnWidth(sheet_col::kType),
              view->fontMetrics().horizontalAdvance("Float glass 4 mm clear"));

    // A width the option file remembers wins; the columns it does not name are fitted.
    std::ofstream(folder_ / "default.opt") << "[OPTION]\nSHEETS_GRID_COL_1=77\n";
    window_.StartUp();
    // The option key's index 1 is the type column here, so the remembered 77 replaces the fitted
    // width.
    EXPECT_EQ(view->columnWidth(sheet_col::kType), 77);
    EXPECT_GT(view->columnWidth(sheet_col::kLength), metrics.horizontalAdvance("Length"));
}

} // namespace
} // namespace kerfline::ui
