#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "files/ini/ini_file.h"
#include "files/lists/columns.h"
#include "tests/support/scratch_folder.h"
#include "ui/import_export/export_dialog.h"
#include "ui/import_export/import_dialog.h"
#include "ui/lists/list_page.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

// Pick list items: 0 is "======", k names list column k - 1.
constexpr int Item(int col) {
    return col + 1;
}

class ImportExportTest : public ::testing::Test {
protected:
    ImportExportTest() {
        window_.show_warning = [this](const std::string& text) { warnings_.push_back(text); };
        window_.ask_question = [](const std::string&, bool default_answer) {
            return default_answer;
        };
        window_.ask_lists_to_save = [] {};
        window_.show();
        for (ListKind kind : {ListKind::lkSheets, ListKind::lkParts, ListKind::lkOffcutRack,
                              ListKind::lkPartRack}) {
            Page(kind)->choose_import_file = [this](const ListDialogSetup& setup) {
                open_setups_.push_back(setup);
                return file_to_open_;
            };
            Page(kind)->choose_export_file = [this](const ListDialogSetup& setup) {
                save_setups_.push_back(setup);
                return file_to_save_;
            };
        }
    }
    ~ImportExportTest() override {
        // The process-wide records are shared by every Application; leave them as found.
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
        SetExportColumnTitles(false);
    }

    ListPage* Page(ListKind kind) { return window_.listPage(kind); }
    JobList& List(ListKind kind) { return window_.app().lists.List(kind); }

    // Presses a page's button; `in_dialog` runs inside the modal window it opens and must close
    // it. A window left open by a failed check is closed so the test does not hang.
    template <typename Dialog>
    void Press(ListKind kind, const char* button, std::function<void(Dialog&)> in_dialog) {
        bool seen = false;
        // A timer of this call's own, so a window that never opens leaves no call behind.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog != nullptr) {
                in_dialog(*dialog);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the window was left open";
                    dialog->reject();
                }
            }
        });
        timer.start(0);
        auto* pressed = Page(kind)->findChild<QPushButton*>(button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
        EXPECT_TRUE(seen) << "no modal window opened";
    }

    static void Click(QWidget& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    static std::vector<std::string> Row(const JobList& list, int row, int cols) {
        const std::vector<std::string>& cells = list.cells.Row(row);
        return {cells.begin(), cells.begin() + cols};
    }

    test::ScratchFolder folder_;
    MainWindow window_{folder_.path()};
    std::vector<std::string> warnings_;
    std::vector<ListDialogSetup> open_setups_;
    std::vector<ListDialogSetup> save_setups_;
    std::string file_to_open_;
    std::string file_to_save_;
};

TEST_F(ImportExportTest, ImportOnTheRawPanelAndPartPagesExportOnEveryListButTheProfiles) {
    struct Case {
        ListKind kind;
        bool import;
        bool exports;
    };
    for (const Case& c :
         {Case{ListKind::lkSheets, true, true}, Case{ListKind::lkParts, true, true},
          Case{ListKind::lkOffcutRack, false, true}, Case{ListKind::lkPartRack, false, true},
          Case{ListKind::lkProfiles, false, false}}) {
        auto* import = Page(c.kind)->findChild<QPushButton*>("ButtonImportSheets");
        auto* exports = Page(c.kind)->findChild<QPushButton*>("ButtonSheetsExportExcel");
        EXPECT_EQ(import != nullptr, c.import) << static_cast<int>(c.kind);
        EXPECT_EQ(exports != nullptr, c.exports) << static_cast<int>(c.kind);
        if (import != nullptr) {
            EXPECT_EQ(import->text(), "import");
            EXPECT_EQ(import->toolTip(), "Import data from EXCEL or TXT");
        }
        if (exports != nullptr) {
            EXPECT_EQ(exports->text(), "export");
            EXPECT_EQ(exports->toolTip(), "Export data to EXCEL or TXT");
        }
    }
}

