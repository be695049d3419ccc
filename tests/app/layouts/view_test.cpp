#include "app/layouts/figures.h"
#include "app/layouts/order.h"
#include "app/layouts/view_pieces.h"
#include "app/layouts/view_scale.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "engine/schemes.h"
#include "tests/app/layouts/layout_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kerfline {
namespace {

class ViewOptions {
public:
    JobOptions options;

private:
    ScopedJobOptions scope_{options};
};

using test::PlacedPiece;

// A 100 x 100 layout whose one part type P0 (area `part_area`, counted once) gives the
// utilization part_area / 100 %.
TPacket Layout(std::string type, std::string stock, int32_t part_area) {
    T2DStock sheet;
    sheet.p_cx = 100;
    sheet.p_cy = 100;
    sheet.p_lab = std::move(stock);
    sheet.MatType = std::move(type);
    TPacket layout(sheet);
    T2DStock entry = PlacedPiece("P0", 0, 0, 0, part_area, 1);
    layout.numbers.Append(entry);
    return layout;
}

std::vector<std::string> Keys(const TSchemes& result) {
    std::vector<std::string> keys;
    for (const TPacket& layout : result) {
        keys.push_back(layout.MatType + "/" + layout.p_lab + "/" +
                       std::to_string(static_cast<int>(layout.UtRateShape() + 0.5)));
    }
    return keys;
}

class LayoutOrderTest : public ::testing::Test {
protected:
    LayoutOrderTest() {
        for (const auto& [type, stock, area] :
             std::vector<std::tuple<const char*, const char*, int>>{{"B", "S2", 5000},
                                                                    {"A", "S1", 3000},
                                                                    {"B", "S1", 7000},
                                                                    {"A", "S1", 6000},
                                                                    {"A", "s0", 9000},
                                                                    {"A", "S1", 3000}}) {
            TPacket layout = Layout(type, stock, area);
            layout.p_number = static_cast<int32_t>(result.Count()); // tells equal layouts apart
            result.items().push_back(std::move(layout));
        }
    }

    std::vector<int32_t> Tags() const {
        std::vector<int32_t> tags;
        for (const TPacket& layout : result) {
            tags.push_back(layout.p_number);
        }
        return tags;
    }

    TSchemes result;
};

TEST_F(LayoutOrderTest, RawPanelGroupsByTypeAndStockLabelBestUtilizationFirst) {
    OrderLayouts(result, loRawPanel);
    // Labels compare byte by byte: "S1" before "s0".
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"A/S1/60", "A/S1/30", "A/S1/30", "A/s0/90",
                                                      "B/S1/70", "B/S2/50"}));
    // Equal layouts keep their order.
    EXPECT_EQ(Tags(), (std::vector<int32_t>{3, 1, 5, 4, 2, 0}));
}

TEST_F(LayoutOrderTest, UtilizationPutsTheBestFirstAndKeepsTiesInOrder) {
    OrderLayouts(result, loRawPanel);
    OrderLayouts(result, loUtilization);
    EXPECT_EQ(Tags(), (std::vector<int32_t>{4, 2, 3, 0, 1, 5}));
}

TEST(LayoutFiguresTest, FiguresOfALayout) {
    ViewOptions view;
    view.options.MEASURE = "mm";
    view.options.BLADE_WIDTH = 2000;
    view.options.WIDTH_EDGE = 5000;
    view.options.LENGTH_EDGE = 10000;
    MeasureConverter().p_decimal = 1000;
    T2DStock sheet;
    sheet.p_cx = 1002000; // 1000 x 500 cut, one blade added
    sheet.p_cy = 502000;
    sheet.p_lab = "Float";
    sheet.MatType = "Glass";
    sheet.disp_XSize = "1000";
    sheet.disp_YSize = "500";
    sheet.p_number = 3;
    sheet.p_cost = 12500;
    TPacket layout(sheet);
    for (const char* label : {"A", "B", "C"}) {
        layout.numbers.Append(PlacedPiece(label, layout.numbers.Count(), 0, 0, 0, 0));
    }
    layout.numbers.SetNumber(0, 2);
    layout.numbers.SetNumber(1, 0);
    layout.AddPanelNoAvail(PlacedPiece("A", 0, 0, 0, 300000, 200000));
    layout.numbers.SetNumber(0, 2);

    const LayoutFigures figures = MakeLayoutFigures(layout);
    EXPECT_EQ(figures.sheet_label, "Float");
    EXPECT_EQ(figures.sheet_type, "Glass");
    EXPECT_EQ(figures.sheet_length, "1000 mm");
    EXPECT_EQ(figures.sheet_width, "500 mm");
    EXPECT_EQ(figures.sheet_number, "3");
    EXPECT_EQ(figures.cost, "12.5");
    // The full sheet: (1000 + 2 * 5) x (500 + 2 * 10).
    EXPECT_EQ(figures.area, "525200 square mm");
    EXPECT_EQ(figures.utilization, "11.93%"); // 300 x 200 of 1002 x 502, blade included

    const auto rows = PartsInLayoutRows(layout);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"name", "quantity"}, {"A", "2"}, {"C", "1"}}));
}

