#include "core/captions.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "optimizer/read_option.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kerfline {
namespace {

// Every test starts from the program's defaults and leaves them so for the next one.
class ReadOptionTest : public ::testing::Test {
protected:
    ~ReadOptionTest() override {
        SetDecimalSeparator('.');
        MeasureConverter().set_decimal(3);
        for (const char* key :
             {"MSG_BLADE_WIDTH_FORMAT_INVALID", "MSG_LENGTH_EDGE_FORMAT_INVALID",
              "MSG_WIDTH_EDGE_FORMAT_INVALID", "MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID",
              "MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID"}) {
            Captions().Reset(key);
        }
    }

    SettingsControls controls;
    JobOptions options;
};

// Field by field, so that a failure names the option that differs.
void ExpectSameOptions(const JobOptions& actual, const JobOptions& expected) {
    EXPECT_EQ(actual.cut_mode, expected.cut_mode);
    EXPECT_EQ(actual.BLADE_WIDTH, expected.BLADE_WIDTH);
    EXPECT_EQ(actual.BLADE_WIDTH_TEXT, expected.BLADE_WIDTH_TEXT);
    EXPECT_EQ(actual.WIDTH_EDGE, expected.WIDTH_EDGE);
    EXPECT_EQ(actual.WIDTH_EDGE_TEXT, expected.WIDTH_EDGE_TEXT);
    EXPECT_EQ(actual.LENGTH_EDGE, expected.LENGTH_EDGE);
    EXPECT_EQ(actual.LENGTH_EDGE_TEXT, expected.LENGTH_EDGE_TEXT);
    EXPECT_EQ(actual.SCRAP_LEN1, expected.SCRAP_LEN1);
    EXPECT_EQ(actual.SCRAP_LEN1_TEXT, expected.SCRAP_LEN1_TEXT);
    EXPECT_EQ(actual.SCRAP_LEN2, expected.SCRAP_LEN2);
    EXPECT_EQ(actual.SCRAP_LEN2_TEXT, expected.SCRAP_LEN2_TEXT);
    EXPECT_EQ(actual.OFFCUT_LEN_ROTATABLE, expected.OFFCUT_LEN_ROTATABLE);
    EXPECT_EQ(actual.OFFCUTS_PREFIX, expected.OFFCUTS_PREFIX);
    EXPECT_EQ(actual.DEPARTABLE_SIZE, expected.DEPARTABLE_SIZE);
    EXPECT_EQ(actual.COST_OPTIMIZE, expected.COST_OPTIMIZE);
    EXPECT_EQ(actual.TRACK_OPTIMIZE_SPEED, expected.TRACK_OPTIMIZE_SPEED);
    EXPECT_EQ(actual.WHICH_CORNER, expected.WHICH_CORNER);
    EXPECT_EQ(actual.MEASURE, expected.MEASURE);
    EXPECT_EQ(actual.OVERCUT, expected.OVERCUT);
    EXPECT_EQ(actual.OVERCUT_TEXT, expected.OVERCUT_TEXT);
    EXPECT_EQ(actual.MIN_OFFCUT_SIZE, expected.MIN_OFFCUT_SIZE);
    EXPECT_EQ(actual.MIN_OFFCUT_SIZE_TEXT, expected.MIN_OFFCUT_SIZE_TEXT);
    EXPECT_EQ(actual.FAST_OPTIMIZE, expected.FAST_OPTIMIZE);
    EXPECT_EQ(actual.ORDER_OPTIMIZE, expected.ORDER_OPTIMIZE);
    EXPECT_EQ(actual.EDGE_COLOR, expected.EDGE_COLOR);
    EXPECT_EQ(actual.SHEET_COLOR, expected.SHEET_COLOR);
    EXPECT_EQ(actual.PART_COLOR, expected.PART_COLOR);
    EXPECT_EQ(actual.OFFCUT_COLOR, expected.OFFCUT_COLOR);
    EXPECT_EQ(actual.DXF_FONT_SIZE, expected.DXF_FONT_SIZE);
    EXPECT_EQ(actual.printer_fonts, expected.printer_fonts);
    EXPECT_EQ(actual.IMPROVE_RESULT, expected.IMPROVE_RESULT);
    EXPECT_EQ(actual.IMPROVE_SECONDS, expected.IMPROVE_SECONDS);
}

// A job's options before the capture: every value differs from the one the controls below give.
JobOptions PreviousOptions() {
    JobOptions previous;
    previous.cut_mode = CUT_MODE::cmRolling;
    previous.FAST_OPTIMIZE = false;
    previous.COST_OPTIMIZE = false;
    previous.MIN_OFFCUT_SIZE = 5;
    previous.MIN_OFFCUT_SIZE_TEXT = "0.005";
    previous.BLADE_WIDTH = 1111;
    previous.BLADE_WIDTH_TEXT = "1.111";
    previous.OVERCUT = 77;
    previous.OVERCUT_TEXT = "0.077";
    previous.WHICH_CORNER = 2;
    previous.LENGTH_EDGE = 1;
    previous.LENGTH_EDGE_TEXT = "0.001";
    previous.WIDTH_EDGE = 2;
    previous.WIDTH_EDGE_TEXT = "0.002";
    previous.SCRAP_LEN1 = 8;
    previous.SCRAP_LEN1_TEXT = "0.008";
    previous.SCRAP_LEN2 = 9;
    previous.SCRAP_LEN2_TEXT = "0.009";
    previous.DEPARTABLE_SIZE = 3;
    previous.OFFCUT_LEN_ROTATABLE = true;
    previous.OFFCUTS_PREFIX = "Old_";
    previous.MEASURE = "inch";
    previous.TRACK_OPTIMIZE_SPEED = 2;
    previous.ORDER_OPTIMIZE = false;
    previous.DXF_FONT_SIZE = 6.0;
    previous.IMPROVE_RESULT = false;
    previous.IMPROVE_SECONDS = 10;
    return previous;
}

SettingsControls NewControls() {
    SettingsControls controls;
    controls.RadioGroupCutMode = 1;
    controls.CheckBoxFastSpeed = true;
    controls.CheckBoxCostOptimize = true;
    controls.CheckBoxOrderOptimize = true;
    controls.EditBladeWidth = "4";
    controls.EditOvercut = "3";
    controls.EditMinOffcutSize = "6";
    controls.RadioButtonCorner = 2;
    controls.EditLengthEdge = " 12 3/4 ";
    controls.EditWidthEdge = "3/8";
    controls.EditScrapLen1 = "250";
    controls.EditScrapLen2 = "";
    controls.EditDepartableSize = "2.5";
    controls.ComboBoxOffcutRotatable = 1;
    controls.EditOffcutsPrefix = "Cut_A";
    controls.TrackBarOptimizeSpeed = 1;
    controls.EditMeasure = "mm";
    controls.ColorBoxEdge = 1;
    controls.ColorBoxSheet = 2;
    controls.ColorBoxPart = 3;
    controls.ColorBoxOffcut = 4;
    controls.PrinterFonts[1] = {"12", "Arial", {.bold = true}};
    controls.EditDXFFontSize = "2.5";
    controls.CheckBoxImproveResult = true;
    controls.SpinEditImproveSeconds = 42;
    return controls;
}

// The capture in its order; each stage copies the options it sets from `from` to `to`.
using Stage = std::function<void(const JobOptions& from, JobOptions& to)>;
const std::vector<Stage>& CaptureStages() {
    static const std::vector<Stage> stages = {
        [](const JobOptions& from, JobOptions& to) {
            to.cut_mode = from.cut_mode;
            to.FAST_OPTIMIZE = from.FAST_OPTIMIZE;
            to.COST_OPTIMIZE = from.COST_OPTIMIZE;
            to.MIN_OFFCUT_SIZE = from.MIN_OFFCUT_SIZE;
            to.MIN_OFFCUT_SIZE_TEXT = from.MIN_OFFCUT_SIZE_TEXT;
        },
        [](const JobOptions& from, JobOptions& to) {
            to.BLADE_WIDTH = from.BLADE_WIDTH;
            to.BLADE_WIDTH_TEXT = from.BLADE_WIDTH_TEXT;
        },
        [](const JobOptions& from, JobOptions& to) {
            to.OVERCUT = from.OVERCUT;
            to.OVERCUT_TEXT = from.OVERCUT_TEXT;
            to.WHICH_CORNER = from.WHICH_CORNER;
        },
        [](const JobOptions& from, JobOptions& to) {
            to.LENGTH_EDGE = from.LENGTH_EDGE;
            to.LENGTH_EDGE_TEXT = from.LENGTH_EDGE_TEXT;
        },
        [](const JobOptions& from, JobOptions& to) {
            to.WIDTH_EDGE = from.WIDTH_EDGE;
            to.WIDTH_EDGE_TEXT = from.WIDTH_EDGE_TEXT;
        },
        [](const JobOptions& from, JobOptions& to) {
            to.SCRAP_LEN1 = from.SCRAP_LEN1;
            to.SCRAP_LEN1_TEXT = from.SCRAP_LEN1_TEXT;
        },
        [](const JobOptions& from, JobOptions& to) { to.DEPARTABLE_SIZE = from.DEPARTABLE_SIZE; },
        [](const JobOptions& from, JobOptions& to) {
            to.OFFCUT_LEN_ROTATABLE = from.OFFCUT_LEN_ROTATABLE;
            to.OFFCUTS_PREFIX = from.OFFCUTS_PREFIX;
            to.SCRAP_LEN2 = from.SCRAP_LEN2;
            to.SCRAP_LEN2_TEXT = from.SCRAP_LEN2_TEXT;
            to.EDGE_COLOR = from.EDGE_COLOR;
            to.SHEET_COLOR = from.SHEET_COLOR;
            to.PART_COLOR = from.PART_COLOR;
            to.OFFCUT_COLOR = from.OFFCUT_COLOR;
            to.MEASURE = from.MEASURE;
            to.printer_fonts = from.printer_fonts;
            to.DXF_FONT_SIZE = from.DXF_FONT_SIZE;
            to.IMPROVE_RESULT = from.IMPROVE_RESULT;
            to.IMPROVE_SECONDS = from.IMPROVE_SECONDS;
        },
    };
    return stages;
}

// What NewControls() captures into PreviousOptions(); speed and order are not captured.
JobOptions CapturedOptions() {
    JobOptions expected = PreviousOptions();
    expected.cut_mode = CUT_MODE::cmGuillotine;
    expected.FAST_OPTIMIZE = true;
    expected.COST_OPTIMIZE = true;
    expected.MIN_OFFCUT_SIZE = 0;
    expected.MIN_OFFCUT_SIZE_TEXT = "0";
    expected.BLADE_WIDTH = 4000;
    expected.BLADE_WIDTH_TEXT = "4";
    expected.OVERCUT = 0;
    expected.OVERCUT_TEXT = "";
    expected.WHICH_CORNER = 4;
    expected.LENGTH_EDGE = 12750;
    expected.LENGTH_EDGE_TEXT = " 12 3/4 ";
    expected.WIDTH_EDGE = 375;
    expected.WIDTH_EDGE_TEXT = "3/8";
    expected.SCRAP_LEN1 = 250000;
    expected.SCRAP_LEN1_TEXT = "250";
    expected.SCRAP_LEN2 = 0;
    expected.SCRAP_LEN2_TEXT = "";
    expected.DEPARTABLE_SIZE = 2500;
    expected.OFFCUT_LEN_ROTATABLE = false;
    expected.OFFCUTS_PREFIX = "Cut A_";
    expected.EDGE_COLOR = 1;
    expected.SHEET_COLOR = 2;
    expected.PART_COLOR = 3;
    expected.OFFCUT_COLOR = 4;
    expected.MEASURE = "mm";
    expected.printer_fonts[1] = {"Arial", 12, {.bold = true}};
    expected.DXF_FONT_SIZE = 2.5;
    expected.IMPROVE_RESULT = true;
    expected.IMPROVE_SECONDS = 42;
    return expected;
}

struct FailingField {
    std::string SettingsControls::*edit; // nullptr: every field valid
    const char* text;
    const char* message;
    SettingsField field;
    size_t stages_done;
};

TEST_F(ReadOptionTest, StopsAtTheFirstInvalidFieldKeepingWhatItCapturedBefore) {
    const FailingField cases[] = {
        {nullptr, "", "", SettingsField::sfNone, 8},
        {&SettingsControls::EditBladeWidth, "-1", "[]blade width is invalid",
         SettingsField::sfBladeWidth, 1},
        {&SettingsControls::EditLengthEdge, "abc",
         "['abc' is not a valid floating point value]the data of field is invalid",
         SettingsField::sfLengthEdge, 3},
        {&SettingsControls::EditWidthEdge, "1/0",
         "['[]' is not a valid floating point value]the data of field is invalid",
         SettingsField::sfWidthEdge, 4},
        {&SettingsControls::EditScrapLen1, "-0.001", "[]the data of field is invalid",
         SettingsField::sfScrapLen1, 5},
        {&SettingsControls::EditScrapLen2, "12 x/4",
         "['['x' is not a valid integer value]' is not a valid floating point value]"
         "the data of field is invalid",
         SettingsField::sfScrapLen2, 6},
        // The minimum width is stored after the breaking size, so it keeps its old value too.
        {&SettingsControls::EditDepartableSize, " 5mm ",
         "['5mm' is not a valid floating point value]the data of field is invalid",
         SettingsField::sfDepartableSize, 6},
    };
    const JobOptions previous = PreviousOptions();
    const JobOptions captured = CapturedOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SettingsControls page = NewControls();
        if (c.edit != nullptr) {
            page.*c.edit = c.text;
        }
        JobOptions actual = previous;
        const SettingsCheck check = ReadOption(page, actual);

        EXPECT_EQ(check.ok, c.edit == nullptr);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.field, c.field);
        JobOptions expected = previous;
        for (size_t stage = 0; stage < c.stages_done; ++stage) {
            CaptureStages()[stage](captured, expected);
        }
        ExpectSameOptions(actual, expected);
        // The overcut edit is emptied once the blade width has passed.
        EXPECT_EQ(page.EditOvercut, c.stages_done > 1 ? "" : "3");
    }
}

