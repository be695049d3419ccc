#include "app/application.h"
#include "app/job/runner.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scratch_folder.h"
#include "ui/job/best_size_dialog.h"
#include "ui/settings/settings_page.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

using Strings = std::vector<std::string>;

using RecordingUi = kerfline::test::WarningTextsUi;

Strings GridRow(QTableView* view, int row) {
    Strings cells;
    for (int col = 0; col < view->model()->columnCount(); ++col) {
        cells.push_back(view->model()->index(row, col).data().toString().toStdString());
    }
    return cells;
}

void Type(QTableView* view, int row, int col, const char* text) {
    view->model()->setData(view->model()->index(row, col), QString(text), Qt::EditRole);
}

QPushButton* Button(TFormFindBestSize& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
}

class BestSizeDialogTest : public ::testing::Test {
protected:
    BestSizeDialogTest() {
        app_.controls.RadioGroupCutMode = 1; // guillotine
        app_.controls.EditBladeWidth = "0";
        SetPart(1, {"P1", "Oak", "500", "600", "N", "2", "2"});
        SetPart(2, {"P2", "Pine", "900", "600", "R", "10", "10"});
        bar_.setRange(0, 1024);
        bar_.setValue(0);
        finder_.progress_bar = &bar_;
        finder_.show_progress = [this](bool shown) { shown_.push_back(shown); };
        finder_.lists_changed = [this] { ++lists_changed_; };
    }
    ~BestSizeDialogTest() override {
        ProcessJobOptions() = JobOptions{};
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
    }

    void SetPart(int row, Strings cells) {
        for (size_t col = 0; col < cells.size(); ++col) {
            app_.lists.StringGridParts.cells.SetCell(row, static_cast<int>(col), cells[col]);
        }
    }
    Strings SheetRow(int row) const { return app_.lists.StringGridSheets.cells.Row(row); }

    test::ScratchFolder folder_;
    RecordingUi ui_;
    Application app_{ui_, folder_.path()};
    JobEvents events_;
    JobRunner runner_{app_, events_};
    QProgressBar bar_;
    BestSizeFinder finder_{app_, runner_, nullptr};
    std::vector<bool> shown_;
    int lists_changed_ = 0;
};

TEST_F(BestSizeDialogTest, SearchFillsTheResultGridAndAppendAddsTheSheets) {
    int showings = 0;
    finder_.run_dialog = [&](TFormFindBestSize& dialog) {
        ++showings;
        QTableView* input = dialog.inputGrid();
        QTableView* result = dialog.resultGrid();
        if (showings == 1) {
            EXPECT_EQ(input->objectName(), "StringGridFindBestSize");
            EXPECT_EQ(input->model()->headerData(2, Qt::Horizontal).toString(), "|<-- Length");
            EXPECT_EQ(GridRow(input, 0), (Strings{"Oak", "", "", ""}));
            EXPECT_EQ(GridRow(input, 1), (Strings{"Pine", "", "", ""}));
            EXPECT_FALSE(Button(dialog, "ButtonAppend")->isEnabled());
            EXPECT_EQ(Button(dialog, "ButtonStartToFindBestSize")->text(), "Find best size");
            // The type column is not typed into.
            EXPECT_FALSE(input->model()->flags(input->model()->index(0, 0)) & Qt::ItemIsEditable);

            Type(input, 0, 1, "600");
            Type(input, 0, 2, "501");
            Type(input, 0, 3, "2000");
            Type(input, 1, 1, "1220");
            Type(input, 1, 2, "2000");
            Button(dialog, "ButtonStartToFindBestSize")->click();
            // The Pine width is missing: the dialog stays, with that cell selected.
            EXPECT_EQ(ui_.warnings, (Strings{"[]the data of field is invalid"}));
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            EXPECT_EQ(input->currentIndex(), input->model()->index(1, 3));
            EXPECT_TRUE(shown_.empty());

            Type(input, 1, 3, "3000");
            Button(dialog, "ButtonStartToFindBestSize")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            return dialog.result();
        }
        EXPECT_EQ(shown_, (std::vector<bool>{true, false}));
        EXPECT_GT(bar_.value(), 0);
        EXPECT_EQ(result->objectName(), "StringGridFindBestSizeResult");
        EXPECT_EQ(result->model()->rowCount(), 2);
        // Two fixed 500 x 600 parts: from 501 on the only edge is at 1000.
        EXPECT_EQ(GridRow(result, 0), (Strings{"Oak", "600", "1000"}));
        const Strings pine = GridRow(result, 1);
        EXPECT_EQ(pine[0], "Pine");
        EXPECT_EQ(pine[1], "1220");
        EXPECT_GE(std::stod(pine[2]), 2000);
        EXPECT_LE(std::stod(pine[2]), 3000);
        EXPECT_FALSE(Button(dialog, "ButtonStartToFindBestSize")->isEnabled());
        Button(dialog, "ButtonAppend")->click();
        return dialog.result();
    };
    finder_.ButtonFindBestLengthClick();
    ASSERT_EQ(showings, 2);
    EXPECT_EQ(ui_.warnings.size(), 1u);
    EXPECT_EQ(SheetRow(1), (Strings{"Oak", "Oak", "1000", "600", "9999", "0", "0", "Oak"}));
    const Strings pine = SheetRow(2);
    EXPECT_EQ(pine[sheet_col::kLabel], "Pine");
    EXPECT_EQ(pine[sheet_col::kWidth], "1220");
    EXPECT_EQ(pine[sheet_col::kQty], "9999");
    EXPECT_EQ(SheetRow(3)[sheet_col::kLabel], "");
    EXPECT_EQ(lists_changed_, 2);
}

TEST_F(BestSizeDialogTest, CancelRunsNothingAndChangesNothing) {
    int showings = 0;
    finder_.run_dialog = [&](TFormFindBestSize& dialog) {
        ++showings;
        Type(dialog.inputGrid(), 0, 1, "600");
        Button(dialog, "ButtonCancel")->click();
        return dialog.result();
    };
    finder_.ButtonFindBestLengthClick();
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(bar_.value(), 0);
    EXPECT_EQ(SheetRow(1)[sheet_col::kLabel], "");
    EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(BestSizeDialogTest, DeleteRemovesTheCurrentTypeRow) {
    finder_.run_dialog = [&](TFormFindBestSize& dialog) {
        QTableView* input = dialog.inputGrid();
        input->setCurrentIndex(input->model()->index(0, 1));
        Button(dialog, "ButtonDeleteOneMaterialType")->click();
        EXPECT_EQ(input->model()->rowCount(), 1);
        EXPECT_EQ(GridRow(input, 0)[0], "Pine");
        Button(dialog, "ButtonCancel")->click();
        return dialog.result();
    };
    finder_.ButtonFindBestLengthClick();
}

TEST_F(BestSizeDialogTest, NoPartsMeansNoDialog) {
    app_.lists.StringGridParts.cells.ClearRecords();
    bool opened = false;
    finder_.run_dialog = [&](TFormFindBestSize&) {
        opened = true;
        return 0;
    };
    finder_.ButtonFindBestLengthClick();
    EXPECT_FALSE(opened);
}

TEST_F(BestSizeDialogTest, SettingsPageButtonAsksTheWindowForTheSearch) {
    SettingsPage page(app_);
    auto* button = page.findChild<QPushButton*>("ButtonFindBestLength");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Find best size");
    int asked = 0;
    page.find_best_size = [&] { ++asked; };
    button->click();
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace kerfline::ui
