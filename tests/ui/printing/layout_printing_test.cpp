#include "app/application.h"
#include "app/job/runner.h"
#include "app/printing/report_geometry.h"
#include "app/printing/title.h"
#include "app/reports/report_page.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "engine/packet.h"
#include "output/cut_lines/merge_line.h"
#include "output/layout_block.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/pdf_test_support.h"
#include "ui/printing/batch_printing.h"
#include "ui/printing/layout_printing.h"
#include "ui/printing/layout_printing_commands.h"
#include "ui/printing/layouts_dialog.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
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

T2DStock Piece(std::string label, int32_t x, int32_t y, int32_t cx, int32_t cy,
               PANEL_SHAPE shape = shRect) {
    T2DStock piece;
    piece.p_lab = std::move(label);
    piece.p_offset = {x, y};
    piece.p_cx = cx;
    piece.p_cy = cy;
    piece.p_shape = shape;
    piece.p_id = 0;
    piece.p_number = 1;
    return piece;
}

// A 1000 x 500 mm sheet (4 mm blade) with a rectangle, a disc, an offcut and a kerf strip.
TPacket SheetLayout(int n) {
    TPacket layout;
    layout.p_cx = 1004000;
    layout.p_cy = 504000;
    layout.p_lab = "Sheet" + std::to_string(n);
    layout.p_number = 1;
    layout.disp_XSize = "1000";
    layout.disp_YSize = "500";
    layout.MatType = "Glass";
    T2DStock door = Piece("Door", 0, 0, 404000, 254000);
    door.disp_XSize = "400";
    door.disp_YSize = "250";
    door.disp_SlotNO = "7";
    door.disp_Comment = "left";
    layout.used_parts.AddPanel(door);
    layout.used_parts.AddPanel(Piece("Lid", 404000, 0, 204000, 204000, shCirc));
    layout.used_parts.AddPanel(Piece("Scrap_1", 0, 254000, 1004000, 250000));
    layout.used_parts.AddPanel(Piece("ZEROOFFCUT_1", 404000, 204000, 204000, 50000));
    T2DStock type = Piece("Door", 0, 0, 0, 0);
    type.p_number = 1;
    layout.numbers.Append(type);
    return layout;
}

// A rolled strip 20 m long and 500 mm wide with a part every 2 m.
TPacket StripLayout(int n) {
    TPacket layout;
    layout.p_cx = 20004000;
    layout.p_cy = 504000;
    layout.p_lab = "Roll" + std::to_string(n);
    layout.p_number = 1;
    for (int32_t x = 0; x < 20000000; x += 2000000) {
        layout.used_parts.AddPanel(Piece("P", x, 0, 1004000, 504000));
    }
    return layout;
}

class LayoutPrintingTest : public ::testing::Test {
protected:
    LayoutPrintingTest() {
        JobOptions& options = ProcessJobOptions();
        options.BLADE_WIDTH = 4000;
        options.WIDTH_EDGE = 10000;
        options.WIDTH_EDGE_TEXT = "10";
        options.LENGTH_EDGE = 5000;
        options.LENGTH_EDGE_TEXT = "5";
        options.MEASURE = "mm";
        SetDecimalSeparator('.');
        printer_.ask_layout_print = [this](const LayoutPrintDialogSetup& setup) {
            dialogs_.push_back(setup);
            return choice_;
        };
        printer_.printer_installed = [] { return false; };
        printer_.choose_pdf_name = [this](const ListDialogSetup& setup) {
            pdf_dialogs_.push_back(setup);
            return pdf_name_.empty() ? std::string() : (folder_ / pdf_name_).string();
        };
        printer_.tell_pdf_written = [this](const std::string& file) { told_.push_back(file); };
    }
    ~LayoutPrintingTest() override {
        ProcessJobOptions() = JobOptions{};
        Captions().Clear();
        ResetPrintTitle();
    }

    void AddLayouts(int count, TPacket (*make)(int) = SheetLayout) {
        for (int i = 0; i < count; ++i) {
            runner_.Optimizer().best_result.AddToResult(make(i));
        }
        ASSERT_EQ(runner_.Result().Count(), count);
    }

