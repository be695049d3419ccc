#include "files/lists/columns.h"
#include "tests/ui/pdf_test_support.h"
#include "tests/ui/shown_window_test.h"
#include "ui/layouts/canvas.h"
#include "ui/layouts/exports.h"
#include "ui/layouts/layout_page.h"
#include "ui/printing/layout_printing_commands.h"
#include "ui/printing/layouts_dialog.h"
#include "ui/settings/settings_page.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <gmock/gmock.h>
#include <regex>

namespace kerfline::ui {
namespace {

using test::ShownWindowTest;

// A text with its clock readings (the date and time stamp every export prints) masked.
std::string WithoutClock(const std::string& text) {
    static const std::regex clock(R"(\d{1,2}[:/.]\d{1,2}[:/.]\d{2,4})");
    return std::regex_replace(text, clock, "#");
}

class SavedResultTest : public ShownWindowTest {
protected:
    SavedResultTest() {
        window_.choose_result_file = [this](const ListDialogSetup& setup, bool save) {
            dialogs_.push_back({setup, save});
            return answer_;
        };
        window_.exports().open_file = [](const std::string&) {};
        window_.printer().printer_installed = [] { return false; };
        window_.printer().tell_pdf_written = [](const std::string&) {};
        window_.printer().ask_layout_print = [](const LayoutPrintDialogSetup& setup) {
            LayoutPrintChoice choice;
            choice.rows = setup.rows;
            choice.columns = setup.columns;
            return std::optional<LayoutPrintChoice>(choice);
        };
        window_.app().controls.RadioGroupCutMode = 1; // guillotine
        window_.app().controls.EditBladeWidth = "4";
        window_.app().controls.EditWidthEdge = "10";
        window_.settingsPage()->ShowControls();
        SetRow(ListKind::lkSheets, 1, {"S1", "Glass", "1200", "1000", "9", "1"});
        SetRow(ListKind::lkParts, 1, {"P1", "Glass", "500", "300", "R", "3"});
        SetRow(ListKind::lkParts, 2, {"P2", "Glass", "350", "250", "N", "2"});
    }

    bool RunJob() {
        QSignalSpy finished(&window_, &MainWindow::jobFinished);
        window_.startAction()->trigger();
        return finished.wait(120000);
    }

