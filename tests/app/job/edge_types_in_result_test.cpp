#include "app/application.h"
#include "app/job/runner.h"
#include "app/reports/report_page.h"
#include "app/settings/edge_type_editor.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kerfline {
namespace {

class NoEvents : public JobEvents {
public:
    void JobStarted() override {}
    void Step() override {}
    void WorkerFinished() override {}
    void JobCompleted(const JobCompletion&) override {}
    void LayoutReplaced(int) override {}
};

// The "Grinding and Band" window rebuilds the edge types after a job while its result stays for
// the view, the reports, printing, the exports and "Auto Rearrange".
class EdgeTypesInResultTest : public ::testing::Test {
protected:
    EdgeTypesInResultTest() {
        app_.controls.RadioGroupCutMode = 1; // guillotine
        app_.controls.EditBladeWidth = "0";
        app_.controls.chkReportAllParts = true; // the pieces with their edge types
        PartEdges().RemoveAll();
        PartEdges().AddEdgeType("N/A", "0", "0", "0", "0", "0", "0", "0", "0");
        PartEdges().AddEdgeType("Polished", "1", "1", "1", "1", "0", "0", "0", "0");
        test::SetRow(app_.lists.StringGridSheets, 1, {"S1", "Glass", "1000", "1000", "5", "1"});
        test::SetRow(app_.lists.StringGridParts, 1,
                     {"P1", "Glass", "400", "300", "R", "4", "4", "R", "Polished", ""});
    }
    ~EdgeTypesInResultTest() override {
        // The process-wide records are shared by every Application; leave them as found.
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
    }

    // Every piece of part P1 in the result, with the edge type it was cut with.
    void ExpectPiecesPolished() const {
        int pieces = 0;
        for (const TPacket& layout : runner_.Result()) {
            for (const T2DStock& placed : layout.used_parts) {
                if (placed.p_lab != "P1") {
                    continue;
                }
                ++pieces;
                ASSERT_NE(placed.pPartEdge, nullptr);
                EXPECT_EQ(placed.pPartEdge->sEdgeLabel, "Polished");
                EXPECT_EQ(placed.pPartEdge->nGL, 1000);
                EXPECT_EQ(placed.pPartEdge->sGT, "1");
            }
        }
        EXPECT_GT(pieces, 0);
    }

    std::string ReportText() {
        ReportPage page;
        RebuildReport(page, runner_.Optimizer(), runner_.JobNotes(), app_.options, app_.controls);
        std::string text;
        for (const std::string& line : page.lines) {
            text += line + "\n";
        }
        return text;
    }

    test::ScratchFolder folder_;
    test::RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    NoEvents events_;
    JobRunner runner_{app_, events_};
};

TEST_F(EdgeTypesInResultTest, TheResultKeepsTheEdgeTypesItsJobReadWhenTheWindowRebuildsThem) {
    runner_.StartOptimizeClick({false, true});
    runner_.WaitForJob();
    ASSERT_TRUE(runner_.HasResult());
    ExpectPiecesPolished();
    const std::string before = ReportText();
    ASSERT_NE(before.find("Polished"), std::string::npos) << before;

    // The user removes the type and confirms: the window's OK builds the list anew.
    EdgeTypeGrid grid(PartEdges());
    ASSERT_TRUE(grid.Delete(2));
    grid.Confirm(PartEdges());
    ASSERT_EQ(PartEdges().SeekPartEdges("Polished"), nullptr);
    // New records take the memory the old ones left.
    for (int i = 0; i < 50; ++i) {
        PartEdges().AddEdgeType("T" + std::to_string(i), "9", "9", "9", "9", "9", "9", "9", "9");
    }

    ExpectPiecesPolished();
    EXPECT_EQ(ReportText(), before);
    // "Auto Rearrange" optimizes the layout again from the pieces the result holds.
    for (int index = 0; index < runner_.Result().Count(); ++index) {
        runner_.current_layout = index;
        runner_.LayoutAgainClick();
    }
    ExpectPiecesPolished();
    EXPECT_TRUE(ui_.warnings.empty());
}

} // namespace
} // namespace kerfline
