#include "core/job_options.h"
#include "core/profile_register.h"
#include "engine/schemes.h"
#include "optimizer/seeds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kerfline {
namespace {

struct PartSpec {
    const char* label;
    int32_t cx;
    int32_t cy;
    int32_t quantity;
    bool rotatable = true;
};

class SeedsTest : public ::testing::Test {
protected:
    SeedsTest() : scope_(options_) {}
    ~SeedsTest() override { ProfileRegister().RemoveAll(); }

    void Job(std::initializer_list<PartSpec> parts, int32_t sheet_cx, int32_t sheet_cy) {
        seeds_.RemoveAll();
        int32_t id = 0;
        for (const PartSpec& given : parts) {
            T2DStock part;
            part.p_id = id++;
            part.p_lab = given.label;
            part.p_cx = given.cx;
            part.p_cy = given.cy;
            part.p_number = given.quantity;
            part.p_can_rotate = given.rotatable;
            part.owner = owPart;
            seeds_.parts.AddPanel(part);
        }
        T2DStock sheet;
        sheet.p_id = 0;
        sheet.p_lab = "sheet";
        sheet.p_cx = sheet_cx;
        sheet.p_cy = sheet_cy;
        sheet.owner = owSheet;
        seeds_.sheets.AddPanel(sheet);
        seeds_.p_max_x = sheet_cx;
        seeds_.p_max_y = sheet_cy;
        frame_ = TPacket(sheet);
    }

    // Blocks as "columns x rows" of their single part, in queue order.
    std::vector<std::string> QueuedBlocks() const {
        std::vector<std::string> blocks;
        for (const TPacket& block : seeds_.maybe_seeds) {
            const T2DStock& first = block.used_parts[0];
            blocks.push_back(std::to_string(block.p_cx / first.p_cx) + "x" +
                             std::to_string(block.p_cy / first.p_cy));
        }
        return blocks;
    }

    std::set<std::string> SeedSignatures() const {
        std::set<std::string> signatures;
        for (size_t i = 1; i < seeds_.seedlist.size(); ++i) {
            signatures.insert(seeds_.seedlist[i].SeekString());
        }
        return signatures;
    }

