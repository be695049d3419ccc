#include "app/job/job_progress.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline {
namespace {

struct ProgressCase {
    std::string name;
    int maximum;
};

class JobProgressRange : public testing::TestWithParam<ProgressCase> {};

// Far more steps than the bar has units: the 60-type job that ran the bar back and forth took a
// few thousand.
constexpr int kManySteps = 200'000;

TEST_P(JobProgressRange, NeverRunsBackwardsAndStopsShortOfTheEnd) {
    JobProgress progress(GetParam().maximum);
    int previous = progress.Value();
    EXPECT_EQ(previous, 0);
    for (int step = 1; step <= kManySteps; ++step) {
        const int value = progress.Step();
        ASSERT_GE(value, previous) << "step " << step;
        ASSERT_LT(value, std::max(GetParam().maximum, 1)) << "step " << step;
        previous = value;
    }
}

TEST_P(JobProgressRange, MovesOneUnitAStepThroughTheFirstHalf) {
    const int maximum = GetParam().maximum;
    JobProgress progress(maximum);
    for (int step = 1; step <= maximum / 2; ++step) {
        ASSERT_EQ(progress.Step(), step);
    }
}

TEST_P(JobProgressRange, ARestartedJobStartsAtZero) {
    JobProgress progress(GetParam().maximum);
    for (int step = 0; step < 5000; ++step) {
        progress.Step();
    }
    progress.Restart();
    EXPECT_EQ(progress.Value(), 0);
    EXPECT_EQ(progress.Step(), GetParam().maximum >= 2 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, JobProgressRange,
    testing::Values(ProgressCase{"the_window_bar_of_1024_units", 1024},
                    ProgressCase{"an_odd_range_of_101_units", 101},
                    ProgressCase{"a_bar_of_two_units", 2}, ProgressCase{"a_bar_of_one_unit", 1},
                    ProgressCase{"an_empty_bar", 0}, ProgressCase{"a_negative_range", -5}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST(JobProgress, KeepsMovingLongAfterTheFirstHalf) {
    // A long job still shows that it goes on: the bar keeps gaining units well beyond the point
    // where single steps used to wrap it round to the start.
    JobProgress progress(1024);
    std::vector<int> after;
    for (int step = 1; step <= 4096; ++step) {
        const int value = progress.Step();
        if (step == 512 || step == 1024 || step == 2048 || step == 4096) {
            after.push_back(value);
        }
    }
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], 512);
    EXPECT_EQ(after[1], 768); // half of the remaining 512
    EXPECT_EQ(after[2], 960); // three more halvings: 512 - 64
    EXPECT_GT(after[3], after[2]);
    EXPECT_LT(after[3], 1024);
}

} // namespace
} // namespace kerfline
