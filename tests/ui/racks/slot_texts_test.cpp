#include "tests/ui/window_test_support.h"
#include "ui/layouts/layout_page.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

class SlotTextsTest : public test::WindowTest {};

// The slots the offcuts of a layout went to stay on its pieces however often the Layouts page
// shows the layout again (printing and the HTML export read them there).
TEST_F(SlotTextsTest, FiledOffcutsKeepTheirSlotsWhenTheLayoutIsShownAgain) {
    MainWindow& window = OpenWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.app().controls.RadioGroupCutMode = 1; // guillotine
    window.app().controls.OffcutsRackDisabled = false;
    SetRow(window.app().lists.StringGridSheets, 1, {"S1", "Glass", "1000", "1000", "2", "1"});
    SetRow(window.app().lists.StringGridParts, 1, {"P1", "Glass", "1000", "400", "R", "2"});
    ASSERT_TRUE(RunJobFromWindow());
    ASSERT_TRUE(window.runner().HasResult());
    auto* to_rack = window.findChild<QPushButton*>("ButtonAddOffcutToRack");
    ASSERT_NE(to_rack, nullptr);
    ASSERT_TRUE(to_rack->isEnabled());
    QTest::mouseClick(to_rack, Qt::LeftButton);

    const auto slot_texts = [&] {
        std::vector<std::string> texts;
        for (const TPacket& layout : window.runner().Result()) {
            for (const T2DStock& piece : layout.used_parts) {
                if (!piece.disp_SlotNO.empty()) {
                    texts.push_back(piece.p_lab + " " + piece.disp_SlotNO);
                }
            }
        }
        return texts;
    };
    const std::vector<std::string> filed = slot_texts();
    ASSERT_FALSE(filed.empty()) << "no offcut was filed";
    for (int shown = 1; shown <= 2; ++shown) {
        window.layoutPage()->ShowLayout(0);
        EXPECT_EQ(slot_texts(), filed) << "shown again " << shown;
    }
}

} // namespace
} // namespace kerfline::ui
