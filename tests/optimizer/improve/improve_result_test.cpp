/*
 * Loads jobs of sheets and parts into a TOptimize2d, runs the selection, then calls
 * ImproveResultWithin with a budget in work units and inspects the report, best_result and
 * m_rest_sheets it leaves behind. The fixture judges results with its own code: ExpectValid checks
 * geometry and counts through the independent box checks, Measure ranks results by cost, and
 * Describe turns layouts into text that can be compared. A fixed dissection shows a sheet saved
 * from every start corner. Other tests cover the switched-on option, repeatability, stopping,
 * rolling mode and a result that cannot be beaten. Seeded random jobs across cut modes, blades,
 * breaking sizes, cost, rack offcuts, optional parts and a profile check that a replaced result is
 * never worse or invalid.
 */
#include "core/job_options.h"
#include "core/profile_register.h"
#include "optimizer/improve/improve_result.h"
#include "optimizer/optimize2d.h"
#include "tests/optimizer/improve/independent_checks.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kerfline {
namespace {

// One stock line as passed to AddSheet; by default a plain sheet of priority 0 and cost 1, while
// owOffcut marks the rack offcuts of the random jobs.
struct SheetSpec {
    std::string label;
    int32_t cx, cy, quantity;
    int32_t priority = 0;
    int32_t cost = 1;
    PANEL_OWNER owner = owSheet;
};

// Load passes quantity as the required count and max_quantity, when above 0, as the most that may
// be cut, so a larger max_quantity makes the extra copies optional.
struct PartSpec {
    std::string label;
    int32_t cx, cy, quantity;
    bool rotatable = true;
    int32_t max_quantity = 0; // 0: the quantity
    // shAnyShape sends the part through a T2DStock profile and AddAnyShapePart instead of AddPart.
    PANEL_SHAPE shape = shRect;
};

// A job as plain data, so the same job can be loaded again for a second run.
struct Job {
    std::vector<SheetSpec> sheets;
    std::vector<PartSpec> parts;
};

// The selection's result before the improvement, and the optimizer after it.
struct Outcome {
    // Copied before ImproveResultWithin runs, because the tests then compare it with the
    // optimizer's best_result, which the improvement may replace.
    TSchemes selected;
    TPanels selected_rest;
    ImproveReport report;
};

class ImproveResultTest : public ::testing::Test {
protected:
    // options_ is declared before scope_, so it is built before scope_ is initialised from it;
    // every test starts in guillotine mode unless it sets cut_mode itself.
    ImproveResultTest() : scope_(options_) { options_.cut_mode = CUT_MODE::cmGuillotine; }
    // Clears the profile register that MakeJob fills with a trapezium, so no profile carries over
    // to the next test.
    ~ImproveResultTest() override { ProfileRegister().RemoveAll(); }

    // Empties the optimizer and reseeds its random source and job clock before adding stock, so
    // loading the same job twice starts from the same state; every add must return an empty
    // string.
    void Load(const Job& job) {
        optimizer_.RemoveAll();
        optimizer_.Random().Seed();
        optimizer_.StartJobClock();
        for (const SheetSpec& s : job.sheets) {
            ASSERT_EQ(optimizer_.AddSheet(s.label, "", "", "", "", s.cx, s.cy, s.quantity,
                                          s.priority, s.cost, s.owner),
                      "");
        }
        for (const PartSpec& p : job.parts) {
            // Example: quantity 3 with max_quantity 0 gives most 3; with max_quantity 6 up to 6
            // may be cut, 3 of them required.
            const int32_t most = p.max_quantity > 0 ? p.max_quantity : p.quantity;
            // Profile parts go in as a T2DStock owned by owPart; the continue skips the
            // rectangular AddPart below.
            if (p.shape == shAnyShape) {
                T2DStock profile;
                profile.p_lab = p.label;
                profile.p_cx = p.cx;
                profile.p_cy = p.cy;
                profile.p_number = most;
                profile.p_shape = shAnyShape;
                profile.p_can_rotate = p.rotatable;
                profile.owner = owPart;
                ASSERT_EQ(optimizer_.AddAnyShapePart(profile, p.quantity), "");
                continue;
            }
            ASSERT_EQ(optimizer_.AddPart(p.label, "", "", "", p.cx, p.cy, p.rotatable, most,
                                         p.quantity, p.shape, nullptr),
                      "");
        }
        optimizer_.GenAllRealXY();
    }