TEST_F(ReadOptionTest, TheImprovementsSecondsStayWithinTheSpinBoxRange) {
    const std::pair<int, int> seconds[] = {{0, 1},     {-5, 1},      {1, 1},
                                           {600, 600}, {3600, 3600}, {100000, 3600}};
    for (const auto& [given, captured] : seconds) {
        controls.SpinEditImproveSeconds = given;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.IMPROVE_SECONDS, captured) << given;
    }
}

TEST_F(ReadOptionTest, LettersInTheBreakingSizeReportTheConvertersText) {
    controls.EditDepartableSize = "abc";
    const SettingsCheck check = ReadOption(controls, options);
    EXPECT_FALSE(check);
    EXPECT_EQ(check.message,
              "['abc' is not a valid floating point value]the data of field is invalid");
    EXPECT_EQ(check.field, SettingsField::sfDepartableSize);
}

TEST_F(ReadOptionTest, EmptyAndFractionalMeasuresAreAcceptedInEveryField) {
    struct Field {
        std::string SettingsControls::*edit;
        int32_t JobOptions::*value;
        std::string JobOptions::*text; // nullptr: the value alone is kept
    };
    const Field fields[] = {
        {&SettingsControls::EditBladeWidth, &JobOptions::BLADE_WIDTH,
         &JobOptions::BLADE_WIDTH_TEXT},
        {&SettingsControls::EditLengthEdge, &JobOptions::LENGTH_EDGE,
         &JobOptions::LENGTH_EDGE_TEXT},
        {&SettingsControls::EditWidthEdge, &JobOptions::WIDTH_EDGE, &JobOptions::WIDTH_EDGE_TEXT},
        {&SettingsControls::EditScrapLen1, &JobOptions::SCRAP_LEN1, &JobOptions::SCRAP_LEN1_TEXT},
        {&SettingsControls::EditScrapLen2, &JobOptions::SCRAP_LEN2, &JobOptions::SCRAP_LEN2_TEXT},
        {&SettingsControls::EditDepartableSize, &JobOptions::DEPARTABLE_SIZE, nullptr},
    };
    const std::pair<const char*, int32_t> texts[] = {
        {"", 0}, {"   ", 0}, {"12 3/4", 12750}, {"3/8", 375}, {" 2.0015 ", 2002}, {"0", 0},
    };
    for (const auto& field : fields) {
        for (const auto& [text, value] : texts) {
            SettingsControls page;
            page.*field.edit = text;
            JobOptions actual;
            actual.*field.value = -7;
            ASSERT_TRUE(ReadOption(page, actual)) << '"' << text << '"';
            EXPECT_EQ(actual.*field.value, value) << '"' << text << '"';
            if (field.text != nullptr) {
                EXPECT_EQ(actual.*field.text, text);
            }
        }
    }
}

