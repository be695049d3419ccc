/*
 * Drives a LabelWindow through its named child widgets, then checks what reaches the PDF printer,
 * the scheme file and the recording UI's warnings. The fixture builds Application, JobRunner,
 * LayoutPrinter and the window over one scratch folder. The printer's hooks report no installed
 * printer and answer each PDF file dialog with a name in that folder, so each print lands in a PDF
 * whose pages can be counted. OpenWith has to run before a test reads the window, because it
 * writes the scheme file the window loads. The last test calls PrintLabelFromTo directly on a
 * LabelForm to check where labels fall on a page.
 */
#include "app/application.h"
#include "app/job/runner.h"
#include "app/labels/label_form.h"
#include "app/printing/title.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "files/settings/label_scheme_file.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/pdf_test_support.h"
#include "ui/labels/label_painting.h"
#include "ui/labels/label_window.h"
#include "ui/printing/layout_printing_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

namespace fs = std::filesystem;

using test::PdfPageCount;

using RecordingUi = kerfline::test::WarningTextsUi;

// Builds `count` label rows named P1, P2, ... with notes "note 1", "note 2", ...; every other
// field is the same in each row, so the sorting and distinct tests can tell rows apart only by
// name and note. A count of zero or less gives an empty list.
std::vector<LabelRow> Labels(int count) {
    std::vector<LabelRow> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({"P" + std::to_string(i), "Glass", "800 X 400", "note " + std::to_string(i),
                        "", "d", "t", "Kitchen"});
    }
    return rows;
}

// A label window over the program folder of the test, printing into PDF files there.
class LabelWindowTest : public ::testing::Test {
protected:
    // The printer hooks stand in for the dialogs. No printer is reported, so printing goes to a
    // PDF. The file dialog counts its calls in pdf_dialogs_ and returns pdf_name_ inside the
    // scratch folder, or an empty name when pdf_name_ is empty. The written-PDF notice does
    // nothing.
    LabelWindowTest() {
        printer_.printer_installed = [] { return false; };
        printer_.choose_pdf_name = [this](const ListDialogSetup&) {
            ++pdf_dialogs_;
            return pdf_name_.empty() ? std::string() : (folder_ / pdf_name_).string();
        };
        printer_.tell_pdf_written = [](const std::string&) {};
    }
    // Clears the captions and the print title a test may have set, so the next test starts without
    // them.
    ~LabelWindowTest() override {
        Captions().Clear();
        ResetPrintTitle();
    }

    // Stores `scheme` as scheme `item` + 1 and opens the window on it.
    void OpenWith(const LabelScheme& scheme, int labels, int item = 0) {
        // The file numbers schemes from 1 while the picker counts from 0, hence item + 1; an empty
        // string back from SaveLabelScheme is the success the assert requires before the window
        // reads the file.
        ASSERT_EQ(SaveLabelScheme(folder_ / "default.opt", scheme, item + 1), "");
        window_.Open(Labels(labels), item);
    }

    // A scheme with only the column and row counts set and "name" in the first body cell, so each
    // printed label carries some text.
    LabelScheme Sheet(const std::string& columns, const std::string& rows) {
        LabelScheme scheme;
        scheme.EditLabelColNumber = columns;
        scheme.EditLabelRowNumber = rows;
        scheme.cells[0][0] = "name";
        return scheme;
    }