    // Runs the job as selected, then the improvement with a budget in work units.
    Outcome Improve(const Job& job, int64_t work) {
        Outcome outcome;
        // Switched off for Run so that best_result afterwards is the selection alone; the
        // improvement is then called directly with the given budget.
        options_.IMPROVE_RESULT = false;
        Load(job);
        EXPECT_EQ(optimizer_.Run(), "");
        outcome.selected = optimizer_.best_result;
        outcome.selected_rest = optimizer_.m_rest_sheets;
        outcome.report = ImproveResultWithin(optimizer_, work);
        return outcome;
    }

    // Counts physical sheets: each layout counts p_number times, so a layout cut on 3 sheets plus
    // a single one give 4.
    static int Sheets(const TSchemes& result) {
        int sheets = 0;
        for (const TPacket& layout : result) {
            sheets += layout.p_number;
        }
        return sheets;
    }

    // Every layout checked without the engine: its pieces within the stored sheet (usable size
    // plus one kerf), apart (their stored sizes keep one kerf between them), cuttable edge to
    // edge in guillotine mode, with no strip narrower than the breaking size; its counts match
    // its pieces; the pieces cut are within the quantities and the sheets within the stock.
    void ExpectValid(const TSchemes& result, bool bought_before) {
        // cut gathers each part's pieces over all sheets and used each stock line's sheets, both
        // indexed by p_id.
        std::vector<int64_t> cut(static_cast<size_t>(optimizer_.parts.Count()), 0);
        std::vector<int64_t> used(static_cast<size_t>(optimizer_.sheets.Count()), 0);
        for (const TPacket& layout : result) {
            ASSERT_GE(layout.p_id, 0);
            ASSERT_LT(layout.p_id, optimizer_.sheets.Count());
            const T2DStock& sheet = optimizer_.sheets[layout.p_id];
            // A layout must keep its stock line's stored size and label, so the box checks below
            // run against the sheet it claims.
            ASSERT_EQ(layout.p_cx, sheet.p_cx);
            ASSERT_EQ(layout.p_cy, sheet.p_cy);
            ASSERT_EQ(layout.p_lab, sheet.p_lab);
            ASSERT_GT(layout.p_number, 0);
            used[static_cast<size_t>(layout.p_id)] += layout.p_number;
            std::vector<test::Box> boxes;
            // placed counts this layout's pieces per part, for one sheet, to compare with the
            // layout's numbers table.
            std::vector<int64_t> placed(cut.size(), 0);
            for (const T2DStock& piece : layout.used_parts) {
                // Right and bottom are computed in int64_t, so offset plus size is summed without
                // int32_t arithmetic.
                boxes.push_back({piece.p_offset.x, piece.p_offset.y,
                                 int64_t{piece.p_offset.x} + piece.p_cx,
                                 int64_t{piece.p_offset.y} + piece.p_cy});
                ASSERT_GE(piece.p_id, 0);
                ASSERT_LT(piece.p_id, optimizer_.parts.Count());
                ASSERT_EQ(piece.p_lab, optimizer_.parts[piece.p_id].p_lab);
                placed[static_cast<size_t>(piece.p_id)] += piece.p_number;
            }
            ASSERT_TRUE(test::Inside(boxes, layout.p_cx, layout.p_cy));
            ASSERT_TRUE(test::Apart(boxes));
            // The edge-to-edge check applies in guillotine mode only; nested layouts are held to
            // the other checks.
            if (options_.IsGuillotine()) {
                ASSERT_TRUE(test::GuillotineCuttable(boxes, {0, 0, layout.p_cx, layout.p_cy}));
            }
            // With DEPARTABLE_SIZE 0 this check passes at once.
            ASSERT_TRUE(
                test::StripsOfAtLeast(boxes, layout.p_cx, layout.p_cy, options_.DEPARTABLE_SIZE));
            ASSERT_EQ(layout.numbers.Count(), optimizer_.parts.Count());
            for (int k = 0; k < layout.numbers.Count(); ++k) {
                ASSERT_EQ(layout.numbers.Number(k), placed[static_cast<size_t>(k)]);
                // A layout's count for a part is multiplied by the sheets it is cut on: 2 pieces
                // on a layout with p_number 3 add 6.
                cut[static_cast<size_t>(k)] += int64_t{layout.numbers.Number(k)} * layout.p_number;
            }
        }
        for (int k = 0; k < optimizer_.parts.Count(); ++k) {
            EXPECT_GE(cut[static_cast<size_t>(k)], optimizer_.MinParts[k].p_number) << k;
            EXPECT_LE(cut[static_cast<size_t>(k)], optimizer_.parts[k].p_number) << k;
        }
        for (int s = 0; s < optimizer_.sheets.Count(); ++s) {
            const T2DStock& sheet = optimizer_.sheets[s];
            // Plain sheets may go past their stock only when the selection already bought; then
            // only the bound of 9999 applies, while rack offcuts always stay within their count.
            const bool may_buy = bought_before && sheet.owner == owSheet;
            EXPECT_LE(used[static_cast<size_t>(s)], may_buy ? 9999 : sheet.p_number) << s;
        }
    }

