#include "core/measure.h"
#include "core/number_text.h"
#include "output/cut_lines/merge_line.h"
#include "output/layout_block.h"
#include "tests/output/sample_layout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kerfline {
namespace {

using testing::SampleLayoutTest;

TEST_F(SampleLayoutTest, LayoutBlockWithItsPartsTable) {
    settings.parts_in_layout = true;
    const std::vector<std::string> block = BuildLayoutBlock(Context(), 0);
    std::string text;
    for (const std::string& line : block) {
        text += line + "\n";
    }
    ExpectSameAsChecked(text, "layout_block.txt");
    // The block leaves the layout's straight cut sequence in the engine: the door's four edges
    // and the offcut's, the shared ones merged, and the profile's three straight edges half a
    // blade out (300, 100 and 200 times the root of 2 long); the kerf strip gives none. Its
    // count adds the two curved cuts (round the disc, along the profile's arc), its length their
    // lengths at radius 102.
    EXPECT_EQ(engine.GetCutCount(), 9);
    EXPECT_NEAR(engine.GetCutTotalLength(), 3420000.0 + 400000 + 200000 * std::sqrt(2.0), 1.0);
    EXPECT_NE(block[6].find("cut sequence: 11 "), std::string::npos) << block[6];
    const double total = engine.GetCutTotalLength() + 2.5 * std::numbers::pi * 102000;
    EXPECT_NE(block[6].find(MeasureConverter().IntToExtStr3(RoundHalfEven(total)) + "mm"),
              std::string::npos)
        << block[6];
}

TEST_F(SampleLayoutTest, LayoutBlockWordsComeFromTheCaptions) {
    Captions().Set("Tab Layout", "Schnittplan");
    Captions().Set("Cut Sequence Caption", "Schnitte");
    settings.print_title = "Job 17";
    const std::vector<std::string> block = BuildLayoutBlock(Context(), 0);
    ASSERT_EQ(block.size(), 9u); // no parts table
    EXPECT_EQ(block[0], "    01/02/24   10:20:30");
    EXPECT_EQ(block[1], "Job 17");
    EXPECT_EQ(block[2], "------------ Schnittplan 1 ------------");
    EXPECT_EQ(block[6].substr(0, 17), "       Schnitte: ");
    EXPECT_EQ(block[7], " ");
    EXPECT_EQ(block[8], "Schnittplan");
    EXPECT_THROW(BuildLayoutBlock(Context(), 1), std::out_of_range);
}

} // namespace
} // namespace kerfline
