/*
 * Tests the job runner end to end. Each test fills the sheet, part, offcut-rack or profile grids
 * of a real Application that writes into a scratch folder, then starts a job through
 * StartOptimizeClick. It then checks the result layouts, the error text, the warnings with their
 * focus, the completion events and the files written. The fixture resets the process-wide material
 * types, edge types, captions and job options when each test ends, so no test leaks them into the
 * next. Two parameterized suites cover failing inputs and sizes that sit right at the top of the
 * 32-bit measures.
 */
#include "app/application.h"
#include "app/job/runner.h"
#include "app/profiles/profile_list.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace kerfline {
namespace {

namespace fs = std::filesystem;

// Converts a typed measure to the integer thousandths the optimizer stores, truncating toward
// zero; Units(2420) gives 2420000.
int32_t Units(double value) {
    return static_cast<int32_t>(value * 1000);
}

// Records what the window would be told.
class RecordingEvents : public JobEvents {
public:
    // started is a plain int because every test reads it only after the job has ended on the
    // calling thread.
    void JobStarted() override { ++started; }
    void Step() override { ++steps; }
    // Keeps the id of the thread that finished, so the worker test can check that the job really
    // ran off the calling thread.
    void WorkerFinished() override {
        finished_on = std::this_thread::get_id();
        ++finished;
    }
    void JobCompleted(const JobCompletion& completion) override {
        completions.push_back(completion);
    }
    void LayoutReplaced(int index) override { replaced.push_back(index); }

    int started = 0;
    // steps and finished are atomic because the worker thread bumps them while the test thread
    // spins on finished.
    std::atomic<int> steps = 0;
    std::atomic<int> finished = 0;
    // Written before the atomic increment of finished, so a reader that has seen finished become
    // nonzero also sees this id.
    std::thread::id finished_on;
    std::vector<JobCompletion> completions;
    std::vector<int> replaced;
};

class JobRunnerTest : public ::testing::Test {
protected:
    // Defaults every test shares: guillotine cutting, no blade loss and no cost optimisation, so a
    // test sets only the controls it varies.
    JobRunnerTest() {
        app_.controls.RadioGroupCutMode = 1; // guillotine
        app_.controls.EditBladeWidth = "0";
        app_.controls.CheckBoxCostOptimize = false;
    }
    ~JobRunnerTest() override {
        // The process-wide records are shared by every Application; leave them as found.
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
    }

    // label, type, length, width, qty, cost, priority, comment
    void Sheet(int row, std::initializer_list<std::string> cells) {
        // SetRow fills cells from column 0 in the order of the comment above; cells left out stay
        // as they were.
        test::SetRow(app_.lists.StringGridSheets, row, cells);
    }
    // label, type, length, width, rotate, qty, max qty, shape, edge type, comment
    void Part(int row, std::initializer_list<std::string> cells) {
        test::SetRow(app_.lists.StringGridParts, row, cells);
    }
    // Returns the grid cell by reference, which lets a test read the text that reading the job
    // wrote back.
    const std::string& PartCell(int row, int col) const {
        return app_.lists.StringGridParts.cells.Cell(row, col);
    }

    // With the default flags the job runs on the calling thread; the out-of-memory test reads its
    // result straight after StartOptimizeClick. With empty flags it runs on a worker, so
    // WaitForJob must come before HasResult is read.
    bool RunJob(JobStartFlags flags = {false, true}) {
        runner_.StartOptimizeClick(flags);
        runner_.WaitForJob(); // a job on the worker ends here
        return runner_.HasResult();
    }

    // Pieces of each part label cut over the whole result.
    std::map<std::string, int> PiecesCut() const {
        // Each layout's numbers give the pieces of each part on one sheet, and p_number is how
        // many sheets are cut with that layout. So 4 pieces of P1 on a layout cut twice add 8. A
        // label never cut reads 0 through operator[]. Parts with the same label in different
        // material types fall into one entry here.
        std::map<std::string, int> cut;
        for (const TPacket& layout : runner_.Result()) {
            for (const T2DStock& entry : layout.numbers.ToPanels()) {
                cut[entry.p_lab] += entry.p_number * layout.p_number;
            }
        }
        return cut;
    }