    // What a result costs, most telling first: material bought beyond the stock, then the
    // material of each stock class from the last used (highest priority number; a priority's
    // new sheets after its rack offcuts) to the first; material is the sheet area, or its price
    // when cost decides.
    std::vector<double> Measure(const TSchemes& result) const {
        // Keys sort by priority descending and, within a priority, plain sheets (1) before offcuts
        // (0); every class starts at 0, so any two results give vectors of the same length and
        // order.
        std::map<std::pair<int32_t, int>, double, std::greater<>> classes;
        for (const T2DStock& sheet : optimizer_.sheets) {
            classes[{sheet.Priority, sheet.owner == owSheet ? 1 : 0}] = 0.0;
        }
        std::vector<int64_t> used(static_cast<size_t>(optimizer_.sheets.Count()), 0);
        for (const TPacket& layout : result) {
            used[static_cast<size_t>(layout.p_id)] += layout.p_number;
        }
        double bought = 0.0;
        for (int s = 0; s < optimizer_.sheets.Count(); ++s) {
            const T2DStock& sheet = optimizer_.sheets[s];
            const double one =
                options_.COST_OPTIMIZE ? sheet.p_cost : double(sheet.p_cx) * sheet.p_cy;
            // Sheets up to the stock count go to their class and the excess is bought: 5 used of a
            // stock of 3 sheets of area 600000 add 2 x 600000 to bought and 3 x 600000 to the
            // class.
            const int64_t held = std::min<int64_t>(used[static_cast<size_t>(s)], sheet.p_number);
            bought += (used[static_cast<size_t>(s)] - held) * one;
            classes[{sheet.Priority, sheet.owner == owSheet ? 1 : 0}] += held * one;
        }
        // bought comes first, so comparing two measures as vectors ranks any purchase above every
        // class's material.
        std::vector<double> measure{bought};
        for (const auto& [key, material] : classes) {
            measure.push_back(material);
        }
        return measure;
    }

