/*
 * Checks how list file names are chosen at start-up, remembered for the next run and used for
 * snapshot dumps. LoadAll runs LoadListAtStartUp for each list kind with the scratch folder as the
 * program folder, so a list with no remembered name gets its default file there.
 * ApplyRememberedFolders and RememberedNames carry folders and names between ListFileNames and the
 * lists. WriteListDumps writes every list to dump files without renaming any list.
 */
#include "app/job/snapshot.h"
#include "app/lists/job_lists.h"
#include "app/lists/load_save/names.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::ReadText;
using test::RecordingUi;
using test::ScratchFolder;
using test::SetRow;

class ListNamesTest : public ::testing::Test {
protected:
    // Loads each of the five lists in turn, with the scratch folder as the program folder.
    void LoadAll(const ListFileNames& names) {
        for (ListKind kind : {ListKind::lkSheets, ListKind::lkParts, ListKind::lkProfiles,
                              ListKind::lkOffcutRack, ListKind::lkPartRack}) {
            LoadListAtStartUp(lists, kind, names, folder.path());
        }
    }

    ScratchFolder folder;
    RecordingUi ui;
    JobLists lists{ui};
};

TEST_F(ListNamesTest, StartUpLoadsTheDefaultFilesWhenNoNameIsRemembered) {
    folder.Write("default.sht", "[SHEET1]\nLABEL=S\nLENGTH=3210\nWIDTH=2250\nQTY=5\n");
    folder.Write("default.prt", "[PART1]\nLABEL=P\nLENGTH=300\nWIDTH=200\nQTY=2\n");
    // NUMBER=3 with one section, SLOT1, which lands on row 2 because slot n is read into row n +
    // 1.
    folder.Write("default_offcut.rck", "[HEAD]\nNUMBER=3\n[SLOT1]\nLABEL=S2\nLENGTH=10\n"
                                       "WIDTH=10\n");
    // An empty ListFileNames remembers nothing, so every list falls back to its default file.
    LoadAll({});
    // One record plus row 0 and one spare row: 3 rows.
    EXPECT_EQ(lists.StringGridSheets.cells.RowCount(), 3);
    EXPECT_EQ(lists.StringGridSheets.file_name, folder.File("default.sht"));
    EXPECT_EQ(lists.StringGridSheets.totals.qty, "5");
    EXPECT_EQ(lists.StringGridParts.file_name, folder.File("default.prt"));
    // No default.apt was written, yet the profiles list is named after it.
    EXPECT_EQ(lists.StringGridAnyShape.file_name, folder.File("default.apt"));
    // Row 0 plus three slots: 4 rows.
    EXPECT_EQ(lists.StringGridOffcutRack.cells.RowCount(), 4);
    EXPECT_EQ(lists.StringGridOffcutRack.cells.Cell(2, offcut_col::kLabel), "S2");
    EXPECT_EQ(lists.StringGridOffcutRack.file_name, folder.File("default_offcut.rck"));
    // The part rack's default file is missing: it keeps 100 slots and is named after that file,
    // which Save (and the shutdown save) then creates.
    EXPECT_EQ(lists.StringGridPartRack.cells.RowCount(), 101);
    EXPECT_EQ(lists.StringGridPartRack.file_name, folder.File("default_part.prk"));
    // SaveList creates the missing default file with all 100 slots.
    EXPECT_TRUE(lists.SaveList(ListKind::lkPartRack));
    EXPECT_NE(ReadText(folder.File("default_part.prk")).find("NUMBER=100"), std::string::npos);
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(ListNamesTest, RememberedNamesWinAndTheirFoldersComeBack) {
    const std::string sheets = folder.Write("shop.sht", "[SHEET1]\nLABEL=Remembered\n");
    ListFileNames names;
    names.SHEETS_FILE = sheets;
    // A remembered parts file that does not exist still names the list, which then holds one empty
    // record in 2 rows.
    names.PARTS_FILE = folder.File("gone.prt");
    names.DIR_SHEETS = "/shop";
    LoadAll(names);
    // DIR_SHEETS comes back as given; the unset folders fall back to the program folder.
    ApplyRememberedFolders(lists, names, folder.path());
    EXPECT_EQ(lists.StringGridSheets.cells.Cell(1, sheet_col::kLabel), "Remembered");
    EXPECT_EQ(lists.StringGridParts.file_name, folder.File("gone.prt"));
    EXPECT_EQ(lists.StringGridParts.cells.RowCount(), 2);

    // Reads names and folders back from the lists; kinds with no remembered name report their
    // default files.
    const ListFileNames back = RememberedNames(lists);
    EXPECT_EQ(back.SHEETS_FILE, sheets);
    EXPECT_EQ(back.PARTS_FILE, folder.File("gone.prt"));
    EXPECT_EQ(back.PROFILES_FILE, folder.File("default.apt"));
    EXPECT_EQ(back.PARTS_RACK_FILE, folder.File("default_part.prk"));
    EXPECT_EQ(back.DIR_SHEETS, "/shop");
    EXPECT_EQ(back.DIR_PARTS, folder.path().string()); // a missing folder is the program folder
    EXPECT_EQ(back.DIR_PARTS_RACK, folder.path().string());
}

TEST_F(ListNamesTest, DefaultAndDumpFilesLiveInTheProgramFolder) {
    const std::filesystem::path program("/opt/kerfline");
    // Default names differ per kind; dump names are "dump" plus the kind's extension, all in the
    // program folder.
    EXPECT_EQ(DefaultListFile(ListKind::lkOffcutRack, program), program / "default_offcut.rck");
    EXPECT_EQ(DefaultListFile(ListKind::lkPartRack, program), program / "default_part.prk");
    EXPECT_EQ(DefaultListFile(ListKind::lkProfiles, program), program / "default.apt");
    EXPECT_EQ(DumpListFile(ListKind::lkOffcutRack, program), program / "dump.rck");
    EXPECT_EQ(DumpListFile(ListKind::lkParts, program), program / "dump.prt");
}

TEST_F(ListNamesTest, TheSnapshotWritesEveryListAndChangesNoName) {
    SetRow(lists.StringGridSheets, 1, {"S", "Oak", "100", "50", "1", "2", "0", "n"});
    SetRow(lists.StringGridParts, 1, {"P", "Oak", "10", "5", "n", "1", "1", "R", "", ""});
    SetRow(lists.StringGridOffcutRack, 1, {"1", "Scrap_1", "Oak", "10", "5", "0", "0", ""});
    lists.StringGridSheets.file_name = "mine.sht";
    lists.StringGridOffcutRack.file_name = "mine.rck";
    // An empty return means every dump was written.
    EXPECT_EQ(WriteListDumps(lists, folder.path()), "");
    // One dump per list kind, five in all.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dump.apt", "dump.prk", "dump.prt",
                                                        "dump.rck", "dump.sht"}));
    EXPECT_EQ(lists.StringGridSheets.file_name, "mine.sht");
    EXPECT_EQ(lists.StringGridOffcutRack.file_name, "mine.rck");

    RecordingUi other_ui;
    JobLists other(other_ui);
    other.ReadSheetsFile(folder.File("dump.sht"));
    other.ReadPartsFile(folder.File("dump.prt"));
    ASSERT_TRUE(other.ReadOffcutRackFromFile(folder.File("dump.rck")));
    EXPECT_EQ(other.StringGridSheets.cells.Row(1), lists.StringGridSheets.cells.Row(1));
    EXPECT_EQ(other.StringGridParts.cells.Cell(1, part_col::kRotate), "N");
    // The rack dump holds all 100 slots, not only the filled one.
    EXPECT_EQ(other.StringGridOffcutRack.cells.RowCount(), 101); // all rows
    EXPECT_EQ(other.StringGridOffcutRack.cells.Row(1), lists.StringGridOffcutRack.cells.Row(1));

    // A folder the snapshot cannot write to is reported, not shown.
    EXPECT_NE(WriteListDumps(lists, folder.path() / "missing"), "");
    // Neither call sent a warning to the UI.
    EXPECT_TRUE(ui.warnings.empty());
}

} // namespace
} // namespace kerfline