    JobOptions options_;
    ScopedJobOptions scope_;
    TSeeds seeds_;
    TPacket frame_;
};

TEST_F(SeedsTest, BasicBlocksOfOnePartAsEnteredAndTurned) {
    Job({{"door", 300, 200, 4}}, 1000, 1000);
    seeds_.GenBasicBlocks();
    EXPECT_EQ(QueuedBlocks(), (std::vector<std::string>{"1x1", "1x2", "1x3", "1x4", "2x1", "2x2",
                                                        "3x1", // as entered
                                                        "1x1", "1x2", "1x3", "2x1", "2x2", "3x1",
                                                        "4x1"})); // turned
    const TPacket& turned = seeds_.maybe_seeds[7];
    EXPECT_EQ(turned.p_cx, 200);
    EXPECT_EQ(turned.p_cy, 300);
    EXPECT_TRUE(turned.used_parts[0].bReverse);
    EXPECT_EQ(seeds_.maybe_seeds[5].numbers.Number(0), 4); // 2x2 counts four pieces

    // One part type of the same part cannot stack with itself, and no pinwheel of two of its
    // blocks leaves a hole that large: the library is exactly the basic blocks.
    std::set<std::string> basic;
    for (const TPacket& block : seeds_.maybe_seeds) {
        basic.insert(block.SeekString());
    }
    seeds_.GenAllSeeds();
    EXPECT_EQ(SeedSignatures(), basic);
    EXPECT_EQ(seeds_.seedlist[0].p_cx, 0);
    EXPECT_TRUE(seeds_.maybe_xy_num_seek.empty());
}

TEST_F(SeedsTest, BasicBlockCases) {
    struct Case {
        const char* name;
        PartSpec part;
        CUT_MODE mode;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        {"square part: one orientation",
         {"sq", 400, 400, 3},
         CUT_MODE::cmNested,
         {"1x1", "1x2", "2x1"}},
        {"fixed part: one orientation",
         {"fx", 300, 200, 2, false},
         CUT_MODE::cmNested,
         {"1x1", "1x2", "2x1"}},
        {"no quantity: nothing", {"none", 300, 200, 0}, CUT_MODE::cmNested, {}},
        {"rolling, fits three across: single columns",
         {"r3", 300, 900, 3, false},
         CUT_MODE::cmRolling,
         {"1x1"}},
        {"rolling, fits twice across: one and two columns",
         {"r2", 450, 900, 3, false},
         CUT_MODE::cmRolling,
         {"1x1", "2x1"}},
        {"larger than the sheet: nothing", {"big", 1200, 200, 2, false}, CUT_MODE::cmNested, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options_.cut_mode = c.mode;
        Job({c.part}, 1000, 1000);
        seeds_.GenBasicBlocks();
        EXPECT_EQ(QueuedBlocks(), c.blocks);
    }
}

TEST_F(SeedsTest, ManyBasicBlocksKeepOnlySinglesRowsAndColumns) {
    // 100 x 100, quantity 40, 1000 x 1000: far more than 64 blocks. (Guillotine mode: no
    // pinwheels are added afterwards.)
    options_.cut_mode = CUT_MODE::cmGuillotine;
    Job({{"tile", 100, 100, 40}}, 1000, 1000);
    seeds_.GenBasicBlocks();
    ASSERT_GE(seeds_.maybe_seeds.size(), 64u);
    seeds_.GenAllSeeds();
    for (size_t i = 1; i < seeds_.seedlist.size(); ++i) {
        const TPacket& seed = seeds_.seedlist[i];
        EXPECT_TRUE(seed.p_cx == 100 || seed.p_cy == 100) << seed.SeekString();
    }
    EXPECT_EQ(seeds_.seedlist.size(), 1u + 10 + 9); // 1x1..1x10 and 2x1..10x1
}

TEST_F(SeedsTest, StackingFollowsTheToleranceAndTheBreakingSize) {
    struct Case {
        int32_t other_width;
        int32_t departable;
        bool stacked;
    };
    const Case cases[] = {
        {590, 0, true},   // within 3 % with few part types
        {570, 0, false},  // 600 > 570 x 1.03
        {590, 50, false}, // a breaking size allows no slack at all
        {600, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.other_width << " with D=" << c.departable);
        options_.DEPARTABLE_SIZE = c.departable;
        Job({{"a", 600, 100, 1, false}, {"b", c.other_width, 150, 1, false}}, 1000, 1000);
        seeds_.GenAllSeeds();
        bool found = false;
        for (const TPacket& seed : seeds_.seedlist) {
            found = found || (seed.totalnumber() == 2 && seed.p_cx == 600 && seed.p_cy == 250);
        }
        EXPECT_EQ(found, c.stacked);
    }
}

TEST_F(SeedsTest, CombinedSignatureMatchesTheMergedBlock) {
    Job({{"a", 600, 100, 3, false}, {"b", 600, 150, 3, false}}, 1000, 1000);
    seeds_.GenBasicBlocks();
    const TPacket& a = seeds_.maybe_seeds[0];
    const TPacket& b = seeds_.maybe_seeds.back();
    TPacket merged(seeds_.parts);
    merged.MergePacket(true, a, b);
    EXPECT_EQ(CombinedSeekString(merged.p_cx, merged.p_cy, a.numbers, b.numbers),
              merged.SeekString());
}

TEST_F(SeedsTest, SlantedProfilesArePackedInMirroredRows) {
    TTrapezium wedge;
    wedge.p_lab = "wedge";
    wedge.p_TB = 100;
    wedge.p_TR = 200;
    wedge.p_BL = 0;
    wedge.p_BB = 300;
    wedge.p_BR = 0;
    wedge.p_H = 400;
    ProfileRegister().AddTrapezium(wedge);

    Job({{"wedge", 300, 400, 4, false}}, 1000, 1000);
    seeds_.parts[0].p_shape = shAnyShape;
    seeds_.GenBasicBlocks();
    // Pitch 100 + 300 = 400, first reach 100 + 200 = 300: rows of 1, 2, 3, 4 copies are 300, 400,
    // 700, 800 long; two rows fit 1000 / 400, but four pieces allow 2 x 2 only, and rows of one
    // copy are not stacked. Each block is followed by its turned twin.
    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (const TPacket& block : seeds_.maybe_seeds) {
        sizes.emplace_back(block.p_cx, block.p_cy);
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{300, 400},
                                                               {400, 300},
                                                               {400, 400},
                                                               {400, 400},
                                                               {400, 800},
                                                               {800, 400},
                                                               {700, 400},
                                                               {400, 700},
                                                               {800, 400},
                                                               {400, 800}}));
    const TPacket& pair = seeds_.maybe_seeds[2];
    ASSERT_EQ(pair.used_parts.Count(), 2);
    EXPECT_EQ(pair.used_parts[0].p_offset, (TPoint{0, 0}));
    EXPECT_EQ(pair.used_parts[1].p_offset, (TPoint{400 + 0 - 300, 0}));
    EXPECT_EQ(pair.used_parts[1].p_profile_rm, 3); // the second copy is mirrored
    EXPECT_FALSE(pair.used_parts[0].p_single);
    EXPECT_TRUE(seeds_.maybe_seeds[0].used_parts[0].p_single);
}

