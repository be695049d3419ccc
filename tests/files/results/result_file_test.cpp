#include "core/job_options.h"
#include "core/profile_register.h"
#include "engine/offcut_extraction.h"
#include "files/ini/ini_file.h"
#include "files/results/result_file.h"
#include "geometry/profile_parts.h"
#include "optimizer/optimize2d.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kerfline {
namespace {

using test::ScratchFolder;

int LabelIndex(const TPanels& panels, const std::string& label) {
    for (int i = 0; i < panels.Count(); ++i) {
        if (panels[i].p_lab == label) {
            return i;
        }
    }
    return -1;
}

// Every field of two panels, the edge type by what it holds.
void ExpectSamePanel(const T2DStock& a, const T2DStock& b, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.p_id, b.p_id);
    EXPECT_EQ(a.p_cx, b.p_cx);
    EXPECT_EQ(a.p_cy, b.p_cy);
    EXPECT_EQ(a.p_can_rotate, b.p_can_rotate);
    EXPECT_EQ(a.p_offset, b.p_offset);
    EXPECT_EQ(a.p_lab, b.p_lab);
    EXPECT_EQ(a.p_number, b.p_number);
    EXPECT_EQ(a.p_cost, b.p_cost);
    EXPECT_EQ(a.p_utli, b.p_utli); // exactly
    EXPECT_EQ(a.p_single, b.p_single);
    EXPECT_EQ(a.p_shape, b.p_shape);
    EXPECT_EQ(a.p_profile_id, b.p_profile_id);
    EXPECT_EQ(a.p_profile_rm, b.p_profile_rm);
    EXPECT_EQ(a.disp_XSize, b.disp_XSize);
    EXPECT_EQ(a.disp_YSize, b.disp_YSize);
    EXPECT_EQ(a.disp_SlotNO, b.disp_SlotNO);
    EXPECT_EQ(a.disp_Comment, b.disp_Comment);
    EXPECT_EQ(a.MatType, b.MatType);
    EXPECT_EQ(a.Priority, b.Priority);
    EXPECT_EQ(a.owner, b.owner);
    EXPECT_EQ(a.bReverse, b.bReverse);
    EXPECT_EQ(a.count_available_offcut, b.count_available_offcut);
    ASSERT_EQ(a.pPartEdge == nullptr, b.pPartEdge == nullptr);
    if (a.pPartEdge != nullptr) {
        EXPECT_EQ(a.pPartEdge->sEdgeLabel, b.pPartEdge->sEdgeLabel);
        EXPECT_EQ(a.pPartEdge->nGL, b.pPartEdge->nGL);
        EXPECT_EQ(a.pPartEdge->sBT, b.pPartEdge->sBT);
    }
}

void ExpectSamePanels(const TPanels& a, const TPanels& b, const std::string& where) {
    ASSERT_EQ(a.Count(), b.Count()) << where;
    for (int i = 0; i < a.Count(); ++i) {
        ExpectSamePanel(a[i], b[i], where + " " + std::to_string(i));
    }
}

void ExpectSameLayout(const TPacket& a, const TPacket& b, const std::string& where) {
    ExpectSamePanel(a, b, where);
    EXPECT_EQ(a.rFastUtil, b.rFastUtil) << where;
    EXPECT_EQ(a.IsFullLayout, b.IsFullLayout) << where;
    ExpectSamePanels(a.numbers.ToPanels(), b.numbers.ToPanels(), where + " numbers");
    ExpectSamePanels(a.used_parts, b.used_parts, where + " pieces");
    ExpectSamePanels(a.available_rects, b.available_rects, where + " free");
}

