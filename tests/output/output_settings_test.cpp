#include "optimizer/settings_controls.h"
#include "output/output_settings.h"

#include <gtest/gtest.h>
#include <regex>

namespace kerfline {
namespace {

TEST(OutputSettings, TakenFromTheSettingsPage) {
    SettingsControls controls;
    controls.ShowLabel = false;
    controls.ShowLengthXWidth = false;
    controls.ShowXYPos = true;
    controls.ShowOffcuts = true;
    controls.CheckBoxPartsInLayout = true;
    controls.CheckBoxZAxis = false;
    controls.EditDrillDepth = "-1.5";
    controls.EditSafetyHeigth = "3";
    controls.EditGCodeCommentSignal = "(";
    controls.EditPrintTitle = "not yet captured";
    const OutputSettings s = OutputSettingsFrom(controls, "Kitchen");
    EXPECT_FALSE(s.show_label);
    EXPECT_FALSE(s.show_dimension);
    EXPECT_TRUE(s.show_position);
    EXPECT_TRUE(s.show_offcuts);
    EXPECT_TRUE(s.parts_in_layout);
    EXPECT_FALSE(s.z_axis);
    EXPECT_EQ(s.drill_depth, "-1.5");
    EXPECT_EQ(s.safety_height, "3");
    EXPECT_EQ(s.comment_signal, "(");
    EXPECT_EQ(s.print_title, "Kitchen");

    // The page as it first appears gives the defaults.
    const OutputSettings initial = OutputSettingsFrom(SettingsControls{}, "PROJECT 1");
    const OutputSettings defaults;
    EXPECT_EQ(initial.show_label, defaults.show_label);
    EXPECT_EQ(initial.show_dimension, defaults.show_dimension);
    EXPECT_EQ(initial.show_position, defaults.show_position);
    EXPECT_EQ(initial.show_offcuts, defaults.show_offcuts);
    EXPECT_EQ(initial.parts_in_layout, defaults.parts_in_layout);
    EXPECT_EQ(initial.z_axis, defaults.z_axis);
    EXPECT_EQ(initial.drill_depth, defaults.drill_depth);
    EXPECT_EQ(initial.safety_height, defaults.safety_height);
    EXPECT_EQ(initial.comment_signal, defaults.comment_signal);
    EXPECT_EQ(initial.print_title, defaults.print_title);
}

TEST(OutputSettings, TheStampIsTodaysDateAndTime) {
    const LayoutStamp stamp = CurrentLayoutStamp();
    // The C locale's short date and long time.
    EXPECT_TRUE(std::regex_match(stamp.date, std::regex(R"(\d\d/\d\d/\d\d)"))) << stamp.date;
    EXPECT_TRUE(std::regex_match(stamp.time, std::regex(R"(\d\d:\d\d:\d\d)"))) << stamp.time;
}

} // namespace
} // namespace kerfline