    // Every layout with its pieces, where they lie and how large they are.
    static std::vector<std::string> Describe(const TSchemes& result) {
        // Each layout becomes its label and repeat count followed by every piece as label@x,y:wxh;
        // comparing these lists checks layouts for equality in order.
        std::vector<std::string> texts;
        for (const TPacket& layout : result) {
            std::string text = layout.p_lab + " x" + std::to_string(layout.p_number);
            for (const T2DStock& p : layout.used_parts) {
                text += " " + p.p_lab + "@" + std::to_string(p.p_offset.x) + "," +
                        std::to_string(p.p_offset.y) + ":" + std::to_string(p.p_cx) + "x" +
                        std::to_string(p.p_cy);
            }
            texts.push_back(text);
        }
        return texts;
    }

    // True when any stock line is used more times than its count, such as 51 sheets taken from a
    // line of 50.
    static bool Bought(const TSchemes& result, const TPanels& sheets) {
        std::vector<int64_t> used(static_cast<size_t>(sheets.Count()), 0);
        for (const TPacket& layout : result) {
            used[static_cast<size_t>(layout.p_id)] += layout.p_number;
        }
        for (int s = 0; s < sheets.Count(); ++s) {
            if (used[static_cast<size_t>(s)] > sheets[s].p_number) {
                return true;
            }
        }
        return false;
    }

    JobOptions options_;
    ScopedJobOptions scope_;
    TOptimize2d optimizer_;
};

// Sixteen pieces cut from two 1000 x 600 sheets by edge-to-edge cuts: their area is exactly two
// sheets, so two is the fewest, and the selection needs three.
Job TwoSheetDissection(int32_t blade) {
    // Cut sizes; with a blade of 4 the sheet is stored as 996000 x 596000 and the first piece as
    // 396000 x 246000.
    const int32_t sizes[][2] = {{400, 250}, {150, 150}, {100, 600}, {350, 350},
                                {150, 150}, {150, 400}, {150, 100}, {850, 450},
                                {650, 150}, {400, 200}, {150, 200}, {350, 250},
                                {100, 150}, {100, 150}, {400, 150}, {150, 200}};
    Job job;
    // Stored sizes are cut sizes plus one kerf: these pieces and sheet tile the same way.
    job.sheets.push_back({"Sheet", (1000 - blade) * 1000, (600 - blade) * 1000, 50});
    int n = 0;
    for (const auto& size : sizes) {
        // Every part is wanted once and may not turn, so only the arrangement decides the sheet
        // count.
        job.parts.push_back({"P" + std::to_string(n++), (size[0] - blade) * 1000,
                             (size[1] - blade) * 1000, 1, false});
    }
    return job;
}

struct DissectionCase {
    std::string name;
    int32_t blade;
    int corner; // the start corner the improvement packs from
};

class ImproveDissection : public ImproveResultTest,
                          public ::testing::WithParamInterface<DissectionCase> {};

TEST_P(ImproveDissection, SavesTheSheetTheSelectionWastes) {
    const DissectionCase& c = GetParam();
    options_.BLADE_WIDTH = c.blade * 1000;
    // The selection packs from the top left; the corner is changed for the improvement only.
    Outcome outcome;
    options_.WHICH_CORNER = 1;
    Load(TwoSheetDissection(c.blade));
    ASSERT_EQ(optimizer_.Run(), "");
    outcome.selected = optimizer_.best_result;
    // Guards the premise: were the selection already at two sheets, nothing would be left for the
    // improvement to save.
    ASSERT_EQ(Sheets(outcome.selected), 3) << "the selection has changed: find another case";
    options_.WHICH_CORNER = c.corner;
    outcome.report = ImproveResultWithin(optimizer_, 5'000'000);
    ASSERT_TRUE(outcome.report.replaced);
    EXPECT_EQ(Sheets(optimizer_.best_result), 2);
    ExpectValid(optimizer_.best_result, false);
    // 50 in stock less the 2 sheets the improved result uses.
    EXPECT_EQ(optimizer_.m_rest_sheets[0].p_number, 48);
    // Packing starts in the chosen corner: some piece of every layout lies in it.
    for (const TPacket& layout : optimizer_.best_result) {
        // Corners: 1 top left, 2 bottom left, 3 top right, 4 bottom right; a piece is at the right
        // when it ends at the sheet's width and at the left when it starts at 0, and likewise for
        // top and bottom.
        const bool right = c.corner == 3 || c.corner == 4;
        const bool bottom = c.corner == 2 || c.corner == 4;
        const bool in_corner =
            std::any_of(layout.used_parts.begin(), layout.used_parts.end(), [&](const T2DStock& p) {
                const bool x = right ? p.p_offset.x + p.p_cx == layout.p_cx : p.p_offset.x == 0;
                const bool y = bottom ? p.p_offset.y + p.p_cy == layout.p_cy : p.p_offset.y == 0;
                return x && y;
            });
        EXPECT_TRUE(in_corner) << layout.p_lab;
    }
}

// Blades 0, 2 and 4 across all four corners; each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Jobs, ImproveDissection,
    ::testing::Values(DissectionCase{"NoBladeFromTopLeft", 0, 1},
                      DissectionCase{"FourMillimetreBladeFromBottomRight", 4, 4},
                      DissectionCase{"TwoMillimetreBladeFromTopRight", 2, 3},
                      DissectionCase{"NoBladeFromBottomLeft", 0, 2}),
    [](const ::testing::TestParamInfo<DissectionCase>& info) { return info.param.name; });