// Distance between the parallel lines through p1-p2 and q1 (the sides of two neighbours).
double SideGap(double p1x, double p1y, double p2x, double p2y, double qx, double qy) {
    const double dx = p2x - p1x;
    const double dy = p2y - p1y;
    return std::fabs((qx - p1x) * dy - (qy - p1y) * dx) / std::hypot(dx, dy);
}

TEST_F(SeedsTest, MirroredNeighboursAreABladeApartAcrossTheirSlantedSides) {
    // Both sides slanted: the right one 200 across over 400, the left one 100 across.
    TTrapezium wedge;
    wedge.p_lab = "wedge";
    wedge.p_TB = 200;
    wedge.p_TR = 200;
    wedge.p_BL = 100;
    wedge.p_BB = 300;
    wedge.p_BR = 0;
    wedge.p_H = 400;
    ProfileRegister().AddTrapezium(wedge);
    options_.BLADE_WIDTH = 30;

    // Stored sizes include the blade.
    Job({{"wedge", 400 + 30, 400 + 30, 3, false}}, 2000, 2000);
    seeds_.parts[0].p_shape = shAnyShape;
    seeds_.GenBasicBlocks();
    const auto row = std::find_if(seeds_.maybe_seeds.begin(), seeds_.maybe_seeds.end(),
                                  [](const TPacket& b) { return b.used_parts.Count() == 3; });
    ASSERT_NE(row, seeds_.maybe_seeds.end());
    const double x0 = row->used_parts[0].p_offset.x;
    const double x1 = row->used_parts[1].p_offset.x;
    const double x2 = row->used_parts[2].p_offset.x;
    // Copy 0's right side (200, 0)-(400, 400) faces the mirrored copy's left side, the same
    // line turned half round: (x1 + 0, 0)-(x1 + 200, 400). Its right side (x1 + 300, 0)-
    // (x1 + 400, 400) faces copy 2's left side (x2, 0)-(x2 + 100, 400).
    const double right_gap = SideGap(x0 + 200, 0, x0 + 400, 400, x1, 0);
    const double left_gap = SideGap(x1 + 300, 0, x1 + 400, 400, x2, 0);
    EXPECT_GE(right_gap, 30);
    EXPECT_LT(right_gap, 31);
    EXPECT_GE(left_gap, 30);
    EXPECT_LT(left_gap, 31);
    // The row is as long as its last copy reaches, blade included.
    EXPECT_EQ(row->p_cx, static_cast<int32_t>(x2) + 400 + 30);
}