TEST_F(ReadOptionTest, SetsTheConverterToThreeDecimalsBeforeReadingAMeasure) {
    MeasureConverter().set_decimal(1);
    controls.EditBladeWidth = "1.5";
    ASSERT_TRUE(ReadOption(controls, options));
    EXPECT_EQ(MeasureConverter().decimal(), 3);
    EXPECT_EQ(options.BLADE_WIDTH, 1500);
}

TEST_F(ReadOptionTest, CutModeGroupWithoutAValidItemSelectsGuillotine) {
    struct Case {
        int index;
        CUT_MODE mode;
        int index_after;
    };
    const Case cases[] = {
        {0, CUT_MODE::cmNested, 0},     {1, CUT_MODE::cmGuillotine, 1},
        {2, CUT_MODE::cmRolling, 2},    {-1, CUT_MODE::cmGuillotine, 1},
        {3, CUT_MODE::cmGuillotine, 1},
    };
    for (const auto& c : cases) {
        controls.RadioGroupCutMode = c.index;
        options.cut_mode = CUT_MODE::cmRolling;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.cut_mode, c.mode) << c.index;
        EXPECT_EQ(controls.RadioGroupCutMode, c.index_after) << c.index;
    }
}

TEST_F(ReadOptionTest, CornerComesFromTheCheckedButton) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 3}, {2, 4}, {3, 2}, {-1, 3}};
    for (const auto& [button, corner] : cases) {
        controls.RadioButtonCorner = button;
        options.WHICH_CORNER = 3;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.WHICH_CORNER, corner) << button;
    }
}