    LayoutPrintChoice Choice(int rows, int columns) {
        LayoutPrintChoice choice;
        choice.rows = std::to_string(rows);
        choice.columns = std::to_string(columns);
        choice.nLayoutRowQty = rows;
        choice.nLayoutColumnQty = columns;
        return choice;
    }

    fs::path Pdf() const { return folder_ / pdf_name_; }

    test::ScratchFolder folder_;
    RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    JobEvents events_;
    JobRunner runner_{app_, events_};
    LayoutPrinter printer_{app_, runner_, nullptr};

    std::optional<LayoutPrintChoice> choice_ = Choice(1, 1);
    std::string pdf_name_ = "print.pdf";
    std::vector<LayoutPrintDialogSetup> dialogs_;
    std::vector<ListDialogSetup> pdf_dialogs_;
    std::vector<std::string> told_;
};

struct CellsCase {
    int layouts;
    int rows;
    int columns;
    int pages;
};

class PrintAllPagesTest : public LayoutPrintingTest,
                          public ::testing::WithParamInterface<CellsCase> {};

TEST_P(PrintAllPagesTest, LayoutsFillTheCellsOfAPageBeforeTheNextPageStarts) {
    const CellsCase& c = GetParam();
    AddLayouts(c.layouts);
    choice_ = Choice(c.rows, c.columns);
    printer_.cut_sequence_shown = [] { return true; };
    printer_.PrintAll();
    EXPECT_TRUE(ui_.warnings.empty());
    ASSERT_TRUE(fs::exists(Pdf()));
    EXPECT_EQ(PdfPageCount(Pdf()), c.pages);
    // The per-page choice is kept for the next print.
    EXPECT_EQ(app_.controls.EditLayoutsPrintRow, std::to_string(c.rows));
    EXPECT_EQ(app_.controls.EditLayoutsPrintCol, std::to_string(c.columns));
}

INSTANTIATE_TEST_SUITE_P(Arrangements, PrintAllPagesTest,
                         ::testing::Values(CellsCase{3, 2, 1, 2}, CellsCase{6, 2, 2, 2},
                                           CellsCase{3, 1, 1, 3}, CellsCase{2, 1, 2, 1}),
                         [](const auto& info) {
                             const CellsCase& c = info.param;
                             return std::to_string(c.layouts) + "LayoutsIn" +
                                    std::to_string(c.rows) + "x" + std::to_string(c.columns) +
                                    "CellsGive" + std::to_string(c.pages) + "Pages";
                         });

TEST_F(LayoutPrintingTest, PrintAllOffersTheStoredChoiceAndStoresTheSwitches) {
    AddLayouts(1);
    app_.controls.EditLayoutsPrintRow = "3";
    app_.controls.EditLayoutsPrintCol = "2";
    app_.controls.CheckBoxLayoutsPrintParts = true;
    app_.controls.CheckBoxPrintingComment = false;
    choice_ = Choice(1, 1);
    choice_->parts_in_layout = false;
    choice_->comment = true;
    printer_.PrintAll();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].rows, "3");
    EXPECT_EQ(dialogs_[0].columns, "2");
    EXPECT_TRUE(dialogs_[0].parts_in_layout);
    EXPECT_FALSE(dialogs_[0].comment);
    EXPECT_TRUE(dialogs_[0].edits_enabled);
    EXPECT_FALSE(dialogs_[0].rolling);
    EXPECT_FALSE(app_.controls.CheckBoxPartsInLayout);
    EXPECT_FALSE(app_.controls.CheckBoxLayoutsPrintParts);
    EXPECT_TRUE(app_.controls.CheckBoxPrintingComment);
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
}

TEST_F(LayoutPrintingTest, PrintCurrentPrintsOneLayoutAloneAndKeepsThePerPageChoice) {
    AddLayouts(3);
    runner_.current_layout = 2;
    app_.controls.EditLayoutsPrintRow = "1";
    choice_ = Choice(2, 2);
    choice_->parts_in_layout = true;
    printer_.PrintCurrent();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_FALSE(dialogs_[0].edits_enabled);
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
    EXPECT_TRUE(app_.controls.CheckBoxPartsInLayout);
    EXPECT_EQ(app_.controls.EditLayoutsPrintRow, "1");
    EXPECT_FALSE(app_.controls.CheckBoxLayoutsPrintParts);
}

