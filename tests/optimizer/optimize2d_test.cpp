#include "core/job_options.h"
#include "core/part_edge.h"
#include "optimizer/optimize2d.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kerfline {
namespace {

struct SheetSpec {
    const char* label;
    int32_t cx;
    int32_t cy;
    int32_t quantity;
    int32_t priority = 0;
    int32_t cost = 1;
    PANEL_OWNER owner = owSheet;
};

struct PartSpec {
    const char* label;
    int32_t cx;
    int32_t cy;
    int32_t quantity;
    bool rotatable = true;
    int32_t max_quantity = 0; // 0: the quantity
};

class OptimizerTest : public ::testing::Test {
protected:
    OptimizerTest() : scope_(options_) { options_.cut_mode = CUT_MODE::cmGuillotine; }

    std::string Job(std::initializer_list<SheetSpec> sheets,
                    std::initializer_list<PartSpec> parts) {
        optimizer_.RemoveAll();
        optimizer_.Random().Seed();
        optimizer_.StartJobClock();
        for (const SheetSpec& s : sheets) {
            EXPECT_EQ(optimizer_.AddSheet(s.label, "", "", "", "", s.cx, s.cy, s.quantity,
                                          s.priority, s.cost, s.owner),
                      "");
        }
        for (const PartSpec& p : parts) {
            const int32_t max_quantity = p.max_quantity > 0 ? p.max_quantity : p.quantity;
            EXPECT_EQ(optimizer_.AddPart(p.label, "", "", "", p.cx, p.cy, p.rotatable, max_quantity,
                                         p.quantity, shRect, nullptr),
                      "");
        }
        optimizer_.GenAllRealXY();
        return optimizer_.Run();
    }

    // Each layout as "sheet xN: part counts" in result order.
    std::vector<std::string> Result() const {
        std::vector<std::string> layouts;
        for (const TPacket& layout : optimizer_.best_result) {
            std::string text = layout.p_lab + " x" + std::to_string(layout.p_number) + ":";
            for (const T2DStock& entry : layout.numbers.ToPanels()) {
                text += " " + std::to_string(entry.p_number);
            }
            layouts.push_back(text);
        }
        return layouts;
    }

