#include "tests/ui/shown_window_test.h"
#include "ui/layouts/layout_page.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace kerfline::ui {
namespace {

using WindowSizeTest = test::ShownWindowTest;

// A 1280 x 800 screen less a title bar and a desktop panel.
constexpr int kScreenWidth = 1280;
constexpr int kUsableHeight = 800 - 40 - 32;

TEST_F(WindowSizeTest, TheWindowFitsA1280By800ScreenWithItsTitleBar) {
    window_.StartUp();
    // Every page, the Layouts page with all its commands included.
    EXPECT_LE(window_.minimumSizeHint().width(), kScreenWidth);
    EXPECT_LE(window_.minimumSizeHint().height(), kUsableHeight);
    EXPECT_LE(window_.minimumSize().height(), kUsableHeight);
    window_.resize(kScreenWidth, kUsableHeight);
    QApplication::processEvents();
    for (int page = 0; page < window_.pages()->count(); ++page) {
        window_.pages()->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(window_.size(), QSize(kScreenWidth, kUsableHeight)) << page;
    }
    // The Layouts page's command buttons stay within reach: its panel scrolls to them.
    window_.resize(kScreenWidth, 500);
    window_.pages()->setCurrentIndex(4);
    QApplication::processEvents();
    auto* panel = window_.layoutPage()->findChild<QScrollArea*>("ScrollLayoutLeft");
    ASSERT_NE(panel, nullptr);
    auto* load = window_.findChild<QPushButton*>("ButtonLoadLayout");
    ASSERT_NE(load, nullptr);
    panel->ensureWidgetVisible(load);
    QApplication::processEvents();
    const QRect shown(load->mapTo(panel->viewport(), QPoint(0, 0)), load->size());
    EXPECT_TRUE(panel->viewport()->rect().contains(shown));
}

} // namespace
} // namespace kerfline::ui
