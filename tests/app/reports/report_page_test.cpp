#include "app/reports/html_export.h"
#include "app/reports/report_page.h"
#include "output/cut_lines/merge_line.h"
#include "tests/app/app_test_support.h"
#include "tests/files/reports/job_result_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::JobResult;

class AnsweringUi : public test::RecordingUi {
public:
    bool Question(const std::string& text, bool) override {
        questions.push_back(text);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> questions;
};

class ReportPageTest : public ::testing::Test {
protected:
    ReportPageTest() {
        result.AddSheet("A", "Glass", 1000, 1000, 5);
        result.AddSheet("B", "Glass", 800, 800, 5);
        result.AddSheet("C", "Glass", 600, 600, 5);
        result.AddPart("P", "Glass", 500, 500, 3, 3);
        for (int sheet = 0; sheet < 3; ++sheet) {
            result.AddLayout(sheet, 1, {{0, 0, 0}});
        }
        RebuildReport(page, result.job, {}, result.options, controls);
    }

    bool Shows(const std::string& text) const {
        return std::any_of(page.lines.begin(), page.lines.end(),
                           [&](const std::string& line) { return line.starts_with(text); });
    }

    JobResult result;
    SettingsControls controls;
    ReportPage page;
    AnsweringUi ui;
};

TEST_F(ReportPageTest, RemovingTheLastLayoutMovesBackAndRebuildsTheReport) {
    ASSERT_TRUE(Shows("C "));
    EXPECT_EQ(page.lines.front(), " ");
    int current = 2;
    ASSERT_TRUE(DeleteThisLayout(result.job, current, page, {}, result.options, controls, ui,
                                 "Delete This Layout"));
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Delete This Layout No.3"});
    EXPECT_EQ(current, 1);
    EXPECT_EQ(result.job.best_result.Count(), 2);
    EXPECT_FALSE(Shows("C "));
    EXPECT_TRUE(Shows("used Qty.: 2"));
    EXPECT_EQ(LayoutSelectorItems(2), (std::vector<std::string>{"1 / 2", "2 / 2"}));
    EXPECT_TRUE(LayoutSelectorItems(0).empty());
}

TEST_F(ReportPageTest, NoKeepsTheLayoutAndTheLastRemovalClearsThePage) {
    int current = 0;
    ui.answer = false;
    EXPECT_FALSE(DeleteThisLayout(result.job, current, page, {}, result.options, controls, ui,
                                  "Delete This Layout"));
    EXPECT_EQ(result.job.best_result.Count(), 3);
    ui.answer = true;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(DeleteThisLayout(result.job, current, page, {}, result.options, controls, ui,
                                     "Delete This Layout"));
        EXPECT_EQ(current, 0);
    }
    EXPECT_TRUE(page.lines.empty());
    EXPECT_FALSE(DeleteThisLayout(result.job, current, page, {}, result.options, controls, ui,
                                  "Delete This Layout"));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].text,
              "layout list is empty, please click optimize button in Toolsbar");
}

TEST_F(ReportPageTest, TheHtmlExportCarriesTheReportPageAndEveryLayoutBlock) {
    test::ScratchFolder folder;
    TMergeLine cut_lines;
    const OutputSettings settings;
    const OutputContext context{result.job.best_result, cut_lines, settings, {"1/2/27", "10:00"}};
    const std::string chosen = folder.File("job.html");
    ASSERT_TRUE(ExportHtmlReport(chosen, page, result.job, result.options, context, ui, true));
    const std::string html = test::ReadText(chosen);
    EXPECT_NE(html.find("used&nbsp;Qty.:&nbsp;3"), std::string::npos);
    EXPECT_NE(html.find("PROJECT&nbsp;1"), std::string::npos);
    EXPECT_NE(html.find("job.html_3.jpg\">"), std::string::npos);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"job.csv", "job.html", "job_LABEL.csv",
                                                        "job_OFFSET_DATA.csv", "job_REPORT.csv"}));
    EXPECT_EQ(test::ReadText(folder.File("job_REPORT.csv")).substr(3, 10), "guillotine");

    result.job.best_result.RemoveAll();
    EXPECT_FALSE(ExportHtmlReport(chosen, page, result.job, result.options, context, ui, false));
    ASSERT_EQ(ui.warnings.size(), 1u);
}

} // namespace
} // namespace kerfline