TEST_F(ImproveResultTest, RunsAfterTheSelectionWhenSwitchedOn) {
    // Here the improvement runs inside Run itself, limited by seconds rather than by a work
    // budget.
    options_.IMPROVE_RESULT = true;
    options_.IMPROVE_SECONDS = 5; // the lower bound ends the search as soon as two sheets hold all
    Load(TwoSheetDissection(0));
    ASSERT_EQ(optimizer_.Run(), "");
    EXPECT_EQ(Sheets(optimizer_.best_result), 2);
    ExpectValid(optimizer_.best_result, false);
}

TEST_F(ImproveResultTest, TheSameJobTwiceGivesTheSameLayouts) {
    // Each call reloads the job, which reseeds the optimizer's random source, so any difference
    // between the runs would show in the described layouts.
    auto layouts = [&] {
        Improve(TwoSheetDissection(3), 3'000'000);
        return Describe(optimizer_.best_result);
    };
    options_.BLADE_WIDTH = 3000;
    const auto first = layouts();
    const auto second = layouts();
    EXPECT_EQ(first, second);
    // Two layouts: each part is wanted once, so no layout can be repeated on a second sheet.
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(ImproveResultTest, AStopEndsTheSearchAndLeavesTheSelection) {
    Load(TwoSheetDissection(0));
    ASSERT_EQ(optimizer_.Run(), "");
    const std::vector<std::string> selected = Describe(optimizer_.best_result);
    ASSERT_EQ(Sheets(optimizer_.best_result), 3);
    // The stop is requested before the call, which must throw WorkStopped and leave best_result as
    // the selection made it.
    optimizer_.Stop().Request();
    EXPECT_THROW(ImproveResultWithin(optimizer_, 5'000'000), WorkStopped);
    // Cleared so the second call runs its search unhindered.
    optimizer_.Stop().Clear();
    EXPECT_EQ(Describe(optimizer_.best_result), selected);
    // Asked again without the stop, the same search saves the sheet.
    EXPECT_TRUE(ImproveResultWithin(optimizer_, 5'000'000).replaced);
    EXPECT_EQ(Sheets(optimizer_.best_result), 2);
}

TEST_F(ImproveResultTest, LeavesRollingLayoutsAlone) {
    // In rolling mode the report shows no search and the sheet count stays the selection's.
    options_.cut_mode = CUT_MODE::cmRolling;
    const Outcome outcome = Improve(TwoSheetDissection(0), 3'000'000);
    EXPECT_FALSE(outcome.report.searched);
    EXPECT_EQ(Sheets(optimizer_.best_result), Sheets(outcome.selected));
}

TEST_F(ImproveResultTest, DoesNotSearchWhenTheResultCannotBeBeaten) {
    // Four 500 x 300 pieces fill one 1000 x 600 sheet: one sheet is all anything can use.
    Job job;
    job.sheets.push_back({"Sheet", 1000000, 600000, 5});
    job.parts.push_back({"A", 500000, 300000, 4});
    const Outcome outcome = Improve(job, 3'000'000);
    // The search is skipped because the selection already meets the lower bound of one sheet.
    EXPECT_FALSE(outcome.report.searched);
    EXPECT_EQ(Sheets(optimizer_.best_result), 1);
}

// Each field sets one option or one feature of the generated job; the seed makes the job
// repeatable.
struct RandomCase {
    std::string name;
    uint32_t seed;
    CUT_MODE mode;
    int32_t blade;
    int32_t min_strip;
    bool cost;
    int sheet_sizes;
    bool rack_offcuts;
    bool optional_parts;
    bool profile;
};

class ImproveRandomJobs : public ImproveResultTest,
                          public ::testing::WithParamInterface<RandomCase> {
protected:
    Job MakeJob() {
        const RandomCase& c = GetParam();
        std::mt19937 random(c.seed);
        Job job;
        // trim is 10000, 15000 or 20000 and comes off both ends: a drawn width of 2000 with trim
        // 10000 is stored as 2000000 - 20000 = 1980000.
        const int32_t trim = 10000 + static_cast<int32_t>(random() % 3) * 5000;
        // The first stock line holds 40 sheets and the others 2 to 4; priorities are 0 or 1 and
        // costs 10 to 99.
        for (int s = 0; s < c.sheet_sizes; ++s) {
            // Trimmed as the job trims them: both ends of both sides.
            job.sheets.push_back({"Sheet" + std::to_string(s),
                                  (1400 + static_cast<int32_t>(random() % 1200)) * 1000 - 2 * trim,
                                  (900 + static_cast<int32_t>(random() % 700)) * 1000 - 2 * trim,
                                  s == 0 ? 40 : 2 + static_cast<int32_t>(random() % 3),
                                  static_cast<int32_t>(random() % 2),
                                  10 + static_cast<int32_t>(random() % 90)});
        }
        if (c.rack_offcuts) {
            for (int r = 0; r < 3; ++r) {
                // Three rack offcuts of one sheet each, owned by owOffcut with priority 0 or 1 and
                // cost 5 to 24, so Measure counts them in their own classes.
                job.sheets.push_back({"Rack" + std::to_string(r),
                                      (500 + static_cast<int32_t>(random() % 700)) * 1000,
                                      (300 + static_cast<int32_t>(random() % 500)) * 1000, 1,
                                      static_cast<int32_t>(random() % 2),
                                      5 + static_cast<int32_t>(random() % 20), owOffcut});
            }
        }
        // 10 to 17 part types, each 120000 to 819000 by 80000 to 579000, with 1 to 8 required, and
        // rotatable unless the draw divides by 3.
        const int types = 10 + static_cast<int>(random() % 8);
        for (int k = 0; k < types; ++k) {
            PartSpec part{"Part" + std::to_string(k),
                          (120 + static_cast<int32_t>(random() % 700)) * 1000,
                          (80 + static_cast<int32_t>(random() % 500)) * 1000,
                          1 + static_cast<int32_t>(random() % 8), random() % 3 != 0};
            // With optional parts on, about one part in three may have 1 to 4 more copies cut
            // beyond those required.
            if (c.optional_parts && random() % 3 == 0) {
                part.max_quantity = part.quantity + 1 + static_cast<int32_t>(random() % 4);
            }
            // About one part in five becomes a circle with equal sides.
            if (random() % 5 == 0) {
                part.shape = shCirc;
                part.cy = part.cx;
            }
            job.parts.push_back(part);
        }
        // The trapezium is registered under the same label as the part; the fixture's destructor
        // removes it again.
        if (c.profile) {
            TTrapezium wedge;
            wedge.p_lab = "Wedge";
            wedge.p_TB = 100000;
            wedge.p_TR = 200000;
            wedge.p_BB = 300000;
            wedge.p_H = 400000;
            ProfileRegister().AddTrapezium(wedge);
            // Three wedges are required; they may not turn and have a 300000 x 400000 bounding
            // size.
            job.parts.push_back({"Wedge", 300000, 400000, 3, false, 0, shAnyShape});
        }
        return job;
    }
};

TEST_P(ImproveRandomJobs, NeverMakesTheResultWorseOrInvalid) {
    const RandomCase& c = GetParam();
    options_.cut_mode = c.mode;
    options_.BLADE_WIDTH = c.blade;
    options_.DEPARTABLE_SIZE = c.min_strip;
    options_.COST_OPTIMIZE = c.cost;
    const Job job = MakeJob();
    const Outcome outcome = Improve(job, 4'000'000);
    // Without a replacement the layouts must equal the selection's exactly.
    if (!outcome.report.replaced) {
        // Left as the selection made it.
        EXPECT_EQ(Describe(optimizer_.best_result), Describe(outcome.selected));
        return;
    }
    // Buying past the stock is tolerated only when the selection already did.
    ExpectValid(optimizer_.best_result, Bought(outcome.selected, optimizer_.sheets));
    const std::vector<double> before = Measure(outcome.selected);
    const std::vector<double> after = Measure(optimizer_.best_result);
    // Compared as vectors: less bought first, then less material in the highest class and so on;
    // on a full tie the replacement needs a higher GetURate than the selection.
    EXPECT_TRUE(after < before || (after == before && optimizer_.best_result.GetURate() >
                                                          outcome.selected.GetURate()));
    // The stock left is the stock less what the new layouts use.
    for (int s = 0; s < optimizer_.sheets.Count(); ++s) {
        // Each stock line's rest count must equal its stock less the sheets the new layouts take
        // from it.
        int64_t used = 0;
        for (const TPacket& layout : optimizer_.best_result) {
            used += layout.p_id == s ? layout.p_number : 0;
        }
        EXPECT_EQ(optimizer_.m_rest_sheets[s].p_number, optimizer_.sheets[s].p_number - used);
    }
}

// Guillotine and nested modes, blades from 0 to 4000, breaking sizes 25000 and 30000, cost on or
// off, one to three sheet sizes, and rack offcuts, optional parts and the profile mixed across the
// cases.
INSTANTIATE_TEST_SUITE_P(
    Jobs, ImproveRandomJobs,
    ::testing::Values(RandomCase{"GuillotineOneSheetSize", 31, CUT_MODE::cmGuillotine, 0, 0, false,
                                 1, false, false, false},
                      RandomCase{"GuillotineBladeSeveralSizesRackOffcuts", 32,
                                 CUT_MODE::cmGuillotine, 4000, 0, false, 3, true, false, false},
                      RandomCase{"GuillotineCostSeveralSizes", 33, CUT_MODE::cmGuillotine, 3000, 0,
                                 true, 2, true, true, false},
                      RandomCase{"GuillotineBreakingSize", 34, CUT_MODE::cmGuillotine, 4000, 30000,
                                 false, 1, false, true, false},
                      RandomCase{"NestedBladeOptionalParts", 35, CUT_MODE::cmNested, 3000, 0, false,
                                 2, false, true, false},
                      RandomCase{"NestedCostRackOffcuts", 36, CUT_MODE::cmNested, 4000, 0, true, 1,
                                 true, false, false},
                      RandomCase{"NestedBreakingSizeSeveralSizes", 37, CUT_MODE::cmNested, 2000,
                                 25000, false, 3, true, true, false},
                      RandomCase{"GuillotineProfile", 38, CUT_MODE::cmGuillotine, 2000, 0, false, 1,
                                 false, false, true},
                      RandomCase{"NestedProfileAndRack", 39, CUT_MODE::cmNested, 3000, 0, false, 2,
                                 true, true, true}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

} // namespace
} // namespace kerfline