TEST_F(ReadOptionTest, RotatableComboAndPrefix) {
    const std::pair<int, bool> combos[] = {{0, true}, {1, false}, {2, true}, {-1, true}};
    for (const auto& [index, rotatable] : combos) {
        controls.ComboBoxOffcutRotatable = index;
        options.OFFCUT_LEN_ROTATABLE = !rotatable;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.OFFCUT_LEN_ROTATABLE, rotatable) << index;
    }
    const std::pair<const char*, const char*> prefixes[] = {
        {"", "Scrap_"}, {"  ", "Scrap_"}, {"Cut_A", "Cut A_"}, {"Rest", "Rest_"}};
    for (const auto& [text, prefix] : prefixes) {
        controls.EditOffcutsPrefix = text;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.OFFCUTS_PREFIX, prefix) << '"' << text << '"';
    }
}

TEST_F(ReadOptionTest, DxfFontSizeKeepsTheLastGoodHeightOrFallsBackToFour) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        double held;
        double expected;
    };
    const Case cases[] = {
        {"2.5", 9.0, 2.5}, {" 3 ", 9.0, 3.0},   {"1e1", 9.0, 10.0},  {"0", 9.0, 0.0},
        {"-2", 9.0, 2.0},  {"abc", 9.0, 9.0},   {"", 6.0, 6.0},      {"4,5", 7.0, 7.0},
        {"nan", 5.0, 5.0}, {"inf", 5.0, 5.0},   {"1e999", 5.0, 5.0}, {"abc", -1.0, 4.0},
        {"", nan, 4.0},    {"3 1/2", 9.0, 9.0},
    };
    for (const auto& c : cases) {
        controls.EditDXFFontSize = c.text;
        options.DXF_FONT_SIZE = c.held;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.DXF_FONT_SIZE, c.expected) << '"' << c.text << "\" held " << c.held;
    }
}