TEST_F(ImportExportTest, ACommaFileIsCopiedThenAppendedWithTheAssignmentRemembered) {
    file_to_open_ =
        folder_.Write("cuts.csv", "\xEF\xBB\xBFP1,Glass,100,50,2\r\nP2,Glass,30,20,1\r\n");
    JobList& parts = List(ListKind::lkParts);
    const std::vector<int> targets = {part_col::kLabel, part_col::kType, part_col::kLength,
                                      part_col::kWidth, part_col::kQty};

    Press<ImportDialog>(ListKind::lkParts, "ButtonImportSheets", [&](ImportDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "import");
        EXPECT_EQ(dialog.pickList(0)->itemText(0), "======");
        EXPECT_EQ(dialog.pickList(10)->itemText(Item(part_col::kComment)),
                  QString::fromStdString(parts.cells.Cell(0, part_col::kComment)));
        Click(dialog, "ButtonOpenCSVFile");
        EXPECT_EQ(dialog.previewView()->model()->index(1, 2).data().toString(), "30");
        for (size_t pick = 0; pick < targets.size(); ++pick) {
            dialog.pickList(static_cast<int>(pick))->setCurrentIndex(Item(targets[pick]));
        }
        Click(dialog, "ButtonCopyToDatabase");
    });

    ASSERT_EQ(open_setups_.size(), 1u);
    EXPECT_EQ(open_setups_[0].title, "open a file");
    EXPECT_EQ(open_setups_[0].filter, "open a file(*.csv)|*.csv");
    EXPECT_EQ(open_setups_[0].default_extension, "csv");
    EXPECT_EQ(open_setups_[0].initial_name, "");
    EXPECT_EQ(window_.app().controls.Folders.ImportPartsTxt, folder_.path().string());
    // The total writes an empty rotatable cell as "R".
    EXPECT_EQ(Row(parts, 1, 6), (std::vector<std::string>{"P1", "Glass", "100", "50", "R", "2"}));
    EXPECT_EQ(Row(parts, 2, 6), (std::vector<std::string>{"P2", "Glass", "30", "20", "R", "1"}));
    EXPECT_EQ(parts.file_name, file_to_open_ + ".prt");
    ListPage* page = Page(ListKind::lkParts);
    EXPECT_EQ(page->findChild<QLineEdit*>("FileName")->text().toStdString(), parts.file_name);
    EXPECT_EQ(page->totalEdit(1)->text(), "3");
    EXPECT_EQ(page->model()->rowCount(), parts.cells.RowCount() - 1);
    EXPECT_EQ(page->model()->index(1, part_col::kLength).data().toString(), "30");

    // The next opening shows the same assignment and the file read before.
    const TIniFile memory(folder_ / "default");
    EXPECT_EQ(memory.ReadInteger("PART_FIELDS", "FIELD03", -1), Item(part_col::kLength));
    EXPECT_EQ(memory.ReadInteger("PART_FIELDS", "FIELD11", -1), 0);
    EXPECT_FALSE(memory.SectionExists("SHEET_FIELDS"));
    Press<ImportDialog>(ListKind::lkParts, "ButtonImportSheets", [&](ImportDialog& dialog) {
        for (size_t pick = 0; pick < targets.size(); ++pick) {
            EXPECT_EQ(dialog.pickList(static_cast<int>(pick))->currentIndex(), Item(targets[pick]));
        }
        EXPECT_EQ(dialog.pickList(5)->currentIndex(), 0);
        EXPECT_EQ(dialog.previewView()->model()->index(0, 0).data().toString(), "P1");
        Click(dialog, "ButtonAppendToDatabase");
    });

    // Every part came twice: one row each, quantities added.
    EXPECT_EQ(Row(parts, 1, 6), (std::vector<std::string>{"P1", "Glass", "100", "50", "R", "4"}));
    EXPECT_EQ(Row(parts, 2, 6), (std::vector<std::string>{"P2", "Glass", "30", "20", "R", "2"}));
    EXPECT_EQ(parts.cells.Cell(3, part_col::kLabel), "");
    EXPECT_EQ(parts.file_name, file_to_open_ + ".prt");
    EXPECT_EQ(page->totalEdit(1)->text(), "6");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "tmp.prt"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ImportExportTest, AColumnChosenTwiceKeepsTheWindowOpenAndCancelChangesNothing) {
    JobList& sheets = List(ListKind::lkSheets);
    sheets.cells.SetCell(1, sheet_col::kLabel, "kept");
    Press<ImportDialog>(ListKind::lkSheets, "ButtonImportSheets", [&](ImportDialog& dialog) {
        dialog.pickList(1)->setCurrentIndex(Item(sheet_col::kWidth));
        dialog.pickList(4)->setCurrentIndex(Item(sheet_col::kWidth));
        Click(dialog, "ButtonCopyToDatabase");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.bIsOK);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(warnings_[0], "same field error");
        EXPECT_EQ(dialog.focusWidget(), dialog.pickList(4));
        Click(dialog, "ButtonAppendToDatabase");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.bIsAppend);
        Click(dialog, "ButtonCancel");
    });
    EXPECT_EQ(warnings_.size(), 2u);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "default"));
}