// A real job's result: two sheet sizes (one a rack offcut with its slot), a part with an edge
// type, a profile, texts that need escaping, and one layout edited by hand afterwards.
class ResultFileTest : public ::testing::Test {
protected:
    ResultFileTest() : scope_(options_) {
        options_.cut_mode = CUT_MODE::cmGuillotine;
        options_.BLADE_WIDTH = 4000;
        options_.BLADE_WIDTH_TEXT = "4";
        options_.OFFCUTS_PREFIX = "Scrap_";
        options_.MEASURE = "mm";
        options_.DXF_FONT_SIZE = 4.25;
        options_.printer_fonts[2] = PrinterFont{"Noto Sans", 60, {true, false, true, false}};
        auto edge = std::make_shared<TPartEdge>();
        edge->sEdgeLabel = "Polished | 1\\mm ";
        edge->nGL = 1000;
        edge->sGL = "1";
        edge->sBT = "0.5";
        edge_ = edge;

        ProfileRegister().RemoveAll();
        EXPECT_EQ(AddStandardProfilePart(profiles_, "Arch", "arched", "Disc3", {"300", "90"}, 2, 2,
                                         "Glass", true),
                  "");

        job_.SetProgress(progress_);
        job_.StartJobClock();
        EXPECT_EQ(job_.AddSheet("S1", "3210", "2250", "first\tsheet", "", 3214000, 2254000, 5, 0,
                                7000, owSheet),
                  "");
        EXPECT_EQ(
            job_.AddSheet("Scrap_9", "1500", "800", "", "7", 1504000, 804000, 1, 0, 0, owOffcut),
            "");
        EXPECT_EQ(job_.AddPart("P|1", "500", "300", "trailing blanks  ", 504000, 304000, true, 60,
                               60, shRect, edge_),
                  "");
        EXPECT_EQ(job_.AddPart("Ø2 \"round\"", "350", "350", "", 354000, 354000, false, 3, 3,
                               shCirc, nullptr),
                  "");
        EXPECT_EQ(job_.AddAnyShapePart(profiles_.ProfileParts[0], 2), "");
        EXPECT_EQ(job_.GenAllRealXY(), "");
        EXPECT_EQ(job_.Run(), "");
        // The stock list keeps what a rack offcut's slot is.
        job_.sheets[1].disp_SlotNO = "7";
        for (TPacket& layout : job_.best_result) {
            layout.MatType = "Glass";
            GenLayoutOffcuts(layout);
        }
        // A hand edit: the first layout's first piece moved and turned.
        TPacket& edited = job_.best_result[0];
        edited.used_parts[0].reverse();
        edited.used_parts[0].p_offset.x += 1234;
        edited.p_utli = 0.1 + 0.2;

        source_.options = options_;
        source_.controls.EditBladeWidth = "4";
        source_.controls.MemoGCodePrefix = {"G21", "G90"};
        source_.controls.RadioGroupLayoutsOrder = 1;
        source_.sheets.SetRowCount(4);
        source_.sheets.SetCell(1, 0, "S1");
        source_.sheets.SetCell(1, 7, " a note, with | and \\ ");
        source_.parts.SetCell(1, 0, "P|1");
        notes_ = {"------>  Panels Type [Oak] Parts'quantity=0"};
    }

    ~ResultFileTest() override { ProfileRegister().RemoveAll(); }

    ResultToWrite ToWrite() const {
        ResultToWrite written{job_.best_result, job_.TV_result,     job_.parts, job_.MinParts,
                              job_.sheets,      job_.m_rest_sheets, notes_,     1,
                              source_,          profiles_,          {}};
        for (int i = 0; i < ProfileRegister().Count(); ++i) {
            written.profiles.push_back(&ProfileRegister()[i]);
        }
        return written;
    }

    JobOptions options_;
    ScopedJobOptions scope_;
    std::shared_ptr<const TPartEdge> edge_;
    ProfilePartLists profiles_;
    NoProgress progress_;
    TOptimize2d job_;
    JobSource source_;
    std::vector<std::string> notes_;
    int current_ = 1;
};