    JobOptions options_;
    ScopedJobOptions scope_;
    TOptimize2d optimizer_;
};

TEST_F(OptimizerTest, OneLayoutCutTwice) {
    ASSERT_EQ(Job({{"sheet", 1000, 1000, 5}}, {{"p", 500, 500, 8}}), "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"sheet x2: 4"}));
    ASSERT_EQ(optimizer_.m_rest_sheets.Count(), 1);
    EXPECT_EQ(optimizer_.m_rest_sheets[0].p_number, 3);
    EXPECT_EQ(optimizer_.best_result[0].used_parts.Count(), 4);
    EXPECT_NEAR(optimizer_.best_result.GetURate(), 100.0, 1e-4);
}

TEST_F(OptimizerTest, TooLittleStockIsBoughtWhenItIsSheets) {
    ASSERT_EQ(Job({{"sheet", 1000, 1000, 1}}, {{"p", 500, 500, 8}}), "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"sheet x2: 4"}));
    EXPECT_EQ(optimizer_.m_rest_sheets[0].p_number, -1);
}

// When the stock runs out before the parts and no layout found so far fits what is left, the
// remainder is searched again on the bought sheets: every part is cut and the shortfall shown.
TEST_F(OptimizerTest, ShortStockIsBoughtWhenNoStoredLayoutFitsTheRest) {
    for (CUT_MODE mode : {CUT_MODE::cmGuillotine, CUT_MODE::cmNested}) {
        options_.cut_mode = mode;
        SCOPED_TRACE(static_cast<int>(mode));
        ASSERT_EQ(
            Job({{"sheet", 1398, 1652, 2}}, {{"a", 707, 398, 9, true, 10}, {"b", 648, 321, 9}}),
            "");
        int32_t sheets = 0;
        std::vector<int32_t> cut(2, 0);
        for (const TPacket& layout : optimizer_.best_result) {
            sheets += layout.p_number;
            for (int k = 0; k < 2; ++k) {
                cut[static_cast<size_t>(k)] += layout.numbers.Number(k) * layout.p_number;
            }
        }
        EXPECT_GE(cut[0], 9);
        EXPECT_LE(cut[0], 10);
        EXPECT_EQ(cut[1], 9);
        ASSERT_EQ(optimizer_.m_rest_sheets.Count(), 1);
        EXPECT_LT(optimizer_.m_rest_sheets[0].p_number, 0);
        EXPECT_EQ(optimizer_.m_rest_sheets[0].p_number, 2 - sheets);
    }
}

TEST_F(OptimizerTest, TooFewRackOffcutsGiveNoSolution) {
    EXPECT_EQ(Job({{"offcut", 1000, 1000, 1, 0, 1, owOffcut}}, {{"p", 500, 500, 8}}),
              "Can not get solution, please check the data.");
    EXPECT_TRUE(optimizer_.best_result.empty());
}

TEST_F(OptimizerTest, CostOptimizationKeepsTheCheaperOfEqualLayouts) {
    options_.COST_OPTIMIZE = true;
    ASSERT_EQ(
        Job({{"dear", 1000, 1000, 5, 0, 10}, {"cheap", 1000, 1000, 5, 0, 5}}, {{"p", 500, 500, 4}}),
        "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"cheap x1: 4"}));
    ASSERT_EQ(
        Job({{"cheap", 1000, 1000, 5, 0, 5}, {"dear", 1000, 1000, 5, 0, 10}}, {{"p", 500, 500, 4}}),
        "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"cheap x1: 4"}));
}

TEST_F(OptimizerTest, ALowerPriorityNumberIsAlwaysPreferred) {
    // The 1000 x 1000 sheet would be filled exactly, but the 1200 x 1200 sheet comes first.
    ASSERT_EQ(Job({{"exact", 1000, 1000, 5, 1}, {"first", 1200, 1200, 5, 0}}, {{"p", 500, 500, 4}}),
              "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"first x1: 4"}));
    ASSERT_EQ(Job({{"exact", 1000, 1000, 5, 0}, {"first", 1200, 1200, 5, 0}}, {{"p", 500, 500, 4}}),
              "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"exact x1: 4"}));
}

TEST_F(OptimizerTest, SpeedDecidesTheSelectionWays) {
    const std::pair<int, std::vector<int>> cases[] = {{0, {2}}, {1, {2, 1}}, {2, {2, 1, 0}}};
    for (const auto& [speed, ways] : cases) {
        options_.TRACK_OPTIMIZE_SPEED = speed;
        ASSERT_EQ(Job({{"sheet", 1000, 1000, 5}}, {{"a", 500, 400, 3}, {"b", 300, 200, 5}}), "");
        EXPECT_EQ(optimizer_.selection_ways, ways) << speed;
    }
}

// Counts the steps it receives and asks the optimizer to stop at step `stop_at` (0: never).
class StoppingProgress : public ProgressSink {
public:
    StoppingProgress(TOptimize2d& optimizer, int stop_at)
        : optimizer_(optimizer), stop_at_(stop_at) {}
    void Step() override {
        if (++steps == stop_at_) {
            optimizer_.Stop().Request();
        }
    }
    void RequestRepaint() override {}
    int steps = 0;

private:
    TOptimize2d& optimizer_;
    int stop_at_;
};

TEST_F(OptimizerTest, AStopEndsTheRunAtItsNextStepAndTheNextRunIsUnchanged) {
    const auto job = [this] {
        return Job({{"sheet", 1000, 1000, 5}},
                   {{"a", 500, 400, 3}, {"b", 300, 200, 5}, {"c", 230, 170, 9}});
    };
    ASSERT_EQ(job(), "");
    const std::vector<std::string> unstopped = Result();
    StoppingProgress counting(optimizer_, 0);
    optimizer_.SetProgress(counting);
    ASSERT_EQ(job(), "");
    EXPECT_EQ(Result(), unstopped); // reporting steps changes nothing
    ASSERT_GT(counting.steps, 4);

    StoppingProgress stopping(optimizer_, 3);
    optimizer_.SetProgress(stopping);
    EXPECT_THROW(job(), WorkStopped);
    // The step that saw the request was not passed on.
    EXPECT_EQ(stopping.steps, 3);

    // Once the request is cleared the optimizer runs as before.
    optimizer_.Stop().Clear();
    StoppingProgress again(optimizer_, 0);
    optimizer_.SetProgress(again);
    ASSERT_EQ(job(), "");
    EXPECT_EQ(Result(), unstopped);
    EXPECT_EQ(again.steps, counting.steps);
}

TEST_F(OptimizerTest, ValidationMessages) {
    struct Case {
        const char* label;
        int32_t cx, cy, number, cost;
        const char* part_error;
        const char* sheet_error;
    };
    const Case cases[] = {
        {"", 10, 10, 1, 0, "the field can not be empty[]", "the field can not be empty[]"},
        {"a", 0, 10, 1, 0, "the data of field is invalid[a]", "the data of field is invalid[a]"},
        {"a", 10, -1, 1, 0, "the data of field is invalid[a]", "the data of field is invalid[a]"},
        {"a", 10, 10, -1, 0, "the data of field is invalid[a]", "the data of field is invalid[a]"},
        {"a", 10, 10, 1, -1, "", "the data of field is invalid[a]"},
        {"dup", 10, 10, 1, 0, "name is not unique[dup]", "\"dup\" name is not unique"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part_error);
        TOptimize2d optimizer;
        ASSERT_EQ(optimizer.AddPart("dup", "", "", "", 1, 1, true, 1, 1, shRect, nullptr), "");
        ASSERT_EQ(optimizer.AddSheet("dup", "", "", "", "", 1, 1, 1, 0, 0, owSheet), "");
        EXPECT_EQ(
            optimizer.AddPart(c.label, "", "", "", c.cx, c.cy, true, c.number, 0, shRect, nullptr),
            c.part_error);
        EXPECT_EQ(
            optimizer.AddSheet(c.label, "", "", "", "", c.cx, c.cy, c.number, 0, c.cost, owSheet),
            c.sheet_error);
    }
}

TEST_F(OptimizerTest, AllowancesThatLeaveTheMeasuresAreRefusedAndChangeNothing) {
    options_.BLADE_WIDTH = 4000;
    auto banded = std::make_shared<TPartEdge>(); // 3 on the long sides, 2 on the short ones
    banded->nBT = banded->nBB = 3000;
    banded->nBL = banded->nBR = 2000;
    auto ground = std::make_shared<TPartEdge>(); // 0.001 at both ends
    ground->nGL = ground->nGR = 1;
    struct Case {
        const char* name;
        int32_t sheet_cx;
        int32_t part_cx, part_cy;
        std::shared_ptr<const TPartEdge> edge;
        const char* error;
    };
    const Case cases[] = {
        {"SheetAndBladeBeyond", INT32_MAX - 3999, 1000, 1000, nullptr,
         "the data of field is invalid[sheet]"},
        {"PartAndBladeBeyond", 1000, INT32_MAX - 3999, 1000, nullptr,
         "the data of field is invalid[part]"},
        {"PartAndGrindingBeyond", 1000, INT32_MAX - 4001, 1000, ground,
         "the data of field is invalid[part]"},
        {"BandsTakeTheWholeWidth", 1000, 5000, 6000, banded, "the data of field is invalid[part]"},
        // Typed with its bands: the blade takes it past the top, the bands bring it back.
        {"BandsBringItBack", INT32_MAX - 4000, INT32_MAX, 7000, banded, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        optimizer_.RemoveAll();
        ASSERT_EQ(optimizer_.AddSheet("sheet", "", "", "", "", c.sheet_cx, 1000, 1, 0, 1, owSheet),
                  "");
        ASSERT_EQ(optimizer_.AddPart("part", "", "", "", c.part_cx, c.part_cy, true, 1, 1, shRect,
                                     c.edge),
                  "");
        EXPECT_EQ(optimizer_.GenAllRealXY(), c.error);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(optimizer_.parts[0].p_cx, INT32_MAX);
            EXPECT_EQ(optimizer_.parts[0].p_cy, 7000 + 4000 - 6000);
            EXPECT_EQ(optimizer_.sheets[0].p_cx, INT32_MAX);
        } else {
            EXPECT_EQ(optimizer_.parts[0].p_cx, c.part_cx);
            EXPECT_EQ(optimizer_.MinParts[0].p_cy, c.part_cy);
            EXPECT_EQ(optimizer_.sheets[0].p_cx, c.sheet_cx);
        }
    }
}

TEST_F(OptimizerTest, QuantitiesAtTheTopOfTheirRangeAreCut) {
    // As many as may be cut, one required: the remaining quantities and the random subsets start
    // at the top of the count range.
    optimizer_.RemoveAll();
    optimizer_.Random().Seed();
    optimizer_.StartJobClock();
    ASSERT_EQ(optimizer_.AddSheet("sheet", "", "", "", "", 1000, 1000, 1, 0, 1, owSheet), "");
    ASSERT_EQ(optimizer_.AddPart("p", "", "", "", 500, 500, true, INT32_MAX, 1, shRect, nullptr),
              "");
    ASSERT_EQ(optimizer_.GenAllRealXY(), "");
    ASSERT_EQ(optimizer_.Run(), "");
    EXPECT_EQ(Result(), (std::vector<std::string>{"sheet x1: 4"}));
}

TEST_F(OptimizerTest, PartsMustFitASheetAndExist) {
    EXPECT_EQ(Job({{"sheet", 500, 1000, 1}}, {{"wide", 1000, 500, 1, true}}), "");
    EXPECT_EQ(Job({{"sheet", 500, 1000, 1}}, {{"wide", 1000, 500, 1, false}}),
              "Part[label=wide] is too large.");
    EXPECT_EQ(Job({{"sheet", 500, 1000, 1}}, {{"none", 100, 100, 0}}), "pieces list is empty");
    // Without any sheet every part is too large before the seeds are looked at.
    EXPECT_EQ(Job({}, {{"p", 100, 100, 1}}), "Part[label=p] is too large.");
    EXPECT_EQ(optimizer_.GenAllSeeds(), "no Sheet");
}

TEST_F(OptimizerTest, ASingleLayoutTakingEveryPartEndsTheSearchAfterTheFirstPass) {
    optimizer_.RemoveAll();
    ASSERT_EQ(optimizer_.AddSheet("sheet", "", "", "", "", 1000, 1000, 3, 0, 1, owSheet), "");
    ASSERT_EQ(optimizer_.AddPart("p", "", "", "", 500, 1000, true, 2, 2, shRect, nullptr), "");
    ASSERT_EQ(optimizer_.GenAllPartsId(), "");
    ASSERT_EQ(optimizer_.GenAllSeeds(), "");
    optimizer_.StartJobClock();
    optimizer_.Random().Seed();
    TNextRandom expected = optimizer_.Random();
    optimizer_.GenAllSchemes();
    // The first pass draws one number per sheet and nothing else; a second pass would thin its
    // choices with more.
    expected.NextRandom(2);
    EXPECT_EQ(optimizer_.Random().state(), expected.state());
    ASSERT_EQ(optimizer_.all_schemes.Count(), 1);
    EXPECT_EQ(optimizer_.all_schemes[0].numbers.Number(0), 2);
}

TEST_F(OptimizerTest, TheSameJobTwiceGivesTheSameLayoutsInTheSameOrder) {
    for (CUT_MODE mode : {CUT_MODE::cmNested, CUT_MODE::cmGuillotine}) {
        options_.cut_mode = mode;
        auto run = [&] {
            EXPECT_EQ(Job({{"big", 2440, 1220, 10}, {"small", 1830, 1220, 3, 0, 1}},
                          {{"a", 700, 400, 7},
                           {"b", 500, 300, 9},
                           {"c", 300, 250, 12},
                           {"d", 1200, 200, 4, false},
                           {"e", 610, 610, 3}}),
                      "");
            std::vector<std::string> layouts = Result();
            for (const TPacket& layout : optimizer_.best_result) {
                std::string places;
                for (const T2DStock& part : layout.used_parts) {
                    places += part.p_lab + "@" + std::to_string(part.p_offset.x) + "," +
                              std::to_string(part.p_offset.y) + " ";
                }
                layouts.push_back(places);
            }
            return layouts;
        };
        const auto first = run();
        EXPECT_EQ(run(), first);
        EXPECT_FALSE(first.empty());
    }
}

TEST_F(OptimizerTest, ResultCountsFollowThePartListAndEveryRequiredPartIsCut) {
    ASSERT_EQ(Job({{"big", 2440, 1220, 10}},
                  {{"a", 700, 400, 7}, {"b", 500, 300, 9}, {"c", 300, 250, 12}}),
              "");
    std::vector<int32_t> cut(3, 0);
    for (const TPacket& layout : optimizer_.best_result) {
        ASSERT_EQ(layout.numbers.Count(), optimizer_.parts.Count());
        for (int k = 0; k < layout.numbers.Count(); ++k) {
            EXPECT_EQ(layout.numbers.Part(k).p_lab, optimizer_.parts[k].p_lab);
            cut[static_cast<size_t>(k)] += layout.numbers.Number(k) * layout.p_number;
        }
        EXPECT_GT(layout.p_number, 0);
    }
    for (int k = 0; k < optimizer_.parts.Count(); ++k) {
        EXPECT_EQ(cut[static_cast<size_t>(k)], optimizer_.parts[k].p_number)
            << optimizer_.parts[k].p_lab;
    }
}

} // namespace
} // namespace kerfline