TEST_F(ImportExportTest, AListIsExportedAsACommaFileWithAndWithoutTitles) {
    JobList& sheets = List(ListKind::lkSheets);
    sheets.cells.SetRowCount(3);
    const std::vector<std::string> record = {"S1", "Glass", "3210", "2250", "4", "7", "1", " x "};
    for (int col = 0; col < sheet_col::kCount; ++col) {
        sheets.cells.SetCell(1, col, record[static_cast<size_t>(col)]);
    }
    Page(ListKind::lkSheets)->Refresh();
    const std::string bom = "\xEF\xBB\xBF";
    const std::string body = "S1,Glass,3210,2250,4,7,1,x,\r\n,,,,,,,,\r\n";
    struct Case {
        bool titles;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, bom + body},
        {true, bom + "Name,Panels Type,Length,Width,Quantity,Price,priority,note,\r\n" + body},
    };
    for (const Case& c : cases) {
        file_to_save_ = (folder_ / (c.titles ? "out/with.csv" : "out/without.csv")).string();
        std::filesystem::create_directories(folder_ / "out");
        Press<ExportDialog>(ListKind::lkSheets, "ButtonSheetsExportExcel",
                            [&](ExportDialog& dialog) {
                                EXPECT_EQ(dialog.windowTitle(), "export");
                                dialog.CheckBoxExportColumnTitle->setChecked(c.titles);
                                Click(dialog, "ButtonCSV");
                            });
        EXPECT_EQ(test::ReadText(file_to_save_), c.expected) << c.titles;
    }
    ASSERT_EQ(save_setups_.size(), 2u);
    EXPECT_EQ(save_setups_[0].filter, "open a file(*.csv)|*.csv");
    EXPECT_EQ(save_setups_[0].default_extension, "csv");
    EXPECT_EQ(save_setups_[0].initial_folder, "");
    EXPECT_EQ(save_setups_[1].initial_folder, (folder_ / "out").string());
    EXPECT_EQ(window_.app().controls.Folders.ExportSheetsTxt, (folder_ / "out").string());
    EXPECT_TRUE(window_.app().controls.Folders.ExportSheetsExcel.empty());

    // The tick is kept for the next opening, of any list; closing the window writes nothing.
    Press<ExportDialog>(ListKind::lkPartRack, "ButtonSheetsExportExcel", [&](ExportDialog& dialog) {
        EXPECT_TRUE(dialog.CheckBoxExportColumnTitle->isChecked());
        dialog.reject();
    });
    EXPECT_EQ(save_setups_.size(), 2u);
}

TEST_F(ImportExportTest, AWorkbookExportedWithoutTitlesImportsBackToTheSameCells) {
    JobList& sheets = List(ListKind::lkSheets);
    sheets.cells.SetRowCount(4);
    const std::vector<std::vector<std::string>> records = {
        {"S1", "Glass", "3210", "2250", "4", "7", "1", "first"},
        {"S2", "Board", "2800", "2070", "1", "0", "0", "second"},
    };
    for (size_t row = 0; row < records.size(); ++row) {
        for (int col = 0; col < sheet_col::kCount; ++col) {
            sheets.cells.SetCell(static_cast<int>(row) + 1, col,
                                 records[row][static_cast<size_t>(col)]);
        }
    }
    // A name typed with the legacy ending is written as the workbook it is.
    file_to_save_ = (folder_ / "panels.xls").string();
    Press<ExportDialog>(ListKind::lkSheets, "ButtonSheetsExportExcel", [&](ExportDialog& dialog) {
        dialog.CheckBoxExportColumnTitle->setChecked(false);
        Click(dialog, "ButtonEXCEL");
    });
    ASSERT_EQ(save_setups_.size(), 1u);
    EXPECT_EQ(save_setups_[0].filter, "open a file(*.xlsx)|*.xlsx");
    EXPECT_EQ(save_setups_[0].default_extension, "xlsx");
    EXPECT_FALSE(std::filesystem::exists(file_to_save_));
    file_to_save_ += "x";
    ASSERT_TRUE(std::filesystem::exists(file_to_save_));

    sheets.cells.ClearRecords();
    file_to_open_ = file_to_save_;
    Press<ImportDialog>(ListKind::lkSheets, "ButtonImportSheets", [&](ImportDialog& dialog) {
        Click(dialog, "ButtonOpenExcelFile");
        ASSERT_EQ(dialog.sheetList()->count(), 1);
        EXPECT_EQ(dialog.sheetList()->itemText(0), "panels");
        for (int pick = 0; pick < sheet_col::kCount; ++pick) {
            dialog.pickList(pick)->setCurrentIndex(Item(pick));
        }
        Click(dialog, "ButtonCopyToDatabase");
    });
    ASSERT_EQ(open_setups_.size(), 1u);
    EXPECT_EQ(open_setups_[0].filter, "EXCEL Files (*.*)|*.*");
    EXPECT_EQ(window_.app().controls.Folders.ImportSheetsExcel, folder_.path().string());
    EXPECT_EQ(sheets.cells.Row(1), records[0]);
    EXPECT_EQ(sheets.cells.Row(2), records[1]);
    EXPECT_EQ(sheets.cells.Cell(3, sheet_col::kLabel), "");
    EXPECT_TRUE(warnings_.empty());
}

} // namespace
} // namespace kerfline::ui
