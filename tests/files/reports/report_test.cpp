#include "core/number_text.h"
#include "core/part_edge.h"
#include "engine/offcut_extraction.h"
#include "files/atomic_file.h"
#include "files/reports/batch.h"
#include "files/reports/csv.h"
#include "files/reports/result.h"
#include "files/reports/words.h"
#include "tests/files/reports/job_result_support.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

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

// The rows a spreadsheet finds in a comma file: Python's csv module reads it.
std::vector<std::vector<std::string>> ReadCsvRows(const std::filesystem::path& file) {
    const std::filesystem::path script =
        std::filesystem::path(KERFLINE_SOURCE_DIR) / "tests/files/reports/read_csv.py";
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        ::pclose(pipe);
    }
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t at; (at = line.find('\x1f', start)) != std::string::npos; start = at + 1) {
            fields.push_back(line.substr(start, at - start));
        }
        fields.push_back(line.substr(start));
        rows.push_back(std::move(fields));
    }
    return rows;
}

TEST_F(ReportTest, CommaFilesKeepTextsWithCommasAndQuotesInTheirColumns) {
    // Labels and comments as shops type them, and a decimal comma in every measure.
    SetDecimalSeparator(',');
    result.job.sheets[0].disp_Comment = "float, 4 mm";
    TSchemes& layouts = result.job.best_result;
    layouts[0].p_lab = "G1 \"clear\"";
    layouts[0].disp_XSize = "3210,5";
    for (TPacket& layout : layouts) {
        for (T2DStock& part : layout.numbers.EditParts()) {
            if (part.p_lab == "Door") {
                part.p_lab = "PIC,A3";
                part.disp_Comment = "say \"hi\", then go";
            }
        }
    }
    ScratchFolder folder;
    const std::string base = (folder / "Out").string();
    ASSERT_EQ(WriteBatchReport(base, {" "}, layouts, result.options, true), "");
    const ReportLines report = BuildResultReport(result.job, {"type \"A, B\": no parts"},
                                                 result.options, ReportSwitches{true, true});
    ASSERT_EQ(WriteFileAtomically(folder / "Out_REPORT.csv", CommaFileText(report.comma)), "");
    SetDecimalSeparator('.');

    const auto layouts_rows = ReadCsvRows(base + "_EXECL.csv");
    ASSERT_GE(layouts_rows.size(), 3u);
    EXPECT_EQ(layouts_rows[0].size(), 7u);
    EXPECT_EQ(layouts_rows[1], (std::vector<std::string>{"==>", "1", "G1 \"clear\"", "Glass",
                                                         "3210,5", "2250", "2"}));
    EXPECT_EQ(layouts_rows[2][2], "PIC,A3");
    EXPECT_EQ(layouts_rows[2].size(), 7u);

    const auto label_rows = ReadCsvRows(base + "_LABEL.csv");
    const auto door = std::find_if(label_rows.begin(), label_rows.end(), [](const auto& row) {
        return row.size() > 7 && row[7] == "PIC,A3";
    });
    ASSERT_NE(door, label_rows.end());
    EXPECT_EQ(door->size(), 11u);
    EXPECT_EQ(door->back(), "say \"hi\", then go");
    EXPECT_EQ((*door)[2], "G1 \"clear\"");

    const auto position_rows = ReadCsvRows(base + "_OFFSET.csv");
    for (size_t i = 1; i < position_rows.size(); ++i) {
        EXPECT_EQ(position_rows[i].size(), i == 1 ? 7u : 9u) << "row " << i;
    }

    // The result report's twin: every row of the raw panel table has its eleven columns, and the
    // note and the comment stay whole.
    const auto report_rows = ReadCsvRows(folder / "Out_REPORT.csv");
    const auto sheet_row =
        std::find_if(report_rows.begin(), report_rows.end(),
                     [](const auto& row) { return row[0].rfind("G1 ", 0) == 0; });
    ASSERT_NE(sheet_row, report_rows.end());
    EXPECT_EQ(sheet_row->size(), 11u);
    EXPECT_EQ(sheet_row->back(), "  float, 4 mm");
    EXPECT_NE(std::find(report_rows.begin(), report_rows.end(),
                        std::vector<std::string>{"type \"A, B\": no parts"}),
              report_rows.end());
    const auto part_row = std::find_if(report_rows.begin(), report_rows.end(), [](const auto& row) {
        return row[0].rfind("Door", 0) == 0;
    });
    ASSERT_NE(part_row, report_rows.end());
    EXPECT_EQ(part_row->size(), 11u);
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("plain text 12.5"), "plain text 12.5");
    EXPECT_EQ(CsvField("PIC,A3"), "\"PIC,A3\"");
    EXPECT_EQ(CsvField("6\" pane"), "\"6\"\" pane\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvPrintf("==>,%d,%-6s,%s", 3, "a,b", "c"), "==>,3,\"a,b   \",c");
}

TEST_F(ReportTest, ABatchReportThatCannotBeWrittenLeavesNoFile) {
    ScratchFolder folder;
    const std::string base = (folder / "missing" / "Out").string();
    EXPECT_NE(WriteBatchReport(base, {" "}, result.job.best_result, result.options, false), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace kerfline
