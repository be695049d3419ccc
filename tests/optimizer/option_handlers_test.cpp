#include "core/captions.h"
#include "optimizer/option_handlers.h"

#include <gtest/gtest.h>
#include <optional>

namespace kerfline {
namespace {

TEST(OptionHandlers, CutModeClickChangesTheModeOnlyForAKnownItem) {
    const std::pair<int, std::optional<CUT_MODE>> cases[] = {
        {0, CUT_MODE::cmNested}, {1, CUT_MODE::cmGuillotine}, {2, CUT_MODE::cmRolling},
        {3, std::nullopt},       {-1, std::nullopt},
    };
    for (const CUT_MODE before : {CUT_MODE::cmNested, CUT_MODE::cmRolling}) {
        for (const auto& [index, mode] : cases) {
            SettingsControls controls;
            controls.RadioGroupCutMode = index;
            JobOptions options;
            options.cut_mode = before;
            CutModeClick(controls, options);
            EXPECT_EQ(options.cut_mode, mode.value_or(before)) << index;
        }
    }
}

TEST(OptionHandlers, CornerClickTakesTheCheckedButtonsCorner) {
    const std::pair<int, std::optional<int>> cases[] = {
        {0, 1}, {1, 3}, {2, 4}, {3, 2}, {-1, std::nullopt}, {4, std::nullopt},
    };
    for (const int before : {1, 2}) {
        for (const auto& [button, corner] : cases) {
            SettingsControls controls;
            controls.RadioButtonCorner = button;
            JobOptions options;
            options.WHICH_CORNER = before;
            CornerClick(controls, options);
            EXPECT_EQ(options.WHICH_CORNER, corner.value_or(before)) << button;
        }
    }
}

TEST(OptionHandlers, TrackBarComboAndOrderBoxAreStoredAtOnce) {
    SettingsControls controls;
    JobOptions options;
    for (const int position : {2, 0, 1}) {
        controls.TrackBarOptimizeSpeed = position;
        TrackBarOptimizeSpeedChange(controls, options);
        EXPECT_EQ(options.TRACK_OPTIMIZE_SPEED, position);
    }
    for (const auto& [index, rotatable] :
         {std::pair{1, false}, std::pair{0, true}, std::pair{1, false}, std::pair{5, true}}) {
        controls.ComboBoxOffcutRotatable = index;
        OffcutRotatableChange(controls, options);
        EXPECT_EQ(options.OFFCUT_LEN_ROTATABLE, rotatable) << index;
    }
    for (const bool checked : {false, true, false}) {
        controls.CheckBoxOrderOptimize = checked;
        OrderOptimizeClick(controls, options);
        EXPECT_EQ(options.ORDER_OPTIMIZE, checked);
    }
}

struct ScrapCase {
    const char* text;
    std::optional<int32_t> value; // nothing: refused
    const char* warning;
};

const ScrapCase kScrapCases[] = {
    {"250", 250000, ""},
    {"", 0, ""},
    {"  ", 0, ""},
    {"12 3/4", 12750, ""},
    {"3/8", 375, ""},
    {"-1", std::nullopt, "[]the data of field is invalid"},
    {"-0.001", std::nullopt, "[]the data of field is invalid"},
    {"x", std::nullopt, "['x' is not a valid floating point value]the data of field is invalid"},
    {"12 5", 0, ""},
    {"1/0", std::nullopt, "['[]' is not a valid floating point value]the data of field is invalid"},
};

TEST(OptionHandlers, MinLengthEditStoresAValidLengthAndRefusesTheRest) {
    for (const auto& c : kScrapCases) {
        SettingsControls controls;
        controls.EditScrapLen1 = c.text;
        controls.EditScrapLen2 = "-5"; // never read by this edit's handler
        JobOptions options;
        options.SCRAP_LEN1 = 7;
        options.SCRAP_LEN1_TEXT = "0.007";
        options.SCRAP_LEN2 = 9;

        const SettingsCheck check = ScrapLen1Change(controls, options);
        EXPECT_EQ(check.ok, c.value.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(check.message, c.warning) << '"' << c.text << '"';
        EXPECT_EQ(check.field, c.value ? SettingsField::sfNone : SettingsField::sfScrapLen1);
        EXPECT_EQ(options.SCRAP_LEN1, c.value.value_or(7)) << '"' << c.text << '"';
        EXPECT_EQ(options.SCRAP_LEN1_TEXT, "0.007");
        EXPECT_EQ(options.SCRAP_LEN2, 9);
    }
}

TEST(OptionHandlers, MinWidthEditStoresAValidLengthAndRefusesTheRest) {
    for (const auto& c : kScrapCases) {
        SettingsControls controls;
        controls.EditScrapLen2 = c.text;
        controls.EditScrapLen1 = "-5";
        JobOptions options;
        options.SCRAP_LEN1 = 7;
        options.SCRAP_LEN2 = 9;

        const SettingsCheck check = ScrapLen2Change(controls, options);
        EXPECT_EQ(check.ok, c.value.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(check.message, c.warning) << '"' << c.text << '"';
        EXPECT_EQ(check.field, c.value ? SettingsField::sfNone : SettingsField::sfScrapLen2);
        EXPECT_EQ(options.SCRAP_LEN2, c.value.value_or(9)) << '"' << c.text << '"';
        EXPECT_EQ(options.SCRAP_LEN1, 7);
    }
}

TEST(OptionHandlers, MinEditWarningsComeFromTheirCaptions) {
    Captions().Set("MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", "length refused");
    Captions().Set("MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", "width refused");
    SettingsControls controls;
    controls.EditScrapLen1 = "-1";
    controls.EditScrapLen2 = "-2";
    JobOptions options;
    const std::string length_warning = ScrapLen1Change(controls, options).message;
    const std::string width_warning = ScrapLen2Change(controls, options).message;
    Captions().Reset("MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID");
    Captions().Reset("MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID");
    EXPECT_EQ(length_warning, "[]length refused");
    EXPECT_EQ(width_warning, "[]width refused");
}

} // namespace
} // namespace kerfline