TEST_F(ResultFileTest, AWrittenResultReadsBackExactly) {
    ScratchFolder folder;
    ASSERT_GE(job_.best_result.Count(), 2);
    const ResultToWrite written = ToWrite();
    ASSERT_EQ(WriteResultFile(folder / "job.klr", written), "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"job.klr"});

    const ResultFileReading reading = ReadResultFile(folder / "job.klr");
    ASSERT_TRUE(reading) << static_cast<int>(reading.problem) << " " << reading.detail;
    const ResultFile& read = reading.file;
    ASSERT_EQ(read.result.layouts.Count(), job_.best_result.Count());
    for (int l = 0; l < job_.best_result.Count(); ++l) {
        ExpectSameLayout(job_.best_result[l], read.result.layouts[l],
                         "layout " + std::to_string(l));
    }
    ExpectSameLayout(job_.TV_result, read.result.first_layout, "first layout");
    ExpectSamePanels(job_.parts, read.result.parts, "parts");
    ExpectSamePanels(job_.MinParts, read.result.min_parts, "required");
    ExpectSamePanels(job_.sheets, read.result.sheets, "sheets");
    ExpectSamePanels(job_.m_rest_sheets, read.result.rest_sheets, "stock left");
    // The rack offcut keeps its slot, which a copied panel would lose.
    EXPECT_EQ(read.result.sheets[1].disp_SlotNO, "7");
    EXPECT_EQ(read.result.notes, notes_);
    EXPECT_EQ(read.current_layout, 1);

    // The edge type is the file's own record, with the texts and amounts it had.
    ASSERT_EQ(read.edges.size(), 1u);
    const int edged = LabelIndex(read.result.parts, "P|1");
    ASSERT_GE(edged, 0);
    EXPECT_EQ(read.result.parts[edged].pPartEdge, read.edges[0]);
    EXPECT_EQ(read.edges[0]->sEdgeLabel, edge_->sEdgeLabel);

    EXPECT_EQ(read.source.options, options_);
    EXPECT_EQ(read.source.controls.MemoGCodePrefix, source_.controls.MemoGCodePrefix);
    EXPECT_EQ(read.source.controls.RadioGroupLayoutsOrder, 1);
    EXPECT_EQ(read.source.controls.EditBladeWidth, "4");
    for (int row = 1; row < source_.sheets.RowCount(); ++row) {
        EXPECT_EQ(read.source.sheets.Row(row), source_.sheets.Row(row)) << row;
    }
    EXPECT_EQ(read.source.sheets.RowCount(), source_.sheets.RowCount());
    EXPECT_EQ(read.source.parts.Cell(1, 0), "P|1");

    ExpectSamePanels(profiles_.ProfileParts, read.profile_parts.ProfileParts, "profiles");
    ASSERT_EQ(read.profiles.size(), 1u);
    const TTrapezium& arch = *ProfileRegister().GetTrapezium("Arch");
    for (int variant = 0; variant < 4; ++variant) {
        EXPECT_EQ(read.profiles[0].GetProfile(variant), arch.GetProfile(variant)) << variant;
        EXPECT_EQ(read.profiles[0].GetCutProfile(variant), arch.GetCutProfile(variant));
        EXPECT_EQ(read.profiles[0].GetClickProfile(variant), arch.GetClickProfile(variant));
    }
    EXPECT_EQ(read.profiles[0].para1, arch.para1);
    EXPECT_EQ(read.profiles[0].p_CL, arch.p_CL);

    // Written again, the file is the same text.
    EXPECT_EQ(ResultFileText(kerfline::ToWrite(read)), ResultFileText(written));
}

TEST_F(ResultFileTest, ATextLongerThanALineIsCutAndTheFileStaysReadable) {
    const int part = LabelIndex(job_.parts, "P|1");
    ASSERT_GE(part, 0);
    job_.parts[part].disp_Comment = std::string(3000, 'x') + "é";
    const ResultFileReading reading = ReadResultText(ResultFileText(ToWrite()));
    ASSERT_TRUE(reading) << static_cast<int>(reading.problem) << " " << reading.detail;
    const std::string& comment = reading.file.result.parts[part].disp_Comment;
    EXPECT_LT(comment.size(), TIniFile::kMaxValueLength);
    EXPECT_GT(comment.size(), 1500u);
    EXPECT_EQ(comment.substr(0, 10), std::string(10, 'x'));
    EXPECT_EQ(reading.file.result.parts[part].p_lab, "P|1");
}

// A file that is not a result the program can use, made from a good one.
struct DamageCase {
    const char* name;
    ResultFileProblem problem;
    std::string (*damage)(const std::string& good);
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? "no " + from : text.replace(at, from.size(), to);
}

class DamagedResultFileTest : public ResultFileTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedResultFileTest, IsRefusedWithItsProblemAndGivesNothing) {
    ScratchFolder folder;
    const std::string good = ResultFileText(ToWrite());
    const std::string bad = GetParam().damage(good);
    ASSERT_NE(bad, good);
    const ResultFileReading reading = ReadResultText(bad);
    EXPECT_EQ(reading.problem, GetParam().problem) << reading.detail;
    EXPECT_FALSE(reading);
    EXPECT_TRUE(reading.file.result.layouts.empty());
    EXPECT_TRUE(reading.file.edges.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedResultFileTest,
    ::testing::Values(
        DamageCase{"Empty", ResultFileProblem::rpForeign,
                   [](const std::string&) { return std::string(); }},
        DamageCase{"AnOptionFile", ResultFileProblem::rpForeign,
                   [](const std::string&) { return std::string("[OPTION]\nBLADE_WIDTH=4\n"); }},
        DamageCase{"Binary", ResultFileProblem::rpForeign,
                   [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }},
        DamageCase{
            "Newer", ResultFileProblem::rpNewer,
            [](const std::string& good) { return Replace(good, "VERSION=1\n", "VERSION=2\n"); }},
        DamageCase{"CutInTheMiddle", ResultFileProblem::rpDamaged,
                   [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        DamageCase{"ARecordCutShort", ResultFileProblem::rpDamaged,
                   [](const std::string& good) { return Replace(good, "|.\n", "\n"); }},
        DamageCase{"AFieldThatIsNoNumber", ResultFileProblem::rpDamaged,
                   [](const std::string& good) { return Replace(good, "U1=", "U1=x"); }},
        DamageCase{
            "AMissingLayout", ResultFileProblem::rpDamaged,
            [](const std::string& good) { return Replace(good, "[LAYOUT1]", "[LAYOUT_GONE]"); }},
        DamageCase{"AnEdgeTypeThatIsNotThere", ResultFileProblem::rpDamaged,
                   [](const std::string& good) { return Replace(good, "EDGES=1", "EDGES=0"); }},
        DamageCase{"CountsOverOtherParts", ResultFileProblem::rpDamaged,
                   [](const std::string& good) {
                       return Replace(good, "[JOB_PARTS]\nCOUNT=3", "[JOB_PARTS]\nCOUNT=2");
                   }},
        DamageCase{"ABadEscape", ResultFileProblem::rpDamaged,
                   [](const std::string& good) { return Replace(good, "P\\p1", "P\\q1"); }},
        DamageCase{
            "AHugeCount", ResultFileProblem::rpDamaged,
            [](const std::string& good) { return Replace(good, "LAYOUTS=", "LAYOUTS=9999999"); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ResultFileReading, AFileThatCannotBeReadSaysSo) {
    ScratchFolder folder;
    EXPECT_EQ(ReadResultFile(folder / "missing.klr").problem, ResultFileProblem::rpUnreadable);
    EXPECT_EQ(ReadResultFile(folder.path()).problem, ResultFileProblem::rpUnreadable);
}

} // namespace
} // namespace kerfline