// The page box of the first page of a PDF file.
std::string MediaBox(const fs::path& file) {
    const std::string bytes = test::ReadText(file);
    const size_t at = bytes.find("/MediaBox");
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(']', at) - at);
}

// A run from the command line prints every layout alone into a file of its own: the same pages
// "Print Current" gives in the window, a rolling strip running on over as many.
TEST_F(LayoutPrintingTest, TheBatchPrinterPrintsALayoutAsPrintCurrentDoes) {
    for (const bool rolling : {false, true}) {
        ProcessJobOptions().cut_mode = rolling ? CUT_MODE::cmRolling : CUT_MODE::cmGuillotine;
        runner_.Optimizer().best_result.RemoveAll();
        AddLayouts(3, rolling ? StripLayout : SheetLayout);
        runner_.current_layout = 1;
        pdf_name_ = rolling ? "window_rolling.pdf" : "window.pdf";
        printer_.PrintCurrent();
        const fs::path batch_file = folder_ / (rolling ? "batch_rolling.pdf" : "batch.pdf");
        BatchPrinter batch;
        EXPECT_EQ(batch.PrintLayout(app_.controls, runner_.Result(), 1, {batch_file.string()}), "");
        EXPECT_EQ(PdfPageCount(batch_file), PdfPageCount(Pdf())) << rolling;
        EXPECT_EQ(PdfPageCount(batch_file), rolling ? PdfPageCount(Pdf()) : 1);
        EXPECT_NE(MediaBox(batch_file), "");
        EXPECT_EQ(MediaBox(batch_file), MediaBox(Pdf()));
    }
    EXPECT_GT(PdfPageCount(folder_ / "batch_rolling.pdf"), 1);
    EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(LayoutPrintingTest, TheBatchPrinterSaysWhyAFileCannotBeWrittenAndLeavesNothing) {
    AddLayouts(1);
    BatchPrinter batch;
    const std::string reason = batch.PrintLayout(app_.controls, runner_.Result(), 0,
                                                 {(folder_ / "gone" / "print_1.pdf").string()});
    EXPECT_NE(reason.find("gone"), std::string::npos) << reason;
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
}

TEST_F(LayoutPrintingTest, WithoutALayoutEveryPrintWarnsAndPrintsNothing) {
    const std::string empty = "layout list is empty, please click optimize button in Toolsbar";
    ReportPage page;
    page.lines = {" ", "report"};
    printer_.PrintAll();
    printer_.PrintCurrent();
    printer_.PrintReport(page);
    EXPECT_EQ(ui_.warnings, (std::vector<std::string>{empty, empty, empty}));
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(pdf_dialogs_.empty());
    EXPECT_FALSE(fs::exists(Pdf()));

    // The current layout must be one of the result.
    AddLayouts(2);
    for (const int current : {2, -1}) {
        runner_.current_layout = current;
        printer_.PrintCurrent();
    }
    EXPECT_EQ(ui_.warnings.size(), 5u);
    EXPECT_TRUE(dialogs_.empty());
}

TEST_F(LayoutPrintingTest, CancelledDialogsPrintNothing) {
    AddLayouts(2);
    choice_.reset();
    printer_.PrintAll();
    EXPECT_EQ(dialogs_.size(), 1u);
    EXPECT_TRUE(pdf_dialogs_.empty());

    choice_ = Choice(1, 1);
    pdf_name_.clear();
    app_.controls.EditLayoutsPrintRow = "4";
    printer_.PrintAll();
    EXPECT_EQ(pdf_dialogs_.size(), 1u);
    EXPECT_TRUE(told_.empty());
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_EQ(app_.controls.EditLayoutsPrintRow, "4");
    EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(LayoutPrintingTest, WithoutAPrinterAPdfFileIsWrittenAndTheUserToldWhere) {
    AddLayouts(1);
    app_.controls.EditPrintTitle = "Front 2/B";
    printer_.PrintAll();
    ASSERT_EQ(pdf_dialogs_.size(), 1u);
    EXPECT_EQ(pdf_dialogs_[0].initial_folder, folder_.path().string());
    EXPECT_EQ(pdf_dialogs_[0].initial_name, "Front 2_B.pdf");
    EXPECT_EQ(PrintTitle(), "Front 2/B");
    EXPECT_EQ(told_, (std::vector<std::string>{Pdf().string()}));
    EXPECT_TRUE(fs::exists(Pdf()));

    // The next print asks again instead of overwriting the same file.
    pdf_name_ = "second.pdf";
    printer_.PrintAll();
    EXPECT_EQ(pdf_dialogs_.size(), 2u);
    EXPECT_TRUE(fs::exists(folder_ / "second.pdf"));
}

TEST_F(LayoutPrintingTest, AFileChosenAsThePrinterIsPrintedToWithoutAsking) {
    AddLayouts(2);
    const fs::path chosen = folder_ / "chosen.pdf";
    printer_.printer().setOutputFormat(QPrinter::PdfFormat);
    printer_.printer().setOutputFileName(QString::fromStdString(chosen.string()));
    printer_.PrintAll();
    EXPECT_TRUE(pdf_dialogs_.empty());
    EXPECT_TRUE(told_.empty());
    EXPECT_EQ(PdfPageCount(chosen), 2);
}

TEST_F(LayoutPrintingTest, AFileThatCannotBeWrittenWarns) {
    AddLayouts(1);
    pdf_name_ = "no_such_folder/print.pdf";
    printer_.PrintAll();
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_NE(ui_.warnings[0].find("no_such_folder"), std::string::npos);
    EXPECT_TRUE(told_.empty());
}

TEST_F(LayoutPrintingTest, EveryRollingStripStartsItsOwnPagesAndRunsOverSeveral) {
    ProcessJobOptions().cut_mode = CUT_MODE::cmRolling;
    AddLayouts(1, StripLayout);
    choice_ = Choice(2, 1);
    printer_.PrintAll();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_TRUE(dialogs_[0].rolling);
    const int one_strip = PdfPageCount(Pdf());
    EXPECT_GT(one_strip, 1);

    runner_.Optimizer().best_result.AddToResult(StripLayout(1));
    pdf_name_ = "two.pdf";
    printer_.PrintAll();
    EXPECT_EQ(PdfPageCount(Pdf()), 2 * one_strip);
}

TEST_F(LayoutPrintingTest, TheReportRunsOnToAsManyPagesAsItsLinesNeed) {
    AddLayouts(1);
    app_.controls.EditPrintTitle = "Report title";
    ReportPage page;
    page.lines.assign(5, "short report line");
    printer_.PrintReport(page);
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
    EXPECT_EQ(PrintTitle(), "Report title");

    page.lines.assign(400, "long report line");
    pdf_name_ = "long.pdf";
    printer_.PrintReport(page);
    // With "Scale Size" the text is page width div 99 high.
    const int h = printer_.printer().width() / 99;
    const int pages =
        PlanReportPrint({printer_.printer().width(), printer_.printer().height()}, h, 400).pages;
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(Pdf()), pages);
}

// The cut lines run in full-sheet coordinates, trims included; printed from the inner corner they
// would stand a trim's width right of the pieces they cut.
TEST(PrintLayoutDrawingTest, TheCutSequenceLiesOnThePiecesOfATrimmedSheet) {
    JobOptions options;
    options.BLADE_WIDTH = 4000;
    options.WIDTH_EDGE = 50000;
    options.LENGTH_EDGE = 20000;
    options.MEASURE = "mm";
    const ScopedJobOptions installed(options);
    TSchemes result;
    result.AddToResult(SheetLayout(0));
    const TPacket& layout = result[0];

    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    int new_pages = 0;
    const PrintSurface surface{{1000, 800}, [&] { ++new_pages; }};
    PrintFonts fonts;
    for (PrintFont& font : fonts) {
        font = {"Sans", 10, {}};
    }
    OutputSettings settings;
    TMergeLine engine;
    const LayoutPrintContext context{result, options, settings, true, fonts, {"d", "t"}, engine};
    {
        QPainter painter(&image);
        PrintLayout(painter, surface, context, 0, 1, 1, {true, false, false, false}, 0);
    }
    EXPECT_EQ(new_pages, 0);

    const int lines =
        static_cast<int>(BuildLayoutBlock({result, engine, settings, {"d", "t"}}, 0).size());
    const PrintedSheet sheet{layout.p_cx,      layout.p_cy,        layout.real_cx(),
                             layout.real_cy(), options.WIDTH_EDGE, options.LENGTH_EDGE};
    const LayoutPrintFrame frame = LayoutFrame({1000, 800}, 1, 1, 0, 10, lines, sheet, false);
    ASSERT_GT(frame.rate, 0.0);
    const auto px = [&](double units) {
        return static_cast<int>(RoundHalfEven(units * frame.rate));
    };
    // Below the disc, across the right edge of the door (404 mm stored, cut half a blade inside).
    const int y = frame.inner.top + px(230000);
    const int cut = frame.outer.left + px(options.WIDTH_EDGE + 402000);
    const auto dark = [&](int x) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(cut - 1) || dark(cut) || dark(cut + 1)) << "no cut line at x " << cut;
    const int shifted = cut + px(options.WIDTH_EDGE);
    for (int x = cut + 4; x <= shifted + 4; ++x) {
        EXPECT_FALSE(dark(x)) << "a line at x " << x << ", the cut is at " << cut;
    }
}