    // Moves the first part of the shown layout by hand to where the drop lands, and confirms.
    void EditTheShownLayoutByHand() {
        LayoutPage* page = window_.layoutPage();
        window_.pages()->setCurrentIndex(4);
        QTest::mouseClick(page->manualButton(), Qt::LeftButton);
        ASSERT_TRUE(page->ManualEditing());
        const TPacket& layout = window_.runner().Result()[window_.runner().current_layout];
        const T2DStock& piece = layout.used_parts[0];
        const double rate = page->viewRate();
        const QPoint origin = page->drawingOrigin();
        const auto at = [&](double x, double y) {
            return QPoint(static_cast<int>(x * rate), static_cast<int>(y * rate)) + origin;
        };
        const double x = piece.p_offset.x + piece.p_cx / 2.0;
        const double y = piece.p_offset.y + piece.p_cy / 2.0;
        const auto send = [&](QEvent::Type type, QPoint point) {
            QWidget* surface = page->surface();
            QMouseEvent event(
                type, QPointF(point), QPointF(surface->mapToGlobal(point)), Qt::LeftButton,
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        // Towards the far corner of the sheet, where the free space is.
        const QPoint drop = at(layout.p_cx - piece.p_cx / 2.0, layout.p_cy - piece.p_cy / 2.0);
        send(QEvent::MouseButtonPress, at(x, y));
        ASSERT_TRUE(page->Dragging());
        send(QEvent::MouseMove, drop);
        send(QEvent::MouseButtonPress, drop);
        QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
        ASSERT_FALSE(page->ManualEditing());
    }

    // What the window shows and writes of the result, each in a file or picture of its own.
    struct Outputs {
        std::vector<QImage> pictures;
        std::string report;
        std::vector<std::string> files;
        int printed_pages = 0;
    };
    Outputs Take(const std::string& name) {
        Outputs out;
        const int count = window_.runner().Result().Count();
        for (int i = 0; i < count; ++i) {
            out.pictures.push_back(window_.layoutPage()->LayoutPicture(i));
        }
        out.report = WithoutClock(window_.reportView()->toPlainText().toStdString());
        const std::filesystem::path folder = folder_.path() / name;
        std::filesystem::create_directories(folder);
        // Printing first: a print command sets the title the exports print.
        const std::filesystem::path pdf = folder_.path() / (name + ".pdf");
        window_.printer().choose_pdf_name = [&](const ListDialogSetup&) { return pdf.string(); };
        window_.printer().PrintAll();
        out.printed_pages = kerfline::test::PdfPageCount(pdf);
        window_.exports().choose_save_name = [&](const ListDialogSetup& setup) {
            return (folder / ("job." + setup.default_extension)).string();
        };
        window_.exports().ExportDxf();
        window_.exports().ExportGCode();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            out.files.push_back(entry.path().filename().string() + "\n" +
                                WithoutClock(kerfline::test::ReadText(entry.path())));
        }
        std::sort(out.files.begin(), out.files.end());
        return out;
    }

    std::vector<std::pair<ListDialogSetup, bool>> dialogs_;
    std::string answer_;
};

TEST_F(SavedResultTest, AHandEditedResultIsShownExportedAndPrintedAsSavedAfterAnotherJob) {
    ASSERT_TRUE(RunJob());
    ASSERT_TRUE(window_.runner().HasResult());
    const TPacket& first = window_.runner().Result()[0];
    const TPoint moved_from = first.used_parts[0].p_offset;
    EditTheShownLayoutByHand();
    const TPoint edited_to = window_.runner().Result()[0].used_parts[0].p_offset;
    ASSERT_NE(edited_to, moved_from) << "the hand edit moved nothing";
    const Outputs saved_outputs = Take("saved");
    const TextGrid parts = List(ListKind::lkParts).cells;

    answer_ = (folder_ / "job.klr").string();
    auto* save = window_.findChild<QPushButton*>("ButtonSaveLayout");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save Result");
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_TRUE(dialogs_[0].second);
    EXPECT_EQ(dialogs_[0].first.default_extension, "klr");
    ASSERT_TRUE(std::filesystem::exists(folder_ / "job.klr"));
    EXPECT_EQ(window_.app().controls.Folders.Results, folder_.path().string());

    // Another job with other lists and Settings replaces the result.
    List(ListKind::lkParts).cells.ClearRecords();
    SetRow(ListKind::lkParts, 1, {"Q9", "Oak", "700", "100", "R", "4"});
    SetRow(ListKind::lkSheets, 1, {"S7", "Oak", "2000", "1000", "2", "1"});
    window_.app().controls.EditBladeWidth = "2";
    window_.app().controls.EditMeasure = "inch";
    window_.settingsPage()->ShowControls();
    ASSERT_TRUE(RunJob());
    ASSERT_TRUE(window_.runner().HasResult()) << warnings_.front();
    ASSERT_NE(window_.runner().Result()[0].p_lab, "S1");

    auto* load = window_.findChild<QPushButton*>("ButtonLoadLayout");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->text(), "Load Result");
    window_.pages()->setCurrentIndex(0);
    QTest::mouseClick(load, Qt::LeftButton);
    ASSERT_EQ(dialogs_.size(), 2u);
    EXPECT_FALSE(dialogs_[1].second);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(window_.pages()->currentIndex(), 4);