TEST(LayoutFiguresTest, TheScrollHintNamesTheTotalAndTheCurrentLayout) {
    EXPECT_EQ(LayoutScrollHint(3, 1), "total3\ncurrent layout2");
}

struct ScaleCase {
    const char* name;
    bool rolling;
    int position;
    double rate;
    int panel_width;
    int surface_width;
    int rolling_max;
    int x_offset;
};

class SheetScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SheetScaleTest, ScaleAndPaging) {
    const ScaleCase& c = GetParam();
    // Area 510 x 262 with a 20-pixel info bar at 5 and a 10-pixel rolling bar: 500 x 225 to draw
    // (215 in rolling mode); the sheet is 2000 x 100 units.
    SheetViewInput input{510, 262, 5, 20, 10, 2000, 100, c.rolling, c.position};
    const SheetViewGeometry view = ComputeSheetView(input);
    EXPECT_DOUBLE_EQ(view.rate, c.rate);
    EXPECT_DOUBLE_EQ(view.real_disp_rate, 1.0 / c.rate);
    EXPECT_EQ(view.info_width, 500);
    EXPECT_EQ(view.panel_width, c.panel_width);
    EXPECT_EQ(view.surface_width, c.surface_width);
    EXPECT_EQ(view.rolling_max, c.rolling_max);
    EXPECT_EQ(view.x_offset, c.x_offset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetScaleTest,
    ::testing::Values(
        // The width limits the whole sheet: 500 / 2000.
        ScaleCase{"WholeSheet", false, 0, 0.25, 510, 510, 0, 0},
        // Rolling follows the height alone: 215 / 100, the sheet 4300 + 10 pixels wide.
        ScaleCase{"RollingFirst", true, 0, 2.15, 500, 4310, 8, 0},
        ScaleCase{"RollingThird", true, 2, 2.15, 500, 4310, 8, 1000},
        // The last page shows the sheet's right end at the panel's right edge.
        ScaleCase{"RollingLast", true, 8, 2.15, 500, 4310, 8, 3810}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetScaleEdgeTest, NoAreaOrNoSheetGivesNoScale) {
    EXPECT_EQ(ComputeSheetView({5, 262, 5, 20, 10, 2000, 100, false, 0}).rate, 0.0);
    EXPECT_EQ(ComputeSheetView({510, 262, 5, 20, 10, 0, 100, false, 0}).rate, 0.0);
}

TEST(LayoutPiecesTest, StripsAreNeverShownAndOffcutsOnlyOnRequest) {
    ViewOptions view;
    view.options.OFFCUTS_PREFIX = "Scrap_";
    TPacket layout = Layout("Glass", "S1", 0);
    layout.AddPanel(PlacedPiece("P0", 0, 0, 0, 50, 100));
    layout.AddOffcutPanel(PlacedPiece("Scrap_1", -1, 50, 0, 50, 60));
    layout.AddOffcutPanel(PlacedPiece("ZEROOFFCUT_1", -1, 50, 60, 50, 40));

    EXPECT_EQ(HoverPiece(layout, 10, 10, 1.0, false, -1), 0);
    EXPECT_EQ(HoverPiece(layout, 10, 10, 1.0, false, 0), -1); // the piece being moved
    EXPECT_EQ(HoverPiece(layout, 60, 10, 1.0, false, -1), -1);
    EXPECT_EQ(HoverPiece(layout, 60, 10, 1.0, true, -1), 1);
    EXPECT_EQ(HoverPiece(layout, 60, 70, 1.0, true, -1), -1);
    EXPECT_FALSE(HasProfilePart(layout));
    layout.used_parts[0].p_shape = shAnyShape;
    EXPECT_TRUE(HasProfilePart(layout));
}

TEST(LayoutPiecesTest, OffcutsAreExtractedAnewForTheCurrentArrangement) {
    ViewOptions view;
    view.options.OFFCUTS_PREFIX = "Scrap_";
    TPacket layout = Layout("Glass", "S1", 0);
    layout.AddPanel(PlacedPiece("P0", 0, 0, 0, 50, 100));
    layout.AddOffcutPanel(PlacedPiece("Scrap_1", -1, 0, 0, 1, 1)); // stale: not the free area

    ExtractLayoutOffcuts(layout);
    ASSERT_EQ(layout.used_parts.Count(), 2);
    EXPECT_EQ(layout.used_parts[1].p_lab, "Scrap_1");
    EXPECT_EQ(layout.used_parts[1].myrect(), (TRect{50, 0, 100, 100}));
    EXPECT_EQ(layout.used_parts[1].MatType, "Glass");

    // Showing the layout again leaves the same pieces.
    ExtractLayoutOffcuts(layout);
    ASSERT_EQ(layout.used_parts.Count(), 2);
    EXPECT_EQ(layout.used_parts[1].myrect(), (TRect{50, 0, 100, 100}));
}

} // namespace
} // namespace kerfline