class PrintLayoutsDialogTest : public ::testing::Test {
protected:
    ~PrintLayoutsDialogTest() override { Captions().Clear(); }
    std::vector<std::string> warnings_;
    std::function<void(const std::string&)> warn_ = [this](const std::string& text) {
        warnings_.push_back(text);
    };
};

TEST_F(PrintLayoutsDialogTest, OkWithInvalidCountsWarnsAndStaysOpen) {
    PrintLayoutsDialog dialog(LayoutPrintDialogSetup{}, warn_);
    dialog.show();
    dialog.rowsEdit()->setText("0");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "['0' is not above 0]invalid data");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.bLayoutSetupOK);

    dialog.rowsEdit()->setText("2");
    dialog.columnsEdit()->setText("3");
    dialog.partsBox()->setChecked(true);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.bLayoutSetupOK);
    const LayoutPrintChoice choice = dialog.Choice();
    EXPECT_EQ(choice.nLayoutRowQty, 2);
    EXPECT_EQ(choice.nLayoutColumnQty, 3);
    EXPECT_EQ(choice.rows, "2");
    EXPECT_TRUE(choice.parts_in_layout);
    EXPECT_TRUE(choice.comment);
}

TEST_F(PrintLayoutsDialogTest, RollingHidesTheColumnsAndPrintCurrentDisablesTheEdits) {
    LayoutPrintDialogSetup setup;
    setup.columns = "4";
    setup.rolling = true;
    PrintLayoutsDialog rolling(setup, warn_);
    rolling.show();
    EXPECT_FALSE(rolling.columnsEdit()->isVisible());
    EXPECT_EQ(rolling.columnsEdit()->text(), "1");
    EXPECT_TRUE(rolling.rowsEdit()->isEnabled());

    // Edits that play no part cannot hold the print up, whatever they hold.
    setup = {};
    setup.rows = "x";
    setup.edits_enabled = false;
    PrintLayoutsDialog current(setup, warn_);
    current.show();
    EXPECT_FALSE(current.rowsEdit()->isEnabled());
    EXPECT_FALSE(current.columnsEdit()->isEnabled());
    QTest::mouseClick(current.okButton(), Qt::LeftButton);
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(current.bLayoutSetupOK);
}

TEST_F(PrintLayoutsDialogTest, TextsComeFromTheCaptionSet) {
    Captions().Set("Print All Button", "Alles drucken");
    Captions().Set("Comment Caption", "Notiz");
    PrintLayoutsDialog dialog(LayoutPrintDialogSetup{}, warn_);
    EXPECT_EQ(dialog.windowTitle(), "Alles drucken");
    EXPECT_EQ(dialog.commentBox()->text(), "Notiz");
    EXPECT_EQ(dialog.commentBox()->objectName(), "CheckBoxPrintComment");
    EXPECT_EQ(dialog.partsBox()->text(), "Parts in Layout");
    EXPECT_EQ(dialog.okButton()->text(), "confirm");
    EXPECT_EQ(dialog.cancelButton()->text(), "cancel");
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.bLayoutSetupOK);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace kerfline::ui