TEST_F(ReadOptionTest, DxfFontSizeUsesTheUsersDecimalSeparator) {
    SetDecimalSeparator(',');
    controls.EditDXFFontSize = "4,5";
    ASSERT_TRUE(ReadOption(controls, options));
    EXPECT_EQ(options.DXF_FONT_SIZE, 4.5);
    controls.EditDXFFontSize = "3.5";
    ASSERT_TRUE(ReadOption(controls, options));
    EXPECT_EQ(options.DXF_FONT_SIZE, 4.5);
}

TEST_F(ReadOptionTest, PrinterFontSizesBelowEightOrNotANumberBecomeEight) {
    const std::pair<const char*, int> sizes[] = {{"12", 12}, {"8", 8},   {"7", 8},  {"x", 8},
                                                 {"", 8},    {"-20", 8}, {"9.5", 8}};
    for (const auto& [text, size] : sizes) {
        controls.PrinterFonts[3].EditSize = text;
        ASSERT_TRUE(ReadOption(controls, options));
        EXPECT_EQ(options.printer_font(PrinterFontKind::pfPosition).size, size)
            << '"' << text << '"';
        EXPECT_EQ(controls.PrinterFonts[3].EditSize, std::to_string(size)) << '"' << text << '"';
    }
}

TEST_F(ReadOptionTest, EachPrinterFontGoesToItsOwnKind) {
    const char* names[] = {"Normal Sans", "Label Serif", "Dim Mono", "Pos Sans", "Seq Serif"};
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        controls.PrinterFonts[kind].EditSize = std::to_string(10 + kind);
        controls.PrinterFonts[kind].EditName = names[kind];
        controls.PrinterFonts[kind].styles.italic = kind % 2 == 1;
    }
    ASSERT_TRUE(ReadOption(controls, options));
    EXPECT_EQ(options.printer_font(PrinterFontKind::pfNormal),
              (PrinterFont{"Normal Sans", 10, {}}));
    EXPECT_EQ(options.printer_font(PrinterFontKind::pfLabel),
              (PrinterFont{"Label Serif", 11, {.italic = true}}));
    EXPECT_EQ(options.printer_font(PrinterFontKind::pfDimension),
              (PrinterFont{"Dim Mono", 12, {}}));
    EXPECT_EQ(options.printer_font(PrinterFontKind::pfPosition),
              (PrinterFont{"Pos Sans", 13, {.italic = true}}));
    EXPECT_EQ(options.printer_font(PrinterFontKind::pfCutSequence),
              (PrinterFont{"Seq Serif", 14, {}}));
}