    // The result, the lists and the Settings it was made from.
    EXPECT_EQ(window_.runner().Result()[0].used_parts[0].p_offset, edited_to);
    EXPECT_EQ(List(ListKind::lkParts).cells.Row(1), parts.Row(1));
    EXPECT_EQ(List(ListKind::lkSheets).cells.Cell(1, 0), "S1");
    EXPECT_EQ(window_.app().controls.EditBladeWidth, "4");
    EXPECT_EQ(window_.app().options.BLADE_WIDTH, 4000);
    // The lists name the result file, and only "Save As" writes them.
    EXPECT_EQ(List(ListKind::lkParts).file_name, answer_);
    EXPECT_FALSE(Page(ListKind::lkParts)->findChild<QPushButton*>("SheetsSave")->isEnabled());
    EXPECT_TRUE(window_.updateAllButton()->isEnabled());

    const Outputs loaded_outputs = Take("loaded");
    ASSERT_EQ(loaded_outputs.pictures.size(), saved_outputs.pictures.size());
    for (size_t i = 0; i < saved_outputs.pictures.size(); ++i) {
        EXPECT_TRUE(loaded_outputs.pictures[i] == saved_outputs.pictures[i]) << "layout " << i;
    }
    EXPECT_EQ(loaded_outputs.report, saved_outputs.report);
    EXPECT_EQ(loaded_outputs.files, saved_outputs.files);
    EXPECT_FALSE(saved_outputs.files.empty());
    EXPECT_EQ(loaded_outputs.printed_pages, saved_outputs.printed_pages);
    EXPECT_GT(saved_outputs.printed_pages, 0);

    // The lists it replaced come back with Ctrl+Z, as any change of a list does.
    Focus(ListKind::lkParts, 1, 0);
    QTest::keyClick(Page(ListKind::lkParts)->view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List(ListKind::lkParts).cells.Cell(1, 0), "Q9");
}

TEST_F(SavedResultTest, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
    ASSERT_TRUE(RunJob());
    const int layouts = window_.runner().Result().Count();
    const std::string shown = window_.reportView()->toPlainText().toStdString();
    answer_ = (folder_ / "job.klr").string();
    window_.SaveResultClicked();
    const std::string good = kerfline::test::ReadText(folder_ / "job.klr");

    const TextGrid parts_before = List(ListKind::lkParts).cells;
    SetRow(ListKind::lkParts, 1, {"Q9", "Oak", "700", "100", "R", "4"});
    const TextGrid parts = List(ListKind::lkParts).cells;
    const std::string parts_file = List(ListKind::lkParts).file_name;
    const std::pair<const char*, std::string> bad_files[] = {
        {"cut.klr", good.substr(0, good.size() * 2 / 3)},
        {"default.opt", "[OPTION]\nBLADE_WIDTH=9\n"},
        {"newer.klr", std::regex_replace(good, std::regex("VERSION=1"), "VERSION=7")},
    };
    for (const auto& [name, text] : bad_files) {
        SCOPED_TRACE(name);
        std::ofstream(folder_ / name, std::ios::binary) << text;
        answer_ = (folder_ / name).string();
        warnings_.clear();
        window_.LoadResultClicked();
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(window_.runner().Result().Count(), layouts);
        EXPECT_EQ(window_.reportView()->toPlainText().toStdString(), shown);
        EXPECT_EQ(List(ListKind::lkParts).cells.Row(1), parts.Row(1));
        EXPECT_EQ(List(ListKind::lkParts).file_name, parts_file);
        EXPECT_EQ(window_.app().controls.EditBladeWidth, "4");
    }
    EXPECT_THAT(warnings_[0], ::testing::EndsWith("this result was saved by a newer version"));
    answer_ = (folder_ / "cut.klr").string();
    warnings_.clear();
    window_.LoadResultClicked();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], ::testing::EndsWith("this file holds no result or is damaged"));
    EXPECT_NE(parts_before.Row(1), parts.Row(1));

    // Without a result there is nothing to save, and no dialog asks for a name.
    window_.runner().Optimizer().best_result.RemoveAll();
    dialogs_.clear();
    warnings_.clear();
    window_.SaveResultClicked();
    EXPECT_TRUE(dialogs_.empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "layout list is empty, please click optimize button in Toolsbar");
}

} // namespace
} // namespace kerfline::ui