TEST_F(SeedsTest, AnArcStandingBeyondItsEnvelopeStillKeepsABladeAway) {
    // The wedge of the test above, its right side an arc bulging 20 beyond the envelope's side
    // (as a disc segment's may stand a little beyond its envelope).
    const double pi = std::numbers::pi;
    const double chord = std::hypot(200.0, 400.0);
    const double r = (chord * chord / 4 + 400) / 40;  // sagitta 20
    const double nx = 400 / chord, ny = -200 / chord; // outwards from the side
    const TPoint centre{static_cast<int32_t>(std::lround(300 - (r - 20) * nx)),
                        static_cast<int32_t>(std::lround(200 - (r - 20) * ny))};
    const double a1 = std::atan2(0 - centre.y, 200 - centre.x);
    const double a2 = std::atan2(400 - centre.y, 400 - centre.x);
    TExtPolyline outline;
    outline.AddLine({0, 0}, {200, 0});
    outline.AddArc(centre, static_cast<int32_t>(std::lround(r)), a1, a2, true);
    outline.AddLine({400, 400}, {100, 400});
    outline.AddLine({100, 400}, {0, 0});
    TTrapezium wedge;
    wedge.SetTrapezium(false, "wedge", 0, outline, outline, 200, 200, 100, 300, 0, 400);
    ProfileRegister().AddTrapezium(wedge);
    options_.BLADE_WIDTH = 30;

    Job({{"wedge", 400 + 30, 400 + 30, 2, false}}, 2000, 2000);
    seeds_.parts[0].p_shape = shAnyShape;
    seeds_.parts[0].p_profile_rm = 0; // as a profile part is made
    seeds_.GenBasicBlocks();
    const auto pair =
        std::find_if(seeds_.maybe_seeds.begin(), seeds_.maybe_seeds.end(),
                     [](const TPacket& b) { return b.used_parts.Count() == 2 && b.p_cx > b.p_cy; });
    ASSERT_NE(pair, seeds_.maybe_seeds.end());
    const int32_t x1 = pair->used_parts[1].p_offset.x;
    // The two outlines, the second turned half round, sampled finely.
    std::vector<std::pair<double, double>> first, second;
    const TExtPolyline& turned = ProfileRegister().GetTrapezium("wedge")->GetCutProfile(2);
    for (const auto& [shape, points, dx] :
         {std::tuple{static_cast<const TExtPolyline*>(&outline), &first, 0},
          std::tuple{&turned, &second, x1}}) {
        for (const TExtPoint& s : *shape) {
            for (int i = 0; i <= 400; ++i) {
                const double t = i / 400.0;
                if (s.linetype == ltLine) {
                    points->emplace_back(dx + s.LineOffset1.x +
                                             t * (s.LineOffset2.x - s.LineOffset1.x),
                                         s.LineOffset1.y + t * (s.LineOffset2.y - s.LineOffset1.y));
                } else {
                    double sweep = std::fmod(
                        s.conterclockwise ? s.Angle2 - s.Angle1 : s.Angle1 - s.Angle2, 2 * pi);
                    sweep += sweep < 0 ? 2 * pi : 0;
                    const double a = s.Angle1 + (s.conterclockwise ? t : -t) * sweep;
                    points->emplace_back(dx + s.CirPoint.x + s.Radius * std::cos(a),
                                         s.CirPoint.y + s.Radius * std::sin(a));
                }
            }
        }
    }
    double gap = std::numeric_limits<double>::infinity();
    for (const auto& [x, y] : first) {
        for (const auto& [u, v] : second) {
            gap = std::min(gap, std::hypot(x - u, y - v));
        }
    }
    // By the envelopes alone the mirrored copy would sit at 234, and the two arcs bulging
    // towards each other would overlap.
    EXPECT_GE(gap, 30 - 1.0) << "mirrored copy at " << x1;
    EXPECT_LT(gap, 30 + 8.0) << "mirrored copy at " << x1;
}

