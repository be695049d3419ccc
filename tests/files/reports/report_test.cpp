#include "core/part_edge.h"
#include "engine/offcut_extraction.h"
#include "files/reports/batch.h"
#include "files/reports/csv.h"
#include "files/reports/result.h"
#include "files/reports/words.h"
#include "tests/files/reports/job_result_support.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <memory>

namespace kerfline {
namespace {

using test::JobResult;
using test::Placement;
using test::ReadText;
using test::ScratchFolder;

std::string Expected(const std::string& name) {
    return ReadText(std::filesystem::path(KERFLINE_TEST_DATA) / "reports" / name);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Two material types; the glass sheet G1 (quantity 5) is cut by two layouts repeated 2 and 1
// times, G2 is not used, the board sheet B1 once with a profile piece.
class ReportTest : public ::testing::Test {
protected:
    ReportTest() : result(4) {
        JobOptions& o = result.options;
        o.MEASURE = "mm";
        o.cut_mode = CUT_MODE::cmGuillotine;
        o.WIDTH_EDGE_TEXT = "10";
        o.LENGTH_EDGE_TEXT = "5";
        o.SCRAP_LEN1 = test::Units(100);
        o.SCRAP_LEN2 = test::Units(100);
        edge->sEdgeLabel = "E1";
        edge->sBT = "1";
        edge->sBB = "1";
        edge->sBL = "0";
        edge->sBR = "0";
        edge->sGT = "2";
        edge->sGB = "2";
        edge->sGL = "0.5";
        edge->sGR = "0.5";

        T2DStock& g1 = result.AddSheet("G1", "Glass", 3210, 2250, 5, 120, "float");
        g1.Priority = 1;
        result.AddSheet("G2", "Glass", 2000, 1000, 2, 50);
        result.AddSheet("B1", "Board", 2440, 1220, 3, 30.5);
        result.AddPart("Door", "Glass", 1000, 500, 4, 6, shRect, "hall").pPartEdge = edge;
        result.AddPart("Round", "Glass", 400, 400, 2, 2, shCirc);
        T2DStock& shelf = result.AddPart("Shelf", "Board", 800, 300, 3, 3, shRect, "oak");
        shelf.p_can_rotate = false;
        result.AddPart("TRAP", "Board", 600, 400, 1, 1, shAnyShape);
        result.job.sheets[0].p_lab = "G1";

        result.AddLayout(0, 2, {{0, 0, 0}, {0, 0, 504}, {1, 1008, 0}});
        result.AddLayout(0, 1, {{0, 0, 0}});
        result.AddLayout(2, 1, {{2, 0, 0}, {2, 0, 304}, {2, 0, 608}, {3, 808, 0}});
        result.job.best_result[0].disp_Comment = "first";
        for (TPacket& layout : result.job.best_result) {
            GenLayoutOffcuts(layout);
        }
    }

    std::shared_ptr<TPartEdge> edge = std::make_shared<TPartEdge>();
    JobResult result;
};

TEST_F(ReportTest, UsageCountsFollowTheLayoutsRepetitions) {
    const UsageCounts usage = CountUsage(result.job);
    EXPECT_EQ(usage.sheets, (std::vector<int32_t>{3, 0, 1}));
    EXPECT_EQ(usage.parts, (std::vector<int32_t>{5, 2, 3, 1}));
}

TEST_F(ReportTest, ResultReportAndItsCommaTwinWithBothLists) {
    const std::vector<std::string> notes{"------>  Panels Type [Stone] Parts'quantity=0"};
    const ReportLines report =
        BuildResultReport(result.job, notes, result.options, ReportSwitches{true, true});
    EXPECT_EQ(Joined(report.text), Expected("result_report.txt"));
    EXPECT_EQ(Joined(report.comma), Expected("result_report_comma.txt"));
    const std::vector<std::string> page = ReportPageLines(report);
    ASSERT_EQ(page.size(), report.text.size() + 1);
    EXPECT_EQ(page[0], " ");
    EXPECT_EQ(page[1], "");
}

TEST_F(ReportTest, ClearedSwitchesKeepTheHeadingsAndTotalsButNoRows) {
    const ReportLines report =
        BuildResultReport(result.job, {}, result.options, ReportSwitches{false, false});
    EXPECT_EQ(Joined(report.text), Expected("result_report_no_lists.txt"));
}

TEST_F(ReportTest, CommaExportsOfTheResult) {
    EXPECT_EQ(CommaFileText(LayoutsCsvLines(result.job.best_result)), Expected("layouts.csv"));
    EXPECT_EQ(CommaFileText(LabelsCsvLines(result.job.best_result)), Expected("labels.csv"));
}

TEST_F(ReportTest, PositionsListTheFirstLayoutOnlyAndOffcutsOnlyWhenShown) {
    const TSchemes& layouts = result.job.best_result;
    EXPECT_EQ(CommaFileText(PositionsCsvLines(layouts, result.options, false)),
              Expected("positions.csv"));
    EXPECT_EQ(CommaFileText(PositionsCsvLines(layouts, result.options, true)),
              Expected("positions_with_offcuts.csv"));
}

TEST_F(ReportTest, BatchReportWritesTheTextAndTheThreeCommaFiles) {
    ScratchFolder folder;
    const std::string base = (folder / "Out").string();
    const std::vector<std::string> page{" ", "", "line"};
    ASSERT_EQ(WriteBatchReport(base, page, result.job.best_result, result.options, false), "");
    EXPECT_EQ(ReadText(base), " \n\nline\n");
    EXPECT_EQ(ReadText(base + "_EXECL.csv"), Expected("layouts.csv"));
    EXPECT_EQ(ReadText(base + "_LABEL.csv"), Expected("labels.csv"));
    EXPECT_EQ(ReadText(base + "_OFFSET.csv").substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Out", "Out_EXECL.csv", "Out_LABEL.csv",
                                               "Out_OFFSET.csv"}));
}

TEST_F(ReportTest, ABatchReportThatCannotBeWrittenLeavesNoFile) {
    ScratchFolder folder;
    const std::string base = (folder / "missing" / "Out").string();
    EXPECT_NE(WriteBatchReport(base, {" "}, result.job.best_result, result.options, false), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace kerfline
