#include "app/application.h"
#include "app/job/runner.h"
#include "app/printing/title.h"
#include "app/racks/summary.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/pdf_test_support.h"
#include "ui/lists/list_page.h"
#include "ui/printing/layout_printing_commands.h"
#include "ui/racks/summary_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

namespace fs = std::filesystem;

using test::PdfPageCount;

using SilentUi = kerfline::test::WarningTextsUi;

std::vector<std::string> TableRow(QTableWidget& table, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < table.columnCount(); ++col) {
        const QTableWidgetItem* item = table.item(row, col);
        cells.push_back(item == nullptr ? std::string() : item->text().toStdString());
    }
    return cells;
}

std::vector<std::string> HeaderRow(QTableWidget& table) {
    std::vector<std::string> cells;
    for (int col = 0; col < table.columnCount(); ++col) {
        cells.push_back(table.horizontalHeaderItem(col)->text().toStdString());
    }
    return cells;
}

class RackSummaryUiTest : public ::testing::Test {
protected:
    RackSummaryUiTest() {
        sources_.material_types = [] { return std::vector<std::string>{}; };
        sources_.edge_types = [] { return std::vector<std::string>{}; };
        sources_.add_material_type = [](const std::string&) {};
        printer_.printer_installed = [] { return false; };
        printer_.choose_pdf_name = [this](const ListDialogSetup&) {
            return (folder_ / pdf_name_).string();
        };
        printer_.tell_pdf_written = [](const std::string&) {};
    }
    ~RackSummaryUiTest() override {
        ProcessJobOptions() = JobOptions{};
        Captions().Clear();
        ResetPrintTitle();
    }

    JobList& Rack(ListKind kind) { return app_.lists.List(kind); }

    void SetRow(ListKind kind, int row, std::initializer_list<std::string> cells) {
        int col = 0;
        for (const std::string& cell : cells) {
            Rack(kind).cells.SetCell(row, col++, cell);
        }
    }

    // A rack of `count` slots, each holding the same item.
    void FillRack(ListKind kind, int count) {
        JobList& rack = Rack(kind);
        rack.cells.SetRowCount(count + 1);
        for (int slot = 1; slot <= count; ++slot) {
            SetRow(kind, slot,
                   {std::to_string(slot), "L" + std::to_string(slot), "Oak", "600", "400", "5"});
        }
    }

    std::unique_ptr<ListPage> Page(ListKind kind) {
        return std::make_unique<ListPage>(app_, kind, sources_);
    }

    fs::path Pdf() const { return folder_ / pdf_name_; }

    test::ScratchFolder folder_;
    SilentUi ui_;
    Application app_{ui_, folder_.path()};
    JobEvents events_;
    JobRunner runner_{app_, events_};
    LayoutPrinter printer_{app_, runner_, nullptr};
    PickerSources sources_;
    std::string pdf_name_ = "rack.pdf";
};

TEST_F(RackSummaryUiTest, ReportShowsTheGroupedOffcutsWithFreshTotalsAndPrintsThem) {
    SetRow(ListKind::lkOffcutRack, 1, {"1", "A", "Oak", "600", "400", "5", "", "x"});
    SetRow(ListKind::lkOffcutRack, 2, {"2", "B", "Oak", "600", "400", "5", "", ""});
    SetRow(ListKind::lkOffcutRack, 3, {"3", "C", "Pine", "600", "400", "7", "", ""});
    SetRow(ListKind::lkOffcutRack, 4, {"4", "D", "Oak", "600", "400", "5", "", ""});
    auto page = Page(ListKind::lkOffcutRack);
    std::vector<const JobList*> printed;
    page->print_rack_summary = [&](const JobList& rack) { printed.push_back(&rack); };
    int shown = 0;
    page->show_rack_summary = [&](const RackSummary& summary, const std::function<void()>& print) {
        ++shown;
        RackSummaryDialog dialog(summary, print);
        EXPECT_EQ(dialog.windowTitle(), "summary");
        QTableWidget& table = *dialog.table();
        EXPECT_EQ(HeaderRow(table), (std::vector<std::string>{"Name", "Panels Type", "Length",
                                                              "Width", "Qty.", "Price", "note"}));
        ASSERT_EQ(table.rowCount(), 2);
        EXPECT_EQ(TableRow(table, 0),
                  (std::vector<std::string>{"A", "Oak", "600", "400", "3", "5", "x"}));
        EXPECT_EQ(TableRow(table, 1),
                  (std::vector<std::string>{"C", "Pine", "600", "400", "1", "7", ""}));
        // The totals were recomputed before the window opened: four slots.
        EXPECT_NE(dialog.totals()->text().toStdString().find("Qty. :    4"), std::string::npos);
        dialog.printButton()->click();
    };
    page->findChild<QPushButton*>("ButtonReportOffcutsRack")->click();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], &Rack(ListKind::lkOffcutRack));
    EXPECT_EQ(page->totalEdit(1)->text(), "4");
}