class SchemeSearchTest : public SeedsTest {
protected:
    std::vector<std::string> Search(bool b_rand) {
        TSchemes schemes;
        seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, b_rand, 0);
        std::vector<std::string> layouts;
        for (const TPacket& layout : schemes) {
            std::string text = layout.SeekString() + ":";
            for (const T2DStock& part : layout.used_parts) {
                text +=
                    " " + std::to_string(part.p_offset.x) + "," + std::to_string(part.p_offset.y);
            }
            layouts.push_back(text);
        }
        return layouts;
    }
};

TEST_F(SchemeSearchTest, SameInputsGiveTheSameLayoutsInTheSameOrder) {
    for (CUT_MODE mode : {CUT_MODE::cmNested, CUT_MODE::cmGuillotine}) {
        options_.cut_mode = mode;
        Job({{"a", 700, 400, 3}, {"b", 500, 300, 4}, {"c", 300, 250, 6}, {"d", 1200, 200, 2}}, 2000,
            1500);
        TNextRandom random;
        NoProgress progress;
        seeds_.SetJobServices(random, progress, SystemClock());
        random.Seed();
        seeds_.GenAllSeeds();
        const auto first = Search(false);
        const auto first_random = Search(true);
        random.Seed();
        seeds_.GenAllSeeds();
        EXPECT_EQ(Search(false), first);
        EXPECT_EQ(Search(true), first_random);
        EXPECT_FALSE(first.empty());
    }
}

TEST_F(SchemeSearchTest, ASeedAsLargeAsTheFrameFillsItInOneStep) {
    Job({{"half", 500, 1000, 2, false}}, 1000, 1000);
    seeds_.GenAllSeeds();
    TSchemes schemes;
    seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, false, 0);
    ASSERT_EQ(schemes.Count(), 1);
    EXPECT_EQ(schemes[0].numbers.Number(0), 2);
    EXPECT_EQ(schemes[0].p_number, 0);
    EXPECT_EQ(schemes[0].p_lab, "sheet");
    EXPECT_DOUBLE_EQ(schemes[0].UtRateShape(), 100.0);
}

TEST_F(SchemeSearchTest, AFrameSmallerThanEveryPartGivesNoScheme) {
    Job({{"a", 700, 400, 3}}, 1000, 1000);
    seeds_.GenAllSeeds();
    TPacket small_frame(frame_);
    small_frame.p_cx = 300;
    small_frame.p_cy = 300;
    TSchemes schemes;
    EXPECT_EQ(seeds_.FindAllSchemes(seeds_.parts, small_frame, schemes, false, 0), 0);
    EXPECT_TRUE(schemes.empty());
}

TEST_F(SchemeSearchTest, RollingScansByHeightOnly) {
    // A 600 x 500 and a 400 x 500 part on 1000 x 1000. By width the second part fills the 400-wide
    // strip beside the first; by height the 500-high strip below it scores better, so rolling
    // stacks every layout in one column.
    auto max_x = [&](CUT_MODE mode) {
        options_.cut_mode = mode;
        Job({{"a", 600, 500, 1, false}, {"b", 400, 500, 1, false}}, 1000, 1000);
        seeds_.GenAllSeeds();
        TSchemes schemes;
        seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, false, 0);
        EXPECT_FALSE(schemes.empty());
        int32_t x = 0;
        for (const TPacket& layout : schemes) {
            for (const T2DStock& part : layout.used_parts) {
                x = std::max(x, part.p_offset.x);
            }
        }
        return x;
    };
    EXPECT_EQ(max_x(CUT_MODE::cmRolling), 0);
    EXPECT_GT(max_x(CUT_MODE::cmNested), 0);
}

