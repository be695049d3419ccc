#include "files/lists/columns.h"
#include "tests/ui/window_test_support.h"
#include "ui/lists/grid_view.h"
#include "ui/lists/list_page.h"
#include "ui/lists/text_grid_model.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace kerfline::ui {
namespace {

namespace col = part_col;

class PickerTest : public test::WindowTest {
protected:
    PickerTest() {
        MainWindow& window = OpenWindow();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.app().types.all = {"Glass", "Oak"};
        window.app().types.active = {"Glass", "Oak"};
        SetRow(Parts(), 1, {"P1", "Glass", "500", "300", "R", "2"});
        SetRow(Parts(), 2, {"P2", "Oak", "400", "200", "N", "1"});
        window.pages()->setCurrentWidget(Page());
    }

    JobList& Parts() { return window_->app().lists.StringGridParts; }
    ListPage* Page() { return window_->listPage(ListKind::lkParts); }
    std::string Cell(int row, int column) { return Parts().cells.Cell(row, column); }

    // Clicks a cell of the grid (row from 1); a picker column shows its drop-down.
    QComboBox* OpenPicker(int row, int column) {
        const QModelIndex cell = Page()->model()->index(row - 1, column);
        QTest::mouseClick(Page()->view()->viewport(), Qt::LeftButton, {},
                          Page()->view()->visualRect(cell).center());
        QWidget* focused = QApplication::focusWidget();
        while (focused != nullptr && qobject_cast<QComboBox*>(focused) == nullptr) {
            focused = focused->parentWidget(); // the edit of an editable drop-down
        }
        return qobject_cast<QComboBox*>(focused);
    }

    // A key pressed where the keyboard is: the drop-down, its edit or the grid.
    static void Press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }

    // The current cell as (row from 1, column).
    std::pair<int, int> Current() {
        const QModelIndex current = Page()->view()->currentIndex();
        return {current.row() + 1, current.column()};
    }
};

// Moving through the grid passes over picker cells without changing them: the arrow keys close
// the drop-down with the value it shows and move to the next cell.
TEST_F(PickerTest, ArrowKeysMoveOverAPickerWithoutChangingItsValue) {
    QComboBox* rotation = OpenPicker(1, col::kRotate);
    ASSERT_NE(rotation, nullptr);
    ASSERT_EQ(rotation->currentText().toStdString(), rotation->itemText(0).toStdString());
    Press(Qt::Key_Down);
    EXPECT_EQ(Cell(1, col::kRotate), "R");
    EXPECT_EQ(Current(), std::pair(2, col::kRotate)) << "the grid moved down";
    Press(Qt::Key_Up);
    EXPECT_EQ(Current(), std::pair(1, col::kRotate));
    EXPECT_EQ(Cell(1, col::kRotate), "R");
    EXPECT_EQ(Cell(2, col::kRotate), "N");

    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp}) {
        ASSERT_NE(OpenPicker(2, col::kRotate), nullptr);
        Press(key);
        EXPECT_EQ(Cell(2, col::kRotate), "N") << "key " << key;
        EXPECT_EQ(Cell(1, col::kRotate), "R") << "key " << key;
    }

    // The editable material-type picker keeps its text too.
    QComboBox* type = OpenPicker(1, col::kType);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->isEditable());
    Press(Qt::Key_Down);
    EXPECT_EQ(Cell(1, col::kType), "Glass");
    EXPECT_EQ(Current(), std::pair(2, col::kType));
    EXPECT_EQ(Cell(2, col::kType), "Oak");
}

TEST_F(PickerTest, TheWheelOverAnOpenPickerLeavesItsValue) {
    QComboBox* rotation = OpenPicker(1, col::kRotate);
    ASSERT_NE(rotation, nullptr);
    const QPoint centre = rotation->rect().center();
    QWheelEvent wheel(centre, rotation->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rotation, &wheel);
    EXPECT_EQ(rotation->currentIndex(), 0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, col::kRotate), "R");
}

// Escape leaves the cell as it was, whatever the drop-down showed.
TEST_F(PickerTest, EscapeKeepsTheOldValue) {
    QComboBox* rotation = OpenPicker(1, col::kRotate);
    ASSERT_NE(rotation, nullptr);
    rotation->setCurrentIndex(1);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Cell(1, col::kRotate), "R");
    // Leaving the cell afterwards writes nothing either.
    QTest::mouseClick(Page()->view()->viewport(), Qt::LeftButton, {},
                      Page()->view()->visualRect(Page()->model()->index(1, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(Cell(1, col::kRotate), "R");

    // A choice made in the drop-down and confirmed with Enter is written.
    rotation = OpenPicker(1, col::kRotate);
    ASSERT_NE(rotation, nullptr);
    rotation->setCurrentIndex(1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, col::kRotate), "N");
}

} // namespace
} // namespace kerfline::ui