TEST_F(RackSummaryUiTest, PartRackReportGroupsByLabelAndPrintGivesTheWholeRack) {
    SetRow(ListKind::lkPartRack, 1, {"1", "P1", "Glass", "100", "50", "", ""});
    SetRow(ListKind::lkPartRack, 2, {"2", "P1", "Glass", "300", "20", "", ""});
    SetRow(ListKind::lkPartRack, 3, {"3", "P2", "Glass", "70", "70", "", ""});
    SetRow(ListKind::lkPartRack, 4, {"4", "P1", "Board", "10", "10", "", ""});
    auto page = Page(ListKind::lkPartRack);
    std::vector<std::vector<std::string>> rows;
    page->show_rack_summary = [&](const RackSummary& summary, const std::function<void()>&) {
        RackSummaryDialog dialog(summary, {});
        for (int row = 0; row < dialog.table()->rowCount(); ++row) {
            rows.push_back(TableRow(*dialog.table(), row));
        }
        // "Print" without a printer set does nothing.
        dialog.printButton()->click();
    };
    page->findChild<QPushButton*>("ButtonReportOffcutsRack")->click();
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"P1", "Glass", "100", "50", "3", ""},
                                                           {"P2", "Glass", "70", "70", "1", ""}}));

    std::vector<const JobList*> printed;
    page->print_rack = [&](const JobList& rack) { printed.push_back(&rack); };
    page->findChild<QPushButton*>("ButtonPrintOffcutRack")->click();
    EXPECT_EQ(printed, (std::vector<const JobList*>{&Rack(ListKind::lkPartRack)}));
}

TEST_F(RackSummaryUiTest, ABadCellStopsTheReportWithAWarning) {
    SetRow(ListKind::lkOffcutRack, 1, {"1", "A", "Oak", "six", "400", "5", "", ""});
    auto page = Page(ListKind::lkOffcutRack);
    int shown = 0;
    page->show_rack_summary = [&](const RackSummary&, const std::function<void()>&) { ++shown; };
    page->findChild<QPushButton*>("ButtonReportOffcutsRack")->click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ui_.warnings.size(), 1u);
}

TEST_F(RackSummaryUiTest, TheRackButtonsAreOnBothRacksAndNowhereElse) {
    for (ListKind kind : {ListKind::lkSheets, ListKind::lkOffcutRack, ListKind::lkParts,
                          ListKind::lkProfiles, ListKind::lkPartRack}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool rack = kind == ListKind::lkOffcutRack || kind == ListKind::lkPartRack;
        auto page = Page(kind);
        auto* report = page->findChild<QPushButton*>("ButtonReportOffcutsRack");
        auto* print = page->findChild<QPushButton*>("ButtonPrintOffcutRack");
        EXPECT_EQ(report != nullptr, rack);
        EXPECT_EQ(print != nullptr, rack);
        if (rack && report != nullptr && print != nullptr) {
            EXPECT_EQ(report->text(), "Report");
            EXPECT_EQ(report->toolTip(), "Summary");
            EXPECT_EQ(print->text(), "Print");
        }
    }
}

TEST_F(RackSummaryUiTest, ALongRackPrintRunsOnToTheNextPages) {
    // With "Scale Size" the text is page width div 99 high.
    const int h = printer_.printer().width() / 99;
    const PrintPageSize size{printer_.printer().width(), printer_.printer().height()};
    FillRack(ListKind::lkOffcutRack, 5);
    printer_.PrintRack(Rack(ListKind::lkOffcutRack));
    EXPECT_EQ(PdfPageCount(Pdf()), 1);

    FillRack(ListKind::lkOffcutRack, 150);
    pdf_name_ = "long.pdf";
    app_.controls.EditPrintTitle = "Rack title";
    printer_.PrintRack(Rack(ListKind::lkOffcutRack));
    const int pages = PlanRackPrint(size, h, RackListPrintout(Rack(ListKind::lkOffcutRack))).pages;
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(Pdf()), pages);
    EXPECT_EQ(PrintTitle(), "Rack title");
}

TEST_F(RackSummaryUiTest, ASummaryPrintOfManyKindsRunsOnToTheNextPages) {
    const int h = printer_.printer().width() / 99;
    const PrintPageSize size{printer_.printer().width(), printer_.printer().height()};
    // Every slot a different label: one group each.
    JobList& rack = Rack(ListKind::lkPartRack);
    rack.cells.SetRowCount(121);
    for (int slot = 1; slot <= 120; ++slot) {
        SetRow(ListKind::lkPartRack, slot,
               {std::to_string(slot), "P" + std::to_string(slot), "Glass", "100", "50", "", ""});
    }
    printer_.PrintRackSummary(rack);
    const RackPrintout printout = SummaryPrintout(SummarizeRack(rack), rack.file_name);
    ASSERT_EQ(printout.body.size(), 122u); // header, rule, 120 groups
    const int pages = PlanRackPrint(size, h, printout).pages;
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(Pdf()), pages);
}

} // namespace
} // namespace kerfline::ui