    test::ScratchFolder folder_;
    test::RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    RecordingEvents events_;
    JobRunner runner_{app_, events_};
};

// With no blade loss, four 500 x 500 pieces fill a 1000 x 1000 sheet exactly. Eight pieces then
// take two sheets cut the same way, which gives one layout with p_number 2.
TEST_F(JobRunnerTest, OnePartTypeFillsTwoSheetsWithOneLayout) {
    Sheet(1, {"S1", "Glass", "1000", "1000", "5", "10", "0", "float"});
    Part(1, {"P1", "Glass", "500", "500", "R", "8", "8", "R", "", "pane"});
    ASSERT_TRUE(RunJob());
    EXPECT_TRUE(runner_.JobErrorText().empty());
    ASSERT_EQ(runner_.Result().Count(), 1);
    const TPacket& layout = runner_.Result()[0];
    EXPECT_EQ(layout.p_number, 2);
    EXPECT_EQ(layout.p_lab, "S1");
    EXPECT_EQ(layout.MatType, "Glass");
    EXPECT_EQ(PiecesCut()["P1"], 8);
    for (const T2DStock& placed : layout.used_parts) {
        EXPECT_EQ(placed.MatType, "Glass");
    }

    // A synchronous job still reports exactly one completion, and at least one progress step,
    // through the events.
    ASSERT_EQ(events_.completions.size(), 1u);
    const JobCompletion& done = events_.completions[0];
    EXPECT_TRUE(done.succeeded);
    EXPECT_EQ(done.sound, "ok.wav");
    EXPECT_EQ(done.layout_list, (std::vector<std::string>{"1 / 1"}));
    EXPECT_TRUE(done.focus_layouts);
    EXPECT_EQ(events_.started, 1);
    EXPECT_GT(events_.steps, 0);
    EXPECT_TRUE(ui_.warnings.empty());
}

// The width edge is trimmed from both ends of the length and the length edge from both ends of the
// width: 2440 - 2*10 = 2420 and 1220 - 2*5 = 1210.
TEST_F(JobRunnerTest, SheetsLoseTheirEdgeTrimsBeforeTheOptimizerSeesThem) {
    app_.controls.EditWidthEdge = "10";
    app_.controls.EditLengthEdge = "5";
    Sheet(1, {"S1", "", "2440", "1220", "1", "1"});
    Part(1, {"P1", "", "1000", "600", "R", "1"});
    ASSERT_TRUE(RunJob());
    ASSERT_EQ(runner_.Optimizer().sheets.Count(), 1);
    EXPECT_EQ(runner_.Optimizer().sheets[0].p_cx, Units(2420));
    EXPECT_EQ(runner_.Optimizer().sheets[0].p_cy, Units(1210));
}

// Lower-case rotate and shape letters become upper case, while an unknown rotate letter and an
// empty shape both become R. P2's empty quantity takes its maximum of 3.
TEST_F(JobRunnerTest, ReadingRewritesThePartCellsItNormalises) {
    Sheet(1, {"S1", "", "2000", "1000", "3", "1"});
    Part(1, {"P1", "", "400", "300", "n", "5", "2", "c"});
    Part(2, {"P2", "", "400", "300", "x", "", "3", ""});
    ASSERT_TRUE(RunJob());
    // A maximum below the quantity is raised to it; an empty quantity takes the maximum.
    EXPECT_EQ(PartCell(1, part_col::kMaxQty), "5");
    EXPECT_EQ(PartCell(1, part_col::kRotate), "N");
    EXPECT_EQ(PartCell(1, part_col::kShape), "C");
    EXPECT_EQ(PartCell(2, part_col::kQty), "3");
    EXPECT_EQ(PartCell(2, part_col::kRotate), "R");
    EXPECT_EQ(PartCell(2, part_col::kShape), "R");
    EXPECT_EQ(PiecesCut()["P1"], 5);
    EXPECT_EQ(PiecesCut()["P2"], 3);
}

// One failing job. An empty sheet or part vector leaves row 1 of that grid empty. An empty focus
// request stands for a warning that names no cell.
struct FailingJob {
    const char* name;
    std::vector<std::string> sheet; // row 1 of the raw panel list
    std::vector<std::string> part;  // row 1 of the part list
    bool cost_optimize;
    std::string blade;
    std::string error;
    FocusRequest focus;     // of the warning shown while reading
    std::string cell_after; // the cell the focus names, after the job ("-": not checked)
    std::string width_edge = "0";
};

class JobFailureTest : public JobRunnerTest, public ::testing::WithParamInterface<FailingJob> {};

// Every case must fail the same way: no result, one completion marked failed with the error sound
// and text, and the error shown as the last warning. When nothing warned before the completion,
// the first warning is that same completion warning, so the expected focus is the empty request.
TEST_P(JobFailureTest, EndsWithTheJobErrorTextAndNoResult) {
    const FailingJob& job = GetParam();
    app_.controls.CheckBoxCostOptimize = job.cost_optimize;
    app_.controls.EditBladeWidth = job.blade;
    app_.controls.EditWidthEdge = job.width_edge;
    for (size_t col = 0; col < job.sheet.size(); ++col) {
        app_.lists.StringGridSheets.cells.SetCell(1, static_cast<int>(col), job.sheet[col]);
    }
    for (size_t col = 0; col < job.part.size(); ++col) {
        app_.lists.StringGridParts.cells.SetCell(1, static_cast<int>(col), job.part[col]);
    }
    EXPECT_FALSE(RunJob());
    EXPECT_EQ(runner_.JobErrorText(), job.error);
    ASSERT_EQ(events_.completions.size(), 1u);
    EXPECT_FALSE(events_.completions[0].succeeded);
    EXPECT_EQ(events_.completions[0].sound, "error.wav");
    EXPECT_EQ(events_.completions[0].error_text, job.error);
    // The completion step always shows the text; a list error was shown once already, at the cell.
    ASSERT_FALSE(ui_.warnings.empty());
    EXPECT_EQ(ui_.warnings.back().text, job.error);
    const FocusRequest& focus = ui_.warnings.front().focus;
    EXPECT_EQ(focus.page, job.focus.page);
    EXPECT_EQ(focus.row, job.focus.row);
    EXPECT_EQ(focus.col, job.focus.col);
    EXPECT_EQ(focus.field, job.focus.field);
    // Pins the faulty cell's text after the job. A bad value stays as typed, while the empty cost
    // cell reads "0" afterwards even though the job still fails.
    if (job.cell_after != "-") {
        // Only sheet- and part-page focuses have a cell checked; any other page would be looked up
        // in the parts grid.
        const TextGrid& cells = focus.page == Page::pgSheets ? app_.lists.StringGridSheets.cells
                                                             : app_.lists.StringGridParts.cells;
        EXPECT_EQ(cells.Cell(focus.row, focus.col), job.cell_after);
    }
}

// Valid rows that fit each other, so each failing case can break just one thing.
const std::vector<std::string> kSheet = {"S1", "Oak", "2000", "1000", "2", "5", "0", ""};
const std::vector<std::string> kPart = {"P1", "Oak", "500", "400", "R", "2", "2", "R"};

// The lambda turns each case's name into the test name. 2147483.647 is the largest measure an
// int32 holds in thousandths, so a 0.001 blade added to a sheet of that length goes past it. A
// part 2147483.644 wide plus a 4 blade goes past it as well. A trim of 1000 at each end of the
// 2000 sheet leaves exactly zero, which is refused just as a wrapped negative length is.
INSTANTIATE_TEST_SUITE_P(
    Messages, JobFailureTest,
    ::testing::Values(
        FailingJob{"PartOfATypeNoSheetHas",
                   kSheet,
                   {"P9", "Pine", "500", "400", "R", "1", "1"},
                   false,
                   "0",
                   "ERROR :[P9] [Pine]500 x 400 is bigger than all raw panels or can NOT find any "
                   "raw panels with material type : [Pine]",
                   {},
                   "-"},
        FailingJob{"FixedPartTooLongForTheSheet",
                   kSheet,
                   {"P9", "Oak", "900", "1500", "N", "1", "1"},
                   false,
                   "0",
                   "ERROR :[P9] [Oak]900 x 1500 is bigger than all raw panels or can NOT find any "
                   "raw panels with material type : [Oak]",
                   {},
                   "-"},
        FailingJob{"EmptyPartsList",
                   kSheet,
                   {},
                   false,
                   "0",
                   "pieces list is empty",
                   FocusRequest{Page::pgParts, 1, 0, {}},
                   ""},
        FailingJob{"EmptySheetsList",
                   {},
                   kPart,
                   false,
                   "0",
                   "raw panels list is empty",
                   FocusRequest{Page::pgSheets, 1, 0, {}},
                   ""},
        FailingJob{"EmptyPriceWithCostOptimization",
                   {"S1", "Oak", "2000", "1000", "2", "", "0"},
                   kPart,
                   true,
                   "0",
                   "the data of field is invalid[]",
                   FocusRequest{Page::pgSheets, 1, sheet_col::kCost, {}},
                   "0"},
        FailingJob{"SheetWithoutLabel",
                   {" ", "Oak", "2000", "1000", "2"},
                   kPart,
                   false,
                   "0",
                   "the field can not be empty[]",
                   FocusRequest{Page::pgSheets, 1, sheet_col::kLabel, {}},
                   " "},
        FailingJob{"NegativePartQuantity",
                   kSheet,
                   {"P1", "Oak", "500", "400", "R", "-1", "2"},
                   false,
                   "0",
                   "[]the data of field is invalid",
                   FocusRequest{Page::pgParts, 1, part_col::kQty, {}},
                   "-1"},
        FailingJob{"NegativeBladeWidth", kSheet, kPart, false, "-1", "[]blade width is invalid",
                   FocusRequest{Page::pgSettings, -1, -1, "EditBladeWidth"}, "-"},
        // Twice the trim is far beyond the measures; taken in 32 bits it wrapped round to a
        // sheet larger than the one typed.
        FailingJob{"TrimsLeaveNothingOfTheSheet", kSheet, kPart, false, "0",
                   "the data of field is invalid[S1][Raw Panels-\"S1\"]", FocusRequest{}, "-",
                   "1500000"},
        FailingJob{"TrimsLeaveExactlyNothing", kSheet, kPart, false, "0",
                   "the data of field is invalid[S1][Raw Panels-\"S1\"]", FocusRequest{}, "-",
                   "1000"},
        FailingJob{"BladeTakesASheetBeyondTheMeasures",
                   {"S1", "Oak", "2147483.647", "1000", "2"},
                   kPart,
                   false,
                   "0.001",
                   "the data of field is invalid[too large with the blade width and edge "
                   "allowances]",
                   FocusRequest{Page::pgSheets, 1, sheet_col::kLength, {}},
                   "2147483.647"},
        FailingJob{"BladeTakesAPartBeyondTheMeasures",
                   {"S1", "Oak", "2147479.647", "1000", "2"},
                   {"P1", "Oak", "1000", "2147483.644", "R", "1", "1"},
                   false,
                   "4",
                   "[too large with the blade width and edge allowances]the data of field is "
                   "invalid",
                   FocusRequest{Page::pgParts, 1, part_col::kWidth, {}},
                   "2147483.644"},
        // One line of the labels file per piece: two billion pieces are refused before any work.
        FailingJob{"TooManyPieces",
                   {"S1", "Oak", "1000", "700", "2147483647"},
                   {"P1", "Oak", "1000", "700", "R", "2147483647", "2147483647"},
                   false,
                   "0",
                   "too many pieces for one job[2147483647 > 1000000]",
                   FocusRequest{Page::pgParts, -1, -1, {}},
                   "-"}),
    [](const ::testing::TestParamInfo<FailingJob>& info) { return info.param.name; });

// Sizes whose sums with the blade and the edge allowances just stay within the measures.
struct TopOfTheMeasures {
    const char* name;
    std::string sheet_length;
    std::string width_edge; // the trim at both ends of the sheet's length
    std::string part_length;
    EdgeTypeTexts edge; // of the part; no edge type when unnamed
};

class TopOfTheMeasuresTest : public JobRunnerTest,
                             public ::testing::WithParamInterface<TopOfTheMeasures> {};

// The blade of 4 brings the 2147479.647 sheet length to 2147483.647, exactly the int32 limit in
// thousandths, which is why p_cx equals INT32_MAX. Every case expects the same real part length,
// so the typed part length differs only by what its edge type adds or takes away.
TEST_P(TopOfTheMeasuresTest, APartAsLongAsTheSheetIsCut) {
    const TopOfTheMeasures& job = GetParam();
    // With the blade the sheet's stored length is the largest measure there is.
    app_.controls.EditBladeWidth = "4";
    app_.controls.EditWidthEdge = job.width_edge;
    // The edge type is registered only when the case names one; the part's edge cell then carries
    // that label.
    if (!job.edge.label.empty()) {
        PartEdges().AddEdgeType(job.edge);
    }
    Sheet(1, {"S1", "", job.sheet_length, "1000", "1", "1"});
    Part(1, {"P1", "", job.part_length, "1000", "N", "1", "1", "R", job.edge.label});
    // All three cut modes run in one fixture, each job replacing the result of the one before.
    // SCOPED_TRACE tags any failure with its mode.
    for (const int mode : {0, 1, 2}) { // nested, guillotine, rolling
        SCOPED_TRACE(mode);
        app_.controls.RadioGroupCutMode = mode;
        ASSERT_TRUE(RunJob()) << runner_.JobErrorText();
        ASSERT_EQ(runner_.Result().Count(), 1);
        const TPacket& layout = runner_.Result()[0];
        EXPECT_EQ(layout.p_cx, INT32_MAX);
        EXPECT_EQ(PiecesCut()["P1"], 1);
        ASSERT_EQ(layout.used_parts.Count(), 1);
        const T2DStock& piece = layout.used_parts[0];
        // The single piece sits at the sheet's start and keeps its full length, so no trim or
        // allowance was counted twice.
        EXPECT_EQ(piece.p_offset.x, 0);
        EXPECT_EQ(piece.real_cx(), Units(2147479.647));
    }
}

// The Blade case has no trims and no edge type, so the sheet and the part are typed at the same
// length.
INSTANTIATE_TEST_SUITE_P(
    Job, TopOfTheMeasuresTest,
    ::testing::Values(TopOfTheMeasures{"Blade", "2147479.647", "0", "2147479.647", {}},
                      // The part is typed at its size with the bands, which the sums take off
                      // again; the sheet at the largest measure, less its trims.
                      TopOfTheMeasures{"TrimsAndBands",
                                       "2147483.647",
                                       "2",
                                       "2147483.647",
                                       {"Banded", "0", "0", "0", "0", "0", "0", "2", "2"}},
                      TopOfTheMeasures{"Grinding",
                                       "2147479.647",
                                       "0",
                                       "2147477.647",
                                       {"Ground", "0", "0", "1", "1", "0", "0", "0", "0"}}),
    [](const ::testing::TestParamInfo<TopOfTheMeasures>& info) { return info.param.name; });

// The bands of this edge type consume the whole 6 wide part. The refusal points at the part's
// width cell rather than failing somewhere inside the optimizer.
TEST_F(JobRunnerTest, BandsThickerThanThePartAreRefusedAtItsCell) {
    PartEdges().AddEdgeType(EdgeTypeTexts{"Banded", "0", "0", "0", "0", "3", "3", "0", "0"});
    Sheet(1, {"S1", "", "2000", "1000", "1", "1"});
    Part(1, {"P1", "", "500", "6", "R", "1", "1", "R", "Banded"});
    EXPECT_FALSE(RunJob());
    EXPECT_EQ(runner_.JobErrorText(),
              "[nothing is left after the edge banding]the data of field is invalid");
    EXPECT_EQ(ui_.warnings.front().focus.page, Page::pgParts);
    EXPECT_EQ(ui_.warnings.front().focus.col, part_col::kWidth);
}

// Runs out of memory at the given progress step, once.
class ExhaustedEvents : public JobEvents {
public:
    // The count only rises after it reaches at_step, so the throw happens once and later jobs on
    // the same events pass that step.
    explicit ExhaustedEvents(int at_step) : at_step_(at_step) {}
    void Step() override {
        if (++steps_ == at_step_) {
            throw std::bad_alloc();
        }
    }

private:
    int at_step_;
    int steps_ = 0;
};

// The runner has to catch the allocation failure, turn it into a message and a warning, and stay
// usable. The second start on the same runner then gets a result, because the step counter has
// already passed 3.
TEST_F(JobRunnerTest, AJobOutOfMemoryEndsWithAMessageAndTheNextOneRuns) {
    Sheet(1, {"S1", "Glass", "1000", "1000", "5", "10"});
    Part(1, {"P1", "Glass", "500", "500", "R", "8", "8"});
    ExhaustedEvents events(3); // inside the optimizer
    JobRunner runner(app_, events);
    runner.StartOptimizeClick({false, true});
    EXPECT_FALSE(runner.HasResult());
    EXPECT_EQ(runner.JobErrorText(), "not enough memory for this job");
    ASSERT_FALSE(ui_.warnings.empty());
    EXPECT_EQ(ui_.warnings.back().text, "not enough memory for this job");

    runner.StartOptimizeClick({false, true});
    ASSERT_TRUE(runner.HasResult()) << runner.JobErrorText();
    EXPECT_TRUE(runner.JobErrorText().empty());
}

// rfind with position 0 is a starts-with test. The message must also quote the bad cell text and
// point at the length column.
TEST_F(JobRunnerTest, ALetterInASheetLengthNamesTheConverterError) {
    Sheet(1, {"S1", "", "20x0", "1000", "1"});
    Part(1, {"P1", "", "500", "400", "R", "1"});
    EXPECT_FALSE(RunJob());
    const std::string& text = runner_.JobErrorText();
    EXPECT_EQ(text.rfind("the data of field is invalid[", 0), 0u) << text;
    EXPECT_NE(text.find("20x0"), std::string::npos) << text;
    EXPECT_EQ(ui_.warnings.front().focus.col, sheet_col::kLength);
}

// A material type whose parts all have quantity 0 is left out with a job note instead of failing,
// while the other type is still cut.
TEST_F(JobRunnerTest, ATypeWithoutPartsLeavesAJobNoteAndTheOtherTypeIsCut) {
    Sheet(1, {"S1", "Type 1", "1000", "1000", "5", "1"});
    Sheet(2, {"S2", "Type 2", "1000", "1000", "5", "1"});
    Part(1, {"P1", "Type 1", "500", "500", "R", "4", "4"});
    Part(2, {"P2", "Type 2", "500", "500", "R", "0", "0"});
    ASSERT_TRUE(RunJob());
    EXPECT_EQ(runner_.JobNotes(),
              (std::vector<std::string>{"------>  Panels Type [Type 2] Parts'quantity=0"}));
    for (const TPacket& layout : runner_.Result()) {
        EXPECT_EQ(layout.MatType, "Type 1");
    }
    EXPECT_EQ(PiecesCut()["P1"], 4);
}

// The same label in two material types must stay two merged parts. Each layout's numbers has one
// entry per merged part in the optimizer's order, and only entries of the layout's own material
// type may be nonzero.
TEST_F(JobRunnerTest, CountsOfEveryLayoutRunOverTheMergedParts) {
    // The same label in two material types is two parts.
    Sheet(1, {"S4", "4mm", "1000", "1000", "5", "1"});
    Sheet(2, {"S6", "6mm", "800", "800", "5", "1"});
    Part(1, {"A", "4mm", "500", "500", "R", "4", "4"});
    Part(2, {"B", "4mm", "300", "200", "R", "3", "3"});
    Part(3, {"A", "6mm", "400", "400", "R", "4", "4"});
    ASSERT_TRUE(RunJob());
    const TOptimize2d& job = runner_.Optimizer();
    ASSERT_EQ(job.parts.Count(), 3);
    std::map<std::pair<std::string, std::string>, int> cut;
    for (const TPacket& layout : runner_.Result()) {
        ASSERT_EQ(layout.numbers.Count(), job.parts.Count());
        const TPanels counts = layout.numbers.ToPanels();
        for (int k = 0; k < counts.Count(); ++k) {
            const T2DStock& entry = counts[k];
            EXPECT_EQ(entry.p_lab, job.parts[k].p_lab);
            EXPECT_EQ(entry.MatType, job.parts[k].MatType);
            if (entry.p_number > 0) {
                EXPECT_EQ(entry.MatType, layout.MatType);
            }
            cut[{entry.MatType, entry.p_lab}] += entry.p_number * layout.p_number;
        }
        // Placed parts point at their merged entry.
        for (const T2DStock& placed : layout.used_parts) {
            // The bounds and label check skips any placed piece whose p_id does not name the
            // matching merged part, so only the pieces that do are checked against the layout's
            // type.
            if (placed.p_id >= 0 && placed.p_id < job.parts.Count() &&
                placed.p_lab == job.parts[placed.p_id].p_lab) {
                EXPECT_EQ(job.parts[placed.p_id].MatType, layout.MatType);
            }
        }
    }
    EXPECT_EQ((cut[{"4mm", "A"}]), 4);
    EXPECT_EQ((cut[{"4mm", "B"}]), 3);
    EXPECT_EQ((cut[{"6mm", "A"}]), 4);
}

// Only the active list limits the job: Pine sheets and parts exist in the grids, yet no Pine
// layout appears. The destructor restores the material records.
TEST_F(JobRunnerTest, ASkippedMaterialTypeIsNotOptimized) {
    MaterialTypes().all = {"Oak", "Pine"};
    MaterialTypes().active = {"Oak"};
    Sheet(1, {"S1", "Oak", "1000", "1000", "5", "1"});
    Sheet(2, {"S2", "Pine", "1000", "1000", "5", "1"});
    Part(1, {"P1", "Oak", "500", "500", "R", "2"});
    Part(2, {"P2", "Pine", "500", "500", "R", "2"});
    ASSERT_TRUE(RunJob());
    for (const TPacket& layout : runner_.Result()) {
        EXPECT_EQ(layout.MatType, "Oak");
    }
    EXPECT_EQ(PiecesCut()["P2"], 0);
}

// The 600 x 500 part fits the 700 x 600 rack offcut. The layout therefore comes from the offcut
// when the rack is enabled, and from the sheet when it is disabled. Reading the rack also writes
// "0" into its empty cost and priority cells.
TEST_F(JobRunnerTest, RackOffcutsAreStockOnlyWhileTheRackIsEnabled) {
    Sheet(1, {"S1", "Glass", "2000", "2000", "5", "10"});
    Part(1, {"P1", "Glass", "600", "500", "R", "1"});
    JobList& rack = app_.lists.StringGridOffcutRack;
    test::SetRow(rack, 1, {"1", "Scrap_700X600_1", "Glass", "700", "600", "", "", "from job 7"});
    for (bool disabled : {true, false}) {
        app_.controls.OffcutsRackDisabled = disabled;
        ASSERT_TRUE(RunJob());
        const TPacket& layout = runner_.Result()[0];
        EXPECT_EQ(layout.owner, disabled ? owSheet : owOffcut) << disabled;
    }
    EXPECT_EQ(rack.cells.Cell(1, offcut_col::kCost), "0");
    EXPECT_EQ(rack.cells.Cell(1, offcut_col::kPriority), "0");

    // A second rack row with a word as its length fails the next job, with the focus on that row's
    // length cell on the offcuts page.
    test::SetRow(rack, 2, {"2", "Scrap_2", "Glass", "wide", "600"});
    EXPECT_FALSE(RunJob());
    const std::string& text = runner_.JobErrorText();
    EXPECT_TRUE(text.ends_with("]the data of field is invalid")) << text;
    const FocusRequest& focus = ui_.warnings.front().focus;
    EXPECT_EQ(focus.page, Page::pgOffcuts);
    EXPECT_EQ(focus.row, 2);
    EXPECT_EQ(focus.col, offcut_col::kLength);
}

// The offcut width of 2147483.647 plus a blade of 1 goes past the int32 measure. It is refused at
// the rack cell, the same way sheet and part sizes are.
TEST_F(JobRunnerTest, ARackOffcutTheBladeTakesBeyondTheMeasuresIsRefusedAtItsCell) {
    app_.controls.EditBladeWidth = "1";
    app_.controls.OffcutsRackDisabled = false;
    Sheet(1, {"S1", "Glass", "2000", "2000", "5", "10"});
    Part(1, {"P1", "Glass", "600", "500", "R", "1"});
    test::SetRow(app_.lists.StringGridOffcutRack, 3,
                 {"3", "Scrap_3", "Glass", "700", "2147483.647", "", "", ""});
    EXPECT_FALSE(RunJob());
    EXPECT_EQ(runner_.JobErrorText(),
              "[too large with the blade width and edge allowances]the data of field is invalid");
    const FocusRequest& focus = ui_.warnings.front().focus;
    EXPECT_EQ(focus.page, Page::pgOffcuts);
    EXPECT_EQ(focus.row, 3);
    EXPECT_EQ(focus.col, offcut_col::kWidth);
}

TEST_F(JobRunnerTest, EveryStartWritesTheSnapshotAndTheOptionsOnlyWithoutBatchSwitches) {
    Sheet(1, {"S1", "", "1000", "1000", "1", "1"});
    Part(1, {"P1", "", "500", "500", "R", "1"});
    // Both flag pairs keep dump.opt unwritten, yet each still writes the sheet and part snapshots.
    // Only the empty flags, run after them, write the options file.
    for (JobStartFlags batch : {JobStartFlags{true, false}, JobStartFlags{false, true}}) {
        RunJob(batch);
        EXPECT_TRUE(fs::exists(folder_ / "dump.sht"));
        EXPECT_TRUE(fs::exists(folder_ / "dump.prt"));
        EXPECT_FALSE(fs::exists(folder_ / "dump.opt"));
    }
    EXPECT_TRUE(events_.completions.back().focus_layouts);
    EXPECT_FALSE(events_.completions.front().focus_layouts); // "-auto:" keeps the focus
    EXPECT_TRUE(RunJob(JobStartFlags{}));
    EXPECT_TRUE(fs::exists(folder_ / "dump.opt"));
}

// The first run is synchronous and copied by value, because the worker run replaces the runner's
// result.
TEST_F(JobRunnerTest, TheWorkerGivesTheSameResultAsTheCallingThread) {
    Sheet(1, {"S1", "", "1200", "1000", "9", "1"});
    Part(1, {"P1", "", "500", "300", "R", "7"});
    Part(2, {"P2", "", "350", "250", "R", "5"});
    ASSERT_TRUE(RunJob());
    const TSchemes direct = runner_.Result();

    // Returns true when the job starts; the second start is refused while this one is running.
    ASSERT_TRUE(runner_.StartOptimizeClick(JobStartFlags{}));
    // Only one job at a time.
    EXPECT_FALSE(runner_.StartOptimizeClick(JobStartFlags{}));
    while (events_.finished == 0) {
        std::this_thread::yield();
    }
    EXPECT_NE(events_.finished_on, std::this_thread::get_id());
    // Called on the test thread, as the window would after the worker reports it has finished.
    // Only after this call is Running false and the worker's result readable, with both runs'
    // completions recorded.
    runner_.ThreadDone();
    EXPECT_FALSE(runner_.Running());
    ASSERT_EQ(runner_.Result().Count(), direct.Count());
    for (int i = 0; i < direct.Count(); ++i) {
        EXPECT_EQ(runner_.Result()[i].SeekString(), direct[i].SeekString());
        EXPECT_EQ(runner_.Result()[i].p_number, direct[i].p_number);
    }
    EXPECT_EQ(events_.completions.size(), 2u);
}

// The cut flag is kept and the profile register emptied before asserting. A failing ASSERT returns
// at once, and this order stops it from leaving the shared register filled. The triangle, with no
// rectangular part at all, must be cut 3 times and written to dump.apt.
TEST_F(JobRunnerTest, ProfilePartsAreCutWithoutAnyRectangularPart) {
    ProfileList& profiles = app_.lists.Profiles;
    ASSERT_EQ(AddStandardProfilePart(profiles.parts, "Tri", "", "Triangle1", {"300", "400", "500"},
                                     3, 3, "Glass", true),
              "");
    profiles.ShowAnyShapeList();
    Sheet(1, {"S1", "Glass", "1000", "1000", "5", "1"});
    const bool cut = RunJob();
    profiles.parts.RemoveAll(); // the profile register is the program's
    ASSERT_TRUE(cut) << runner_.JobErrorText();
    EXPECT_EQ(PiecesCut()["Tri"], 3);
    EXPECT_TRUE(fs::exists(folder_ / "dump.apt"));
}

// A result that used profile parts does not survive the deletion of all profiles.
TEST_F(JobRunnerTest, DeletingTheProfilesDiscardsTheResult) {
    ProfileList& profiles = app_.lists.Profiles;
    ASSERT_EQ(AddStandardProfilePart(profiles.parts, "Tri", "", "Triangle1", {"300", "400", "500"},
                                     1, 1, "Glass", true),
              "");
    profiles.ShowAnyShapeList();
    Sheet(1, {"S1", "Glass", "1000", "1000", "5", "1"});
    Part(1, {"P1", "Glass", "500", "500", "R", "1", "1", "R", "", ""});
    ASSERT_TRUE(RunJob()) << runner_.JobErrorText();
    profiles.AnyShapeDeleteAll();
    EXPECT_FALSE(runner_.HasResult());
}

// A word in the profile grid's quantity cell stops the job. The focus names the profiles page and
// the row of that cell.
TEST_F(JobRunnerTest, ABadProfileCellStopsTheJobAtThatCell) {
    ProfileList& profiles = app_.lists.Profiles;
    ASSERT_EQ(AddStandardProfilePart(profiles.parts, "Tri", "", "Triangle1", {"300", "400", "500"},
                                     3, 3, "Glass", true),
              "");
    profiles.ShowAnyShapeList();
    app_.lists.StringGridAnyShape.cells.SetCell(1, profile_col::kQty, "many");
    Sheet(1, {"S1", "Glass", "1000", "1000", "5", "1"});
    const bool cut = RunJob();
    profiles.parts.RemoveAll();
    EXPECT_FALSE(cut);
    EXPECT_TRUE(runner_.JobErrorText().ends_with("]the data of field is invalid"))
        << runner_.JobErrorText();
    EXPECT_EQ(ui_.warnings.front().focus.page, Page::pgProfiles);
    EXPECT_EQ(ui_.warnings.front().focus.row, 1);
}

// Without a result, re-layout does nothing but show one warning.
TEST_F(JobRunnerTest, ReLayoutWithoutAResultWarns) {
    EXPECT_FALSE(runner_.LayoutAgainClick());
    ASSERT_EQ(ui_.warnings.size(), 1u);
    EXPECT_EQ(ui_.warnings[0].text,
              "layout list is empty, please click optimize button in Toolsbar");
}

// Each layout is copied before LayoutAgainClick, because a successful re-layout replaces that
// entry and reports its index. Whether or not it succeeds, the layout's sheet count, material type
// and part counts must stay the same.
TEST_F(JobRunnerTest, ReLayoutKeepsWhatTheLayoutHoldsAndHowOftenItIsCut) {
    Sheet(1, {"S4", "4mm", "1000", "1000", "5", "1"});
    Sheet(2, {"S6", "6mm", "1000", "1000", "5", "1"});
    Part(1, {"P1", "4mm", "500", "500", "R", "8"});
    Part(2, {"P2", "6mm", "300", "200", "R", "6"});
    ASSERT_TRUE(RunJob());
    for (int index = 0; index < runner_.Result().Count(); ++index) {
        const TPacket before = runner_.Result()[index];
        runner_.current_layout = index;
        if (runner_.LayoutAgainClick()) {
            EXPECT_EQ(events_.replaced.back(), index);
        }
        const TPacket& after = runner_.Result()[index];
        EXPECT_EQ(after.p_number, before.p_number);
        EXPECT_EQ(after.MatType, before.MatType);
        ASSERT_EQ(after.numbers.Count(), before.numbers.Count());
        for (int k = 0; k < before.numbers.Count(); ++k) {
            EXPECT_EQ(after.numbers.Part(k).p_lab, before.numbers.Part(k).p_lab);
            EXPECT_EQ(after.numbers.Number(k), before.numbers.Number(k));
        }
    }
}

} // namespace
} // namespace kerfline
