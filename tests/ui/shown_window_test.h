#pragma once

#include "tests/support/scratch_folder.h"
#include "tests/ui/window_test_support.h"
#include "ui/lists/list_page.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace kerfline::ui::test {

// A shown main window over a scratch program folder, its dialogs answered by the test (see
// AnswerDialogs); the process-wide records are left as found.
class ShownWindowTest : public ::testing::Test {
protected:
    ShownWindowTest() {
        kerfline::test::AnswerDialogs(window_, warnings_);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    ListPage* Page(ListKind kind) { return window_.listPage(kind); }
    JobList& List(ListKind kind) { return window_.app().lists.List(kind); }

    // Writes cells of a record from column 0 on and shows the list again.
    void SetRow(ListKind kind, int row, std::initializer_list<std::string> cells) {
        int col = 0;
        for (const std::string& cell : cells) {
            List(kind).cells.SetCell(row, col++, cell);
        }
        Page(kind)->Refresh();
    }

    // Shows the list's page and makes a cell current, with the grid focused.
    GridView* Focus(ListKind kind, int row, int col) {
        window_.pages()->setCurrentIndex(window_.pages()->indexOf(Page(kind)));
        Page(kind)->SelectCell(row, col);
        return Page(kind)->view();
    }

    // Types into the current cell of a grid and ends with Enter, as a user would.
    void TypeIntoCurrentCell(ListKind kind, const QString& text) {
        GridView* view = Page(kind)->view();
        view->setFocus();
        QTest::keyClicks(view, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes its editor through a queued call.
        QApplication::processEvents();
    }

    kerfline::test::ProcessWideRecordsReset reset_; // declared first: emptied after the window
    kerfline::test::ScratchFolder folder_;
    MainWindow window_{folder_.path()};
    std::vector<std::string> warnings_;
};

} // namespace kerfline::ui::test
