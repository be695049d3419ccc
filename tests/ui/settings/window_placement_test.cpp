#include "tests/ui/window_test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace kerfline::ui {
namespace {

class WindowPlacementTest : public test::WindowTest {
protected:
    // Starts the window from the program folder, as the program does, and shows it.
    MainWindow& Start() {
        MainWindow& window = OpenWindow();
        window.StartUp();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
};

// The option file keeps the window's place between runs: it opens where it was closed, however
// often the program is started, with its frame and its contents where they were.
TEST_F(WindowPlacementTest, TheWindowOpensWhereItWasClosedAfterEveryRestart) {
    MainWindow& first = Start();
    first.move(200, 150);
    QTest::qWait(10);
    const QRect frame = first.frameGeometry();
    const QRect contents = first.geometry();
    ASSERT_EQ(frame.topLeft(), QPoint(200, 150));
    first.close();
    // What the option file keeps is where the contents were: the title bar's height is not known
    // before a window is shown, so only the contents can be put back exactly.
    const std::string options = test::ReadText(folder_ / "default.opt");
    EXPECT_NE(options.find("APP_LEFT=" + std::to_string(contents.x()) + "\n"), std::string::npos)
        << options;
    EXPECT_NE(options.find("APP_TOP=" + std::to_string(contents.y()) + "\n"), std::string::npos);

    for (int restart = 1; restart <= 5; ++restart) {
        MainWindow& window = Start();
        EXPECT_EQ(window.frameGeometry().topLeft(), frame.topLeft()) << "restart " << restart;
        EXPECT_EQ(window.geometry(), contents) << "restart " << restart;
        window.close();
    }
}

} // namespace
} // namespace kerfline::ui