    // Looks a widget up by object name; a missing one records a test failure that names it.
    template <typename Widget> Widget* Child(const char* name) {
        auto* widget = window_.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void Click(const char* button) { Child<QPushButton>(button)->click(); }

    // Path of the PDF that the file dialog hook hands out; it is only written when printing gets
    // past validation.
    fs::path Pdf() const { return folder_ / pdf_name_; }

    test::ScratchFolder folder_;
    RecordingUi ui_;
    // Members are built in declaration order, and app_, runner_, printer_ and window_ each take
    // members declared above them, so these fields must stay in this order.
    Application app_{ui_, folder_.path()};
    JobEvents events_;
    JobRunner runner_{app_, events_};
    LayoutPrinter printer_{app_, runner_, nullptr};
    LabelSortState sort_;
    LabelWindow window_{app_, printer_, sort_};
    // Set to empty to make the file dialog return no name.
    std::string pdf_name_ = "labels.pdf";
    int pdf_dialogs_ = 0;
};

// One sheet arrangement: the column and row counts and the start position as edit texts, how many
// labels to print and the expected PDF page count; `name` becomes the instantiated test's name.
struct SheetCase {
    const char* name;
    const char* columns;
    const char* rows;
    const char* from_row;
    const char* from_col;
    int labels;
    int pages;
};

class LabelSheetPagesTest : public LabelWindowTest,
                            public ::testing::WithParamInterface<SheetCase> {};

TEST_P(LabelSheetPagesTest, PrintAllFillsTheSheetsFromTheStartPosition) {
    const SheetCase& c = GetParam();
    OpenWith(Sheet(c.columns, c.rows), c.labels);
    // Each edit gets setText and then an explicit textEdited, because setText alone does not emit
    // textEdited, and the window reads the edits through that signal.
    Child<QLineEdit>("EditPrintLabelFromRow")->setText(c.from_row);
    Child<QLineEdit>("EditPrintLabelFromRow")->textEdited(c.from_row);
    Child<QLineEdit>("EditPrintLabelFromCol")->setText(c.from_col);
    Child<QLineEdit>("EditPrintLabelFromCol")->textEdited(c.from_col);
    // Print All prints every label from the start position, so the page count is the number of
    // sheets used.
    Click("ButtonLabelPrintAll");
    EXPECT_TRUE(ui_.warnings.empty());
    ASSERT_TRUE(fs::exists(Pdf()));
    EXPECT_EQ(PdfPageCount(Pdf()), c.pages);
}

// Worked counts: a 3 x 10 sheet holds 30, so 30 labels make one page and 31 make two. Starting at
// row 2, column 3 skips the 3 cells of row 1 and 2 of row 2, so 25 fit and 26 spill over. On a 2 x
// 2 sheet started at its last cell, 6 labels go 1, 4 and 1 over three pages.
INSTANTIATE_TEST_SUITE_P(
    Arrangements, LabelSheetPagesTest,
    ::testing::Values(SheetCase{"OneLabelAPage", "1", "1", "1", "1", 5, 5},
                      SheetCase{"ThreeByTenFull", "3", "10", "1", "1", 30, 1},
                      SheetCase{"ThreeByTenOneOver", "3", "10", "1", "1", 31, 2},
                      // Row 2, column 3 leaves 25 cells on the first sheet.
                      SheetCase{"StartRow2Col3Fits", "3", "10", "2", "3", 25, 1},
                      SheetCase{"StartRow2Col3Runs", "3", "10", "2", "3", 26, 2},
                      SheetCase{"TwoByTwoFromTheLastCell", "2", "2", "2", "2", 6, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelWindowTest, PrintSelectedPrintsTheSelectedRowsAlone) {
    OpenWith(Sheet("1", "1"), 8);
    QTableWidget* data = window_.dataGrid();
    data->clearSelection();
    // The range is rows 2 to 5 of the data grid, four labels; at one label a sheet they make four
    // pages.
    data->setRangeSelected(QTableWidgetSelectionRange(2, 0, 5, 4), true);
    Click("ButtonLabelPrintSelected");
    EXPECT_EQ(PdfPageCount(Pdf()), 4);
}

TEST_F(LabelWindowTest, BadSettingsAreWarnedAboutWithTheEditFocusedAndNothingIsPrinted) {
    // Shown and made active first, because the focus checks below only hold in an active window.
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    OpenWith(Sheet("3", "10"), 4);
    // Row 11 is past a 10-row sheet and column 0 is before the first column; a negative gap and a
    // non-number count are refused too. Only the non-number case quotes its text in the warning.
    struct Case {
        const char* edit;
        const char* text;
        const char* warning;
    } cases[] = {
        {"EditLabelColNumber", "x3", "['x3' is not a valid integer value]invalid data"},
        {"EditLabelHorizontalGap", "-1", "[]invalid data"},
        {"EditPrintLabelFromRow", "11", "[]invalid data"},
        {"EditPrintLabelFromCol", "0", "[]invalid data"},
    };
    // Each case reopens the window so earlier bad text is gone, clears the warnings and sets the
    // start to row 1, column 1, leaving the case's own value as the only bad one.
    for (const Case& c : cases) {
        window_.Open(Labels(4), 0);
        ui_.warnings.clear();
        for (const char* start : {"EditPrintLabelFromRow", "EditPrintLabelFromCol"}) {
            Child<QLineEdit>(start)->setText("1");
            Child<QLineEdit>(start)->textEdited("1");
        }
        auto* edit = Child<QLineEdit>(c.edit);
        edit->setText(c.text);
        edit->textEdited(c.text);
        Click("ButtonLabelPrintAll");
        EXPECT_EQ(ui_.warnings, std::vector<std::string>{c.warning}) << c.edit;
        // The refused edit takes the focus with its whole text selected, ready to be retyped.
        EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == edit) << c.edit;
        EXPECT_EQ(edit->selectedText().toStdString(), c.text) << c.edit;
    }
    // No case got as far as the PDF file dialog, so no file was written.
    EXPECT_EQ(pdf_dialogs_, 0);
    EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(LabelWindowTest, EmptyEditsAreFilledInWhenPrinting) {
    OpenWith(Sheet("", ""), 31);
    EXPECT_EQ(Child<QLineEdit>("EditLabelColNumber")->text(), "");
    // Empty column and row counts stay empty when the window opens and only get 3 and 10 when
    // printing starts; 31 labels on 3 x 10 sheets then fill 2 pages.
    Click("ButtonLabelPrintAll");
    EXPECT_EQ(Child<QLineEdit>("EditLabelColNumber")->text(), "3");
    EXPECT_EQ(Child<QLineEdit>("EditLabelRowNumber")->text(), "10");
    EXPECT_EQ(PdfPageCount(Pdf()), 2);
}

TEST_F(LabelWindowTest, TheSchemePickerLoadsAndSaveStoresTheDesign) {
    // A design with a top title, two body rows and a second-row cell, stored as scheme 5 (picker
    // index 4), so the test can check that opening loads each part of it.
    LabelScheme door = Sheet("2", "7");
    door.CheckBoxTopTitle = true;
    door.EditTopTitleCaption = "Job:";
    door.ComboBoxTopTitleData = lfPrintTitle;
    door.ScrollBarLabelRowCount = 2;
    door.cells[1][0] = "length X width";
    OpenWith(door, 3, 4);
    EXPECT_EQ(window_.schemePicker()->currentIndex(), 4);
    EXPECT_EQ(window_.schemePicker()->itemText(4), "label scheme 5");
    EXPECT_EQ(Child<QLineEdit>("EditLabelColNumber")->text(), "2");
    EXPECT_TRUE(Child<QCheckBox>("CheckBoxTopTitle")->isChecked());
    EXPECT_EQ(Child<QComboBox>("ComboBoxTopTitleData")->currentText(), "Print on title");
    EXPECT_EQ(window_.formatGrid()->rowCount(), 2);
    EXPECT_EQ(window_.formatGrid()->item(1, 0)->text(), "length X width");

    // Another scheme replaces the design; what was changed and not saved is gone.
    Child<QLineEdit>("EditLabelColNumber")->setText("5");
    Child<QLineEdit>("EditLabelColNumber")->textEdited("5");
    // Switching schemes reloads from the file, so the unsaved 5 is dropped and scheme 5 comes back
    // with its stored 2.
    window_.schemePicker()->setCurrentIndex(0);
    EXPECT_EQ(Child<QLineEdit>("EditLabelColNumber")->text(), "1");
    window_.schemePicker()->setCurrentIndex(4);
    EXPECT_EQ(Child<QLineEdit>("EditLabelColNumber")->text(), "2");

    // Changes made in the window reach the file with "Save".
    Child<QLineEdit>("EditLabelColNumber")->setText("4");
    Child<QLineEdit>("EditLabelColNumber")->textEdited("4");
    Child<QCheckBox>("CheckBoxLeftTitle")->setChecked(true);
    window_.formatGrid()->item(0, 0)->setText("note");
    // Save writes the window's design to the picked scheme, number 5 in the file; the second-row
    // cell not touched here is written back unchanged.
    Click("ButtonSaveLabelScheme");
    const LabelScheme saved = LoadLabelScheme(folder_ / "default.opt", 5);
    EXPECT_EQ(saved.EditLabelColNumber, "4");
    EXPECT_TRUE(saved.CheckBoxLeftTitle);
    EXPECT_EQ(saved.cells[0][0], "note");
    EXPECT_EQ(saved.cells[1][0], "length X width");
    EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(LabelWindowTest, TheBodyScrollBarsShareTheGridOutEqually) {
    // With one body row and column the row bar runs 1 to 5 and the column bar up to 4; moving the
    // bars resizes the format grid and stores the row count in the scheme.
    OpenWith(Sheet("1", "1"), 1);
    QScrollBar* rows = Child<QScrollBar>("ScrollBarLabelRowCount");
    QScrollBar* cols = Child<QScrollBar>("ScrollBarLabelColCount");
    EXPECT_EQ(rows->minimum(), 1);
    EXPECT_EQ(rows->maximum(), 5);
    EXPECT_EQ(cols->maximum(), 4);
    rows->setValue(3);
    cols->setValue(4);
    QTableWidget* grid = window_.formatGrid();
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(window_.form().scheme.ScrollBarLabelRowCount, 3);
    // All four columns get the same width, which EqualBodyExtent works out from the grid's full
    // width (viewport plus row header), the header's width and the column count.
    const int width = window_.form().scheme.column_widths[0];
    EXPECT_EQ(width, EqualBodyExtent(grid->viewport()->width() + grid->verticalHeader()->width(),
                                     grid->verticalHeader()->width(), 4));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(window_.form().scheme.column_widths[static_cast<size_t>(c)], width);
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(c), width);
    }
    // What the first cell held is kept; the new cells start empty.
    EXPECT_EQ(grid->item(0, 0)->text(), "name");
    EXPECT_EQ(grid->item(2, 3)->text(), "");
    // Dragging a header section writes its new width straight back into the scheme.
    grid->horizontalHeader()->resizeSection(1, 3 * width);
    EXPECT_EQ(window_.form().scheme.column_widths[1], 3 * width);
}

TEST_F(LabelWindowTest, ABodyCellIsEditedInAPickerOfTheFieldNames) {
    // The cell editor only opens with the grid focused, so the window must be active.
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    LabelScheme scheme = Sheet("1", "1");
    scheme.cells[0][0] = "  note ";
    OpenWith(scheme, 1);
    QTableWidget* grid = window_.formatGrid();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // Letting pending events run gives the editor, a combo box inside the grid, time to appear
    // once the cell is current.
    QApplication::processEvents();
    auto* picker = grid->findChild<QComboBox*>();
    ASSERT_NE(picker, nullptr);
    // The picker lists all kLabelFieldCount field names and starts on the cell's text with its
    // spaces trimmed.
    ASSERT_EQ(picker->count(), kLabelFieldCount);
    EXPECT_EQ(picker->itemText(2), "length X width");
    EXPECT_EQ(picker->currentText(), "note"); // the cell's text, trimmed
    // Text that is not among the field names is taken too; Return commits it to both the cell and
    // the scheme.
    picker->setCurrentText("Hall 3");
    QTest::keyClick(picker, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->item(0, 0)->text(), "Hall 3");
    EXPECT_EQ(window_.form().scheme.cells[0][0], "Hall 3");
}

TEST_F(LabelWindowTest, HeaderPressesSortTheListAndDistinctCondensesIt) {
    // A fourth row copies P1 with only its date changed, so two rows tie on the note and Distinct
    // has a near-copy to remove.
    std::vector<LabelRow> rows = Labels(3);
    rows.push_back(rows[0]);
    rows.back()[lfDate] = "another day";
    ASSERT_EQ(SaveLabelScheme(folder_ / "default.opt", Sheet("1", "1"), 1), "");
    window_.Open(rows, 0);
    QTableWidget* data = window_.dataGrid();
    ASSERT_EQ(data->rowCount(), 4);
    EXPECT_EQ(data->horizontalHeaderItem(0)->text(), "name");
    EXPECT_EQ(data->horizontalHeaderItem(4)->text(), "Layouts");
    // Emitting sectionClicked stands in for a header press. The first press sorts by note
    // ascending (note 1, note 1, note 2, note 3) and the second reverses it.
    data->horizontalHeader()->sectionClicked(lfNote);
    EXPECT_EQ(data->item(0, lfNote)->text(), "note 1");
    EXPECT_EQ(data->item(3, lfNote)->text(), "note 3");
    data->horizontalHeader()->sectionClicked(lfNote);
    EXPECT_EQ(data->item(0, lfNote)->text(), "note 3");

    // Distinct leaves three rows, keeps the descending order with P3 first, and moves the current
    // cell to the top left wherever it was.
    data->setCurrentCell(2, 3);
    Click("ButtonDistinct");
    ASSERT_EQ(data->rowCount(), 3);
    EXPECT_EQ(data->item(0, lfName)->text(), "P3");
    EXPECT_EQ(data->currentRow(), 0);
    EXPECT_EQ(data->currentColumn(), 0);
}

TEST_F(LabelWindowTest, ThePreviewDrawsTheSelectedLabelAtScreenSize) {
    // Shown so that the preview has a real size and can be grabbed.
    window_.show();
    LabelScheme scheme = Sheet("3", "10");
    scheme.CheckBoxTopTitle = true;
    scheme.ComboBoxTopTitleData = lfNote;
    OpenWith(scheme, 2);
    ASSERT_TRUE(window_.PreviewShown());
    QPrinter& printer = printer_.printer();
    LabelScheme copy = window_.form().scheme;
    // The expected label size is read with the same printer geometry; the preview is that size
    // times the screen's logical dpi, rounded, plus one pixel each way.
    const LabelSheet sheet =
        ReadPrintLabelOption(copy, {printer.width(), printer.height()}, printer.resolution()).sheet;
    const double ppi = window_.preview()->logicalDpiX();
    EXPECT_EQ(window_.preview()->width(), std::lround(ppi * sheet.label_length) + 1);
    EXPECT_EQ(window_.preview()->height(), std::lround(ppi * sheet.label_width) + 1);
    // Counts pixels darker than mid-grey in a grab of the preview, so any drawn text or border
    // makes it non-zero.
    const auto dark_pixels = [this] {
        const QImage image = window_.preview()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    const int with_texts = dark_pixels();
    EXPECT_GT(with_texts, 0);
    // A setting that cannot be printed shows no label.
    auto* columns = Child<QLineEdit>("EditLabelColNumber");
    // Zero columns cannot be printed, so the preview hides and nothing is drawn.
    columns->setText("0");
    columns->textEdited("0");
    EXPECT_FALSE(window_.PreviewShown());
    EXPECT_EQ(dark_pixels(), 0);
    // Typing does not fill in an edit under the cursor.
    columns->setText("");
    columns->textEdited("");
    EXPECT_EQ(columns->text(), "");
    EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(LabelWindowTest, FontAndPrinterSetup) {
    OpenWith(Sheet("1", "1"), 1);
    // The font dialog hook checks the font it is offered, the label font at 8 points, and returns
    // a bold 24-point font, which the window stores in the application's controls.
    window_.choose_font = [](const QFont& current) -> std::optional<QFont> {
        EXPECT_EQ(current.family().toStdString(), "MS Mincho");
        EXPECT_EQ(current.pointSize(), 8);
        QFont chosen("DejaVu Sans Mono");
        chosen.setPointSize(24);
        chosen.setBold(true);
        return chosen;
    };
    Click("ButtonLabelFontSetup");
    EXPECT_EQ(app_.controls.LabelFontSize, 24);
    EXPECT_EQ(app_.controls.LabelFontName, "DejaVu Sans Mono");
    EXPECT_TRUE(app_.controls.LabelFontStyles.bold);

    // The orientation chosen in the printer set-up is kept with the scheme.
    printer_.printer_setup_dialog = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    Click("ButtonLabelPrinterSetup");
    EXPECT_FALSE(window_.form().scheme.PrinterSetupDialog1_ORI);
    Click("ButtonSaveLabelScheme");
    EXPECT_FALSE(LoadLabelScheme(folder_ / "default.opt", 1).PrinterSetupDialog1_ORI);
    // Loading a portrait scheme turns the printer back.
    window_.schemePicker()->setCurrentIndex(3);
    EXPECT_EQ(printer_.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(LabelWindowTest, TheWindowTextsComeFromTheCaptions) {
    // Captions must be set before Open, which reads them into the window texts. The picker builds
    // each item from the sLabelScheme caption plus its number, so index 8 reads "Schema 9". The
    // measure list has no caption set here and keeps "mm".
    Captions().Set("sPrintLabel", "Etiketten");
    Captions().Set("sLabelScheme", "Schema");
    Captions().Set("sPrintLabelPrintAll", "alle drucken");
    Captions().Set("Save File Button", "Sichern");
    Captions().Set("Print Font Setup Button", "Schrift");
    window_.Open(Labels(1), 0);
    EXPECT_EQ(window_.windowTitle(), "Etiketten");
    EXPECT_EQ(window_.schemePicker()->itemText(8), "Schema 9");
    EXPECT_EQ(Child<QPushButton>("ButtonLabelPrintAll")->text(), "alle drucken");
    EXPECT_EQ(Child<QPushButton>("ButtonSaveLabelScheme")->text(), "Sichern");
    EXPECT_EQ(Child<QPushButton>("ButtonLabelFontSetup")->text(), "Schrift");
    EXPECT_EQ(Child<QComboBox>("ComboBoxMeasure")->itemText(1), "mm");
}

// The labels of a page go where the plan puts them, in the label font.
TEST(PrintLabelFromToTest, LabelsAreDrawnInTheirCellsInTheScaledLabelFont) {
    // No scheme file is saved for this form; the sheet is set by hand: 2 x 2 labels of 2 by 1
    // units, a 0.5 gap between columns and 0.25 margins.
    test::ScratchFolder folder;
    LabelSortState sort;
    LabelForm form(folder / "default.opt", sort);
    form.Open(Labels(3), 0);
    form.scheme.cells[0][0] = "name";
    LabelSheet sheet;
    sheet.columns = 2;
    sheet.rows = 2;
    sheet.label_length = 2;
    sheet.label_width = 1;
    sheet.horizontal_gap = 0.5;
    sheet.length_margin = 0.25;
    sheet.width_margin = 0.25;
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    int new_pages = 0;
    // The surface is the whole 600 x 300 image, and its callback counts each new page begun.
    const PrintSurface surface{{600, 300}, [&] { ++new_pages; }};
    SettingsControls controls;
    const PrintFont font = LabelPrintFont(controls, 600);
    EXPECT_EQ(font.height, 8); // 600 div 99 is below the least height
    int pages = 0;
    {
        QPainter painter(&image);
        // At a scale of 100, column 1 starts at 0.25 x 100 = 25 and column 2 at (0.25 + 2 + 0.5) x
        // 100 = 275. Starting at row 2, column 2 of a four-cell sheet, labels 1 to 3 need two
        // pages, so the new-page callback runs once.
        pages = PrintLabelFromTo(painter, surface, 100, form, sheet, {2, 2}, 1, 3, font);
        // The painter is left holding the label font, 8 pixels high and fixed pitch.
        EXPECT_EQ(painter.font().pixelSize(), 8);
        EXPECT_TRUE(painter.font().fixedPitch());
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(new_pages, 1);
    // Both pages went onto the one image: the first label in the last cell of the first page, the
    // other two across the top of the second; left borders at x 25 and 275.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(275, 140));
    EXPECT_TRUE(dark(25, 60));
    EXPECT_TRUE(dark(275, 60));
    EXPECT_FALSE(dark(25, 140)); // the cell before the start position stays empty
}

} // namespace
} // namespace kerfline::ui