TEST_F(ReadOptionTest, MessagesComeFromTheCaptionSet) {
    Captions().Set("MSG_BLADE_WIDTH_FORMAT_INVALID", "Schnittbreite ungültig");
    controls.EditBladeWidth = "-1";
    EXPECT_EQ(ReadOption(controls, options).message, "[]Schnittbreite ungültig");

    Captions().Set("MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", "Mindestbreite ungültig");
    controls.EditBladeWidth = "0";
    controls.EditScrapLen2 = "-1";
    EXPECT_EQ(ReadOption(controls, options).message, "[]Mindestbreite ungültig");
}

TEST_F(ReadOptionTest, CapturesIntoTheGivenRecordOnly) {
    const JobOptions process_before = ProcessJobOptions();
    SettingsControls other = NewControls();
    JobOptions first;
    JobOptions second;
    controls.EditBladeWidth = "3";
    ASSERT_TRUE(ReadOption(controls, first));
    ASSERT_TRUE(ReadOption(other, second));
    EXPECT_EQ(first.BLADE_WIDTH, 3000);
    EXPECT_EQ(first.cut_mode, CUT_MODE::cmNested);
    EXPECT_EQ(second.BLADE_WIDTH, 4000);
    EXPECT_EQ(second.cut_mode, CUT_MODE::cmGuillotine);
    ExpectSameOptions(ProcessJobOptions(), process_before);
}

} // namespace
} // namespace kerfline
