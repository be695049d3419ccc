/*
 * Runs one job from the main window and checks that its figures fill the Layouts page, then makes
 * the next job fail through an unreadable blade width. It then checks that the result, each
 * figure, the parts grid and the sheet panel are cleared with it.
 */
#include "tests/ui/window_test_support.h"
#include "ui/layouts/layout_page.h"
#include "ui/settings/settings_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kerfline::ui {
namespace {

// Object names of the figure labels on the Layouts page; each must hold text after the good job
// and be empty after the failed one.
constexpr const char* kFigures[] = {
    "LabelUtilization", "LabelWasteArea",   "LabelSheetLabel", "LabelSheetType", "LabelSheetLength",
    "LabelSheetWidth",  "LabelSheetNumber", "LabelCost",       "LabelArea",
};

class ClearedResultTest : public test::WindowTest {};

// A start that fails takes the previous result with it: no figure of a layout that is gone stays
// on the Layouts page.
TEST_F(ClearedResultTest, AFailedStartClearsThePreviousLayoutsFigures) {
    MainWindow& window = OpenWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Guillotine mode is set in the controls and shown on the settings page before the job, with
    // one sheet type and one part type that fits on it.
    window.app().controls.RadioGroupCutMode = 1; // guillotine
    window.settingsPage()->ShowControls();
    SetRow(window.app().lists.StringGridSheets, 1, {"S1", "Glass", "1200", "1000", "9", "1"});
    SetRow(window.app().lists.StringGridParts, 1, {"P1", "Glass", "500", "300", "R", "7"});
    ASSERT_TRUE(RunJobFromWindow());
    ASSERT_TRUE(window.runner().HasResult());
    for (const char* name : kFigures) {
        const auto* figure = window.findChild<QLabel*>(name);
        ASSERT_NE(figure, nullptr) << name;
        EXPECT_FALSE(figure->text().isEmpty()) << name << " after the first job";
    }
    auto* parts = window.layoutPage()->partsGrid();
    EXPECT_GT(parts->rowCount(), 0);

    auto* blade = window.settingsPage()->findChild<QLineEdit*>("EditBladeWidth");
    ASSERT_NE(blade, nullptr);
    // "abc" is not a number, so the second job stops with exactly one warning.
    blade->setText("abc");
    ASSERT_TRUE(RunJobFromWindow());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_FALSE(window.runner().HasResult());
    for (const char* name : kFigures) {
        EXPECT_EQ(window.findChild<QLabel*>(name)->text().toStdString(), "") << name;
    }
    // The parts grid empties and the sheet panel hides along with the result.
    EXPECT_EQ(parts->rowCount(), 0);
    EXPECT_FALSE(window.layoutPage()->sheetPanel()->isVisible());
}

} // namespace
} // namespace kerfline::ui