TEST_F(SchemeSearchTest, BreakingSizeKeepsNarrowStripsOut) {
    // 990 wide leaves a 10-wide strip on a 1000 frame: never a first seed while D = 20.
    options_.DEPARTABLE_SIZE = 20;
    Job({{"a", 990, 300, 2, false}, {"b", 500, 300, 2, false}}, 1000, 1000);
    seeds_.GenAllSeeds();
    TSchemes schemes;
    seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, false, 0);
    ASSERT_FALSE(schemes.empty());
    for (const TPacket& layout : schemes) {
        EXPECT_EQ(layout.numbers.Number(0), 0) << layout.SeekString();
    }
}

// A clock that stands still after its first reading, `step` later than that reading.
class JumpingClock final : public Clock {
public:
    explicit JumpingClock(std::chrono::seconds step) : step_(step) {}
    time_point Now() const override {
        const time_point now = read_ ? time_point{} + step_ : time_point{};
        read_ = true;
        return now;
    }

private:
    std::chrono::seconds step_;
    mutable bool read_ = false;
};

class CountingProgress final : public ProgressSink {
public:
    void Step() override { ++steps; }
    void RequestRepaint() override { ++repaints; }
    int steps = 0;
    int repaints = 0;
};

TEST_F(SchemeSearchTest, TimeLimitsEndACallAfterTheSeedInHand) {
    Job({{"a", 700, 400, 3}, {"b", 500, 300, 4}, {"c", 300, 250, 6}}, 2000, 1500);
    TNextRandom random;
    CountingProgress progress;
    seeds_.SetJobServices(random, progress, SystemClock());
    seeds_.GenAllSeeds();
    ASSERT_GT(seeds_.seedlist.size(), 3u);

    struct Case {
        bool short_limit;
        int step_seconds;
        int expected_seeds; // seeds searched before the call ends
    };
    const Case cases[] = {
        {true, 21, 1}, // past 20 s after the first seed
        {true, 20, 0}, // 20 s is not past the short limit: every seed
        {false, 361, 1},
        {false, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.short_limit << " " << c.step_seconds);
        JumpingClock clock{std::chrono::seconds(c.step_seconds)};
        seeds_.SetJobServices(random, progress, clock);
        seeds_.bShortLimit = c.short_limit;
        progress.steps = 0;
        TSchemes schemes;
        seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, false, 0);
        // One step when the call starts and one after each seed searched.
        const int searched = progress.steps - 1;
        if (c.expected_seeds == 0) {
            EXPECT_EQ(searched, static_cast<int>(seeds_.seedlist.size()));
        } else {
            EXPECT_EQ(searched, c.expected_seeds);
        }
    }
}

TEST_F(SchemeSearchTest, ThePerCallCapGrowsWithSpeed) {
    // Many small distinct parts give far more distinct layouts than the cap allows. The cap is
    // 512 x (speed + 1) / 8 part types + 1: 65 at speed 0, 193 at speed 2; a call returns once
    // the set has gained more than that.
    std::vector<int> gains;
    for (int speed : {0, 2}) {
        options_.TRACK_OPTIMIZE_SPEED = speed;
        Job({{"a", 310, 170, 20},
             {"b", 230, 190, 20},
             {"c", 270, 130, 20},
             {"d", 150, 110, 20},
             {"e", 190, 140, 20},
             {"f", 120, 90, 20},
             {"g", 210, 160, 20},
             {"h", 140, 60, 20}},
            2000, 1500);
        TNextRandom random;
        NoProgress progress;
        seeds_.SetJobServices(random, progress, SystemClock());
        seeds_.GenAllSeeds();
        TSchemes schemes;
        gains.push_back(seeds_.FindAllSchemes(seeds_.parts, frame_, schemes, true, 0));
        // The scheme that crossed the cap is kept; the count returned is the one before it.
        EXPECT_EQ(schemes.Count(), gains.back() + 1);
    }
    EXPECT_EQ(gains, (std::vector<int>{65, 193}));
}

} // namespace
} // namespace kerfline
