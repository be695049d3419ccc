/*
 * Checks how stored settings values and dialog controls convert into each other. It covers
 * cut-mode text to a mode index, corner buttons to corner numbers in both directions, file corners
 * outside range, the offcut-rotation list index to a flag and back, and free text to an offcuts
 * prefix. Each test walks a table of input and expected pairs, and streams the input into the
 * failure message so that a failing case names itself.
 */
#include "optimizer/settings_mapping.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

TEST(SettingsMapping, CutModeFileValueSelectsGuillotineUnlessNestedOrRolling) {
    // Only the exact strings "0", "1" and "2" keep their index. Any other text falls back to 1,
    // including empty text, letters, a negative number, a number past 2 and the zero-padded "02".
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"7", 1}, {"", 1}, {"abc", 1}, {"-1", 1}, {"02", 1},
    };
    for (const auto& [value, index] : cases) {
        EXPECT_EQ(CutModeIndexFromFile(value), index) << '"' << value << '"';
    }
}

TEST(SettingsMapping, CornerButtonsFromTheTopStandForCorners1342) {
    // Buttons count 0 to 3 from the top. The table is checked in both directions, so the two
    // functions must stay inverse on these four values.
    const int corner_of_button[] = {1, 3, 4, 2};
    for (int button = 0; button < 4; ++button) {
        EXPECT_EQ(CornerFromButton(button), corner_of_button[button]) << button;
        EXPECT_EQ(CornerButtonFromCorner(corner_of_button[button]), button) << button;
    }
    // An index outside 0..3 gives no corner at all, not a default.
    EXPECT_EQ(CornerFromButton(-1), std::nullopt);
    EXPECT_EQ(CornerFromButton(4), std::nullopt);
}

TEST(SettingsMapping, CornerOutsideOneToFourFromTheFileIsCornerOne) {
    // A file corner that is not 1..4 becomes 1, so 9 ends up on the top button 0.
    // CornerButtonFromCorner also maps an out-of-range corner straight to button 0.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 1}, {0, 1}, {-3, 1}};
    for (const auto& [value, corner] : cases) {
        EXPECT_EQ(CornerFromFile(value), corner) << value;
    }
    EXPECT_EQ(CornerButtonFromCorner(CornerFromFile(9)), 0);
    EXPECT_EQ(CornerButtonFromCorner(9), 0);
}

TEST(SettingsMapping, OnlyTheNonRotatableItemRefusesTurnedOffcuts) {
    // Index 1 is the only one that gives false; 0, 2 and -1 all count as rotatable. The reverse
    // mapping returns only 0 or 1.
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, true}, {-1, true}};
    for (const auto& [index, rotatable] : cases) {
        EXPECT_EQ(OffcutRotatableFromIndex(index), rotatable) << index;
    }
    EXPECT_EQ(OffcutRotatableIndex(true), 0);
    EXPECT_EQ(OffcutRotatableIndex(false), 1);
}

TEST(SettingsMapping, OffcutsPrefixHasItsOnlyUnderscoreAtTheEnd) {
    // Text is trimmed of spaces, tabs and line breaks, each underscore becomes a space, and one
    // underscore is appended; blank text gives "Scrap_". For example, " Cut_A " trims to "Cut_A",
    // becomes "Cut A", then "Cut A_".
    const std::pair<const char*, const char*> cases[] = {
        {"", "Scrap_"},        {"   ", "Scrap_"},     {"\t\r\n", "Scrap_"},  {"Cut_A", "Cut A_"},
        {" Cut_A ", "Cut A_"}, {"Offcut", "Offcut_"}, {"Scrap_", "Scrap _"}, {"a__b", "a  b_"},
        {"_", " _"},           {"Rest 1", "Rest 1_"},
    };
    for (const auto& [text, prefix] : cases) {
        EXPECT_EQ(OffcutsPrefixFromText(text), prefix) << '"' << text << '"';
    }
}

} // namespace
} // namespace kerfline
