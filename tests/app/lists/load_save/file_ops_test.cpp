/*
 * Exercises reading and writing the job lists through JobLists: sectioned list files for sheets
 * and parts, rack files with a NUMBER header and SLOT sections, comma-separated plain-text lists,
 * and the setup of the file dialogs. Each test writes its input into a ScratchFolder and calls a
 * Read, Save, Append or Load member. It then checks grid cells, row counts, the list's file_name,
 * folder, totals and save_enabled, and the text left on disk. save_enabled decides whether
 * SaveList may overwrite the list's current file: list files and missing files allow it, while
 * plain-text and unrecognised files do not until Save As names a list file. The failing reads and
 * saves shown leave the list, its name and the files on disk unchanged.
 */
#include "app/lists/job_lists.h"
#include "app/lists/load_save/dialogs.h"
#include "files/lists/columns.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::Column;
using test::ReadText;
using test::RecordingUi;
using test::ScratchFolder;
using test::SetRow;

// Each list is reached by reference into lists; folder.Names is compared with the exact set of
// files a test made, so the scratch folder holds nothing else.
class ListFilesOpsTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    RecordingUi ui;
    JobLists lists{ui};
    JobList& sheets = lists.StringGridSheets;
    JobList& parts = lists.StringGridParts;
    JobList& offcuts = lists.StringGridOffcutRack;
    JobList& part_rack = lists.StringGridPartRack;
};

TEST_F(ListFilesOpsTest, LoadStopsAtTheFirstGapAndSizesTheList) {
    // Sections SHEET1, SHEET2 and SHEET4: reading stops at the missing SHEET3, so D is never
    // loaded.
    const std::string file = folder.Write("gap.sht", "[SHEET1]\nLABEL=A\nLENGTH=100\nWIDTH=50\n"
                                                     "QTY=1\n[SHEET2]\nLABEL=B\n"
                                                     "[SHEET4]\nLABEL=D\n");
    lists.ReadSheetsFile(file);
    // Four rows: row 0, the two records read and one empty row after them.
    EXPECT_EQ(sheets.cells.RowCount(), 4);
    EXPECT_EQ(Column(sheets, sheet_col::kLabel), (std::vector<std::string>{"A", "B", ""}));
    // A record read without PRIORITY gets "0"; the trailing empty row stays empty.
    EXPECT_EQ(Column(sheets, sheet_col::kPriority), (std::vector<std::string>{"0", "0", ""}));
    EXPECT_EQ(sheets.file_name, file);
    // The area total comes from A: 100 × 50 × 1 = 5000, with B adding nothing as it has no size.
    EXPECT_EQ(sheets.totals.area, "5000");
    EXPECT_TRUE(sheets.save_enabled);
}

TEST_F(ListFilesOpsTest, SaveNumbersTheRecordsAndLeavesNoStaleSection) {
    // Row 2 has a type, cost and note but no label or size, so Save skips it and C and D are
    // numbered SHEET2 and SHEET3.
    SetRow(sheets, 1, {"A", "Oak", "100", "50", "2", "1.5", "3", "first"});
    SetRow(sheets, 2, {"", "Oak", "", "", "", "9", "", "only type, cost and note"});
    SetRow(sheets, 3, {"C", "Oak", "12 3/4", "50", "1", "", "", ""});
    SetRow(sheets, 4, {"D", "Pine", "70", "40", "1", "", "", ""});
    const std::string file = folder.File("list.sht");
    ASSERT_TRUE(lists.SaveSheetsFile(file, true));
    // Every key is written for each record in a fixed order, empty values included.
    EXPECT_EQ(ReadText(file), "[SHEET1]\nLABEL=A\nTYPE=Oak\nLENGTH=100\nWIDTH=50\nQTY=2\n"
                              "COST=1.5\nPRIORITY=3\nCOMMENT=first\n"
                              "[SHEET2]\nLABEL=C\nTYPE=Oak\nLENGTH=12 3/4\nWIDTH=50\nQTY=1\n"
                              "COST=\nPRIORITY=\nCOMMENT=\n"
                              "[SHEET3]\nLABEL=D\nTYPE=Pine\nLENGTH=70\nWIDTH=40\nQTY=1\n"
                              "COST=\nPRIORITY=\nCOMMENT=\n");
    // Selecting row 1 makes DeleteThisRecord remove A, moving C and D up.
    sheets.row = 1;
    lists.DeleteThisRecord(ListKind::lkSheets);
    // SaveList writes to the list's current file, the one SaveSheetsFile wrote.
    ASSERT_TRUE(lists.SaveList(ListKind::lkSheets));
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("[SHEET1]\nLABEL=C"), std::string::npos);
    EXPECT_NE(text.find("[SHEET2]\nLABEL=D"), std::string::npos);
    // The file is rewritten whole, so the former third section is gone.
    EXPECT_EQ(text.find("SHEET3"), std::string::npos);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"list.sht"})); // no temporary left
}

TEST_F(ListFilesOpsTest, RawPanelAndPartListsSurviveARoundTrip) {
    // Spaces, a non-ASCII letter, fractions, and '=' and ';' inside values must all come back
    // unchanged.
    SetRow(sheets, 1, {"Glas 4mm", "Float", "3210", "2250", "7", "12.75", "2", "Lager Süd"});
    SetRow(sheets, 2, {"B", "", "1/2", "10 1/4", "0", "0.25", "9", "a=b;c"});
    // Lower-case rotation "n" and shape "c" come back upper-case, as the expected row below shows.
    SetRow(parts, 1, {"P1", "Float", "300", "200", "n", "4", "6", "c", "E1", "x"});
    SetRow(parts, 2, {"P2", "Float", "30", "20", "x", "1", "", "", "", ""});
    const std::string sht = folder.File("a.sht");
    const std::string prt = folder.File("a.prt");
    ASSERT_TRUE(lists.SaveSheetsFile(sht, false));
    ASSERT_TRUE(lists.SavePartsFile(prt, false));

    RecordingUi other_ui;
    JobLists other(other_ui);
    other.ReadSheetsFile(sht);
    other.ReadPartsFile(prt);
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(other.StringGridSheets.cells.Row(row), sheets.cells.Row(row));
    }
    EXPECT_EQ(
        other.StringGridParts.cells.Row(1),
        (std::vector<std::string>{"P1", "Float", "300", "200", "N", "4", "6", "C", "E1", "x"}));
    EXPECT_EQ(other.StringGridParts.cells.Cell(2, part_col::kRotate), "R"); // "x" saved as R
    // An empty shape is read back as R.
    EXPECT_EQ(other.StringGridParts.cells.Cell(2, part_col::kShape), "R");
    // Row 0, the two parts and one spare empty row.
    EXPECT_EQ(other.StringGridParts.cells.RowCount(), 4);
    EXPECT_TRUE(other_ui.warnings.empty());
}

TEST_F(ListFilesOpsTest, LoadNormalisesRotationAndShape) {
    const std::string file =
        folder.Write("n.prt", "[PART1]\nLABEL=P\nLENGTH=10\nWIDTH=10\nQTY=1\nROTATE=n\nSHAPE=c\n"
                              "[PART2]\nLABEL=Q\nLENGTH=10\nWIDTH=10\nQTY=1\nROTATE=yes\n");
    lists.ReadPartsFile(file);
    // Rotation "n" becomes N and "yes" becomes R; shape "c" becomes C and a missing SHAPE gives R.
    EXPECT_EQ(Column(parts, part_col::kRotate), (std::vector<std::string>{"N", "R", ""}));
    EXPECT_EQ(Column(parts, part_col::kShape), (std::vector<std::string>{"C", "R", ""}));
}

TEST_F(ListFilesOpsTest, AppendMergesAndKeepsTheCurrentName) {
    // The current P1 has quantity and maximum 2, shape C and edge type E1.
    SetRow(parts, 1, {"P1", "Oak", "300", "200", "R", "2", "2", "C", "E1", ""});
    parts.file_name = "current.prt";
    const std::string file = folder.Write(
        "more.prt", "[PART1]\nLABEL= P1\nTYPE=Oak\nLENGTH=300\nWIDTH=200\nQTY=3\nMAXQTY=3\n"
                    "[PART2]\nLABEL=P2\nTYPE=Oak\nLENGTH=10\nWIDTH=10\nQTY=1\nMAXQTY=1\n"
                    "ROTATE=N\nSHAPE=C\nBGTYPE=E5\n");
    lists.AppendChosenFile(ListKind::lkParts, file);
    // The partner keeps its own shape and edges.
    EXPECT_EQ(parts.cells.Row(1),
              (std::vector<std::string>{"P1", "Oak", "300", "200", "R", "5", "5", "C", "E1", ""}));
    EXPECT_EQ(parts.cells.Row(2),
              (std::vector<std::string>{"P2", "Oak", "10", "10", "N", "1", "1", "C", "E5", ""}));
    // Appending keeps the list's file name but remembers the folder of the appended file.
    EXPECT_EQ(parts.file_name, "current.prt");
    EXPECT_EQ(parts.folder, folder.path().string());
    // Total quantity 5 + 1 = 6.
    EXPECT_EQ(parts.totals.qty, "6");
}

// Appending a list file gives the parts Load would give: circles stay circles with their edge
// types, shapes are normalised, and a row left by an earlier part keeps nothing of it.
TEST_F(ListFilesOpsTest, AppendedPartsKeepTheirShapeAndEdgeType) {
    // Row 1 holds only leftover rotation, shape, edge and note, with no label or size, so the
    // first appended part takes it.
    SetRow(parts, 1, {"", "", "", "", "N", "", "", "C", "Old edge", "left over"});
    const std::string file = folder.Write(
        "shapes.prt", "[PART1]\nLABEL=Mirror\nTYPE=Glass\nLENGTH=600\nWIDTH=600\nQTY=2\n"
                      "MAXQTY=2\nSHAPE=c\nBGTYPE=Polished 1mm\n"
                      "[PART2]\nLABEL=Pane\nTYPE=Glass\nLENGTH=500\nWIDTH=400\nQTY=1\n"
                      "MAXQTY=1\n"
                      "[PART3]\nLABEL=Odd\nTYPE=Glass\nLENGTH=50\nWIDTH=40\nQTY=1\n"
                      "SHAPE=oval\nBGTYPE=E2\n");
    // The result is compared with a fresh ReadPartsFile of the same file in another JobLists.
    lists.AppendPartsFile(file);

    RecordingUi loaded_ui;
    JobLists loaded(loaded_ui);
    loaded.ReadPartsFile(file);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(parts.cells.Cell(row, part_col::kLabel),
                  loaded.StringGridParts.cells.Cell(row, part_col::kLabel));
        EXPECT_EQ(parts.cells.Cell(row, part_col::kShape),
                  loaded.StringGridParts.cells.Cell(row, part_col::kShape));
        EXPECT_EQ(parts.cells.Cell(row, part_col::kEdgeType),
                  loaded.StringGridParts.cells.Cell(row, part_col::kEdgeType));
    }
    const std::vector<std::string> shapes = Column(parts, part_col::kShape);
    const std::vector<std::string> edges = Column(parts, part_col::kEdgeType);
    // Mirror keeps its circle; Pane without SHAPE and Odd with "oval" both become R.
    EXPECT_EQ(std::vector<std::string>(shapes.begin(), shapes.begin() + 3),
              (std::vector<std::string>{"C", "R", "R"}));
    // Pane's edge type is empty, not the "Old edge" its row held before.
    EXPECT_EQ(std::vector<std::string>(edges.begin(), edges.begin() + 3),
              (std::vector<std::string>{"Polished 1mm", "", "E2"}));
}

TEST_F(ListFilesOpsTest, RackFilesKeepStaleSlotsAndReadOnlyTheirNumber) {
    // 151 rows give 150 slots; the row for slot index n is n + 1, so row 150 is written as
    // SLOT149.
    offcuts.cells.SetRowCount(151);
    for (int slot = 1; slot <= 150; ++slot) {
        SetRow(offcuts, slot,
               {std::to_string(slot), "S" + std::to_string(slot), "Oak", "100", "50", "1",
                std::to_string(slot % 10), ""});
    }
    const std::string file = folder.File("r.rck");
    // Writing all 150 slots names the list after this file, so SaveList below writes here.
    ASSERT_TRUE(lists.WriteOffcutRackToFile(file, 150, true));
    offcuts.cells.SetRowCount(101);
    // Saving 100 slots over the 150-slot file writes NUMBER=100 and the first slots, while SLOT100
    // to SLOT149 stay in the file.
    ASSERT_TRUE(lists.SaveList(ListKind::lkOffcutRack));
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("[SLOT149]"), std::string::npos);
    // The priority key is written as PRiORITY.
    EXPECT_NE(text.find("PRiORITY=7"), std::string::npos);

    RecordingUi other_ui;
    JobLists other(other_ui);
    ASSERT_TRUE(other.ReadOffcutRackFromFile(file));
    const JobList& read = other.StringGridOffcutRack;
    // The reader takes NUMBER=100 and ignores the stale slots: 100 slots plus row 0 give 101 rows.
    EXPECT_EQ(read.cells.RowCount(), 101);
    EXPECT_EQ(read.cells.Row(100),
              (std::vector<std::string>{"100", "S100", "Oak", "100", "50", "1", "0", ""}));
    EXPECT_EQ(read.cells.Cell(7, offcut_col::kPriority), "7"); // PRIORITY finds "PRiORITY"
    EXPECT_EQ(read.file_name, file);
    // 100 slots of quantity 1 total 100.
    EXPECT_EQ(read.totals.qty, "100");
}

TEST_F(ListFilesOpsTest, ARackFileOfOneSlotOrNoneChangesNothing) {
    SetRow(part_rack, 1, {"1", "kept"});
    part_rack.file_name = "before.prk";
    // Each of these headers is refused by ReadPartRackFromFile, and the list must stay as it was.
    for (const char* text : {"[HEAD]\nNUMBER=1\n[SLOT0]\nLABEL=x\n", "[HEAD]\nNUMBER=0\n",
                             "[HEAD]\nNUMBER=99999999\n[SLOT0]\nLABEL=x\n"}) {
        EXPECT_FALSE(lists.ReadPartRackFromFile(folder.Write("one.prk", text)));
    }
    EXPECT_FALSE(lists.ReadPartRackFromFile(folder.File("missing.prk")));
    EXPECT_FALSE(lists.ReadPartRackFromFile(""));
    EXPECT_EQ(part_rack.cells.Cell(1, part_rack_col::kLabel), "kept");
    // The part rack's 101 rows are untouched by every refused read.
    EXPECT_EQ(part_rack.cells.RowCount(), 101);
    EXPECT_EQ(part_rack.file_name, "before.prk");

    // Nothing is written for one slot or without a name.
    EXPECT_FALSE(lists.WritePartRackToFile(folder.File("w.prk"), 1, true));
    EXPECT_FALSE(lists.WritePartRackToFile("", 100, true));
    EXPECT_FALSE(std::filesystem::exists(folder.File("w.prk")));
}

TEST_F(ListFilesOpsTest, PartRackRoundTripKeepsFiledShapeNames) {
    part_rack.cells.SetRowCount(4);
    // The shape name Circ and a filed name with a space must come back as written; row 2 holds
    // only its slot number and row 3 an empty filed name.
    SetRow(part_rack, 1, {"1", "P1", "Oak", "300", "200", "Circ", "S1_P1_1 x"});
    part_rack.cells.SetCell(2, part_rack_col::kSlot, "2");
    SetRow(part_rack, 3, {"3", "T", "Oak", "30", "20", "Prof", ""});
    const std::string file = folder.File("p.prk");
    ASSERT_TRUE(lists.SaveAsChosenFile(ListKind::lkPartRack, file));
    RecordingUi other_ui;
    JobLists other(other_ui);
    ASSERT_TRUE(other.ReadPartRackFromFile(file));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(other.StringGridPartRack.cells.Row(row), part_rack.cells.Row(row));
    }
    // Three slots read back into row 0 plus three rows.
    EXPECT_EQ(other.StringGridPartRack.cells.RowCount(), 4);
}

TEST_F(ListFilesOpsTest, PlainTextListsFillColumnsInOrderAndCannotBeSavedOver) {
    // Line one ends in CRLF, line two has ten fields, line three is blank and line four has a
    // label only.
    const std::string text = "A,Oak,1000,500,3\r\nB,Oak,1,2,3,4,5,note,extra,more\n\nC\n";
    const std::string file = folder.Write("list.txt", text);
    ASSERT_TRUE(lists.ReadSheetsTXTFile(file));
    // One row per line, the blank line included, plus row 0 gives 5; C lands on row 4.
    EXPECT_EQ(sheets.cells.RowCount(), 5);
    EXPECT_EQ(sheets.cells.Row(1),
              (std::vector<std::string>{"A", "Oak", "1000", "500", "3", "", "", ""}));
    EXPECT_EQ(sheets.cells.Row(2),
              (std::vector<std::string>{"B", "Oak", "1", "2", "3", "4", "5", "note"}));
    EXPECT_EQ(sheets.cells.Cell(4, sheet_col::kLabel), "C");
    EXPECT_EQ(sheets.file_name, file);
    // A plain-text list cannot be saved over its source: SaveList fails and the text stays as it
    // was.
    EXPECT_FALSE(sheets.save_enabled);
    EXPECT_FALSE(lists.SaveList(ListKind::lkSheets));
    EXPECT_EQ(ReadText(file), text);

    // Save As gives the list a list file again.
    ASSERT_TRUE(lists.SaveAsChosenFile(ListKind::lkSheets, folder.File("list.sht")));
    EXPECT_TRUE(sheets.save_enabled);
    EXPECT_EQ(sheets.file_name, folder.File("list.sht"));
}

TEST_F(ListFilesOpsTest, AnUnreadableTextListWarnsAndLeavesTheList) {
    SetRow(parts, 1, {"P1", "Oak", "300", "200", "R", "2"});
    parts.file_name = "kept.prt";
    // A missing file, a directory and a file of 10001 lines each fail with a bracketed reason in
    // their warning.
    EXPECT_FALSE(lists.ReadPartsTXTFile(folder.File("absent.txt")));
    EXPECT_FALSE(lists.ReadPartsTXTFile(folder.path().string())); // a folder
    // More records than a list file holds: refused whole, nothing dropped unseen.
    EXPECT_FALSE(lists.ReadPartsTXTFile(folder.Write("long.txt", std::string(10000, '\n') + "P")));
    ASSERT_EQ(ui.warnings.size(), 3u);
    EXPECT_EQ(ui.warnings[0].text, "[No such file or directory]Can not read file");
    EXPECT_EQ(ui.warnings[0].focus.page, Page::pgParts);
    EXPECT_EQ(ui.warnings[1].text, "[Is a directory]Can not read file");
    EXPECT_EQ(ui.warnings[2].text, "[the file holds more than 10000 records]Can not read file");
    // The parts row, file name and save_enabled survive all three failures.
    EXPECT_EQ(parts.cells.Cell(1, part_col::kLabel), "P1");
    EXPECT_EQ(parts.file_name, "kept.prt");
    EXPECT_TRUE(parts.save_enabled);
}

// Files that are not list files are read without harm, and the list is never written back over
// them unless the user names them in Save As.
struct BadFile {
    // name labels the test case; contents are written to bad.sht.
    std::string name;
    std::string contents;
};

// gtest prints parameters through this, so output shows the short name instead of raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadListFileTest : public ListFilesOpsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadListFileTest, IsReadAsAnEmptyListAndNotWrittenBack) {
    const std::string file = folder.Write("bad.sht", GetParam().contents);
    // Row 1 is filled first so the test can see the read clear it.
    SetRow(sheets, 1, {"A", "Oak", "100", "50", "1"});
    lists.ReadSheetsFile(file);
    // Two rows: row 0 and one empty record.
    EXPECT_EQ(sheets.cells.RowCount(), 2);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "");
    EXPECT_EQ(sheets.file_name, file);
    // An unrecognised file blocks SaveList, so the list is never written back over it.
    EXPECT_FALSE(sheets.save_enabled);
    EXPECT_FALSE(lists.SaveList(ListKind::lkSheets));
    EXPECT_EQ(ReadText(file), GetParam().contents);
    // Appending the same file adds nothing and raises no warning.
    lists.AppendSheetsFile(file);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "");
    EXPECT_TRUE(ui.warnings.empty());
}

// A repeatable 4096-byte sequence, so every run reads the same input.
std::string BinaryJunk() {
    std::string junk;
    for (int i = 0; i < 4096; ++i) {
        junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    }
    return junk;
}

// The lambda names each case after BadFile::name; NulBytes is built with an explicit length of 13
// so its zero bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, BadListFileTest,
    ::testing::Values(BadFile{"BinaryJunk", BinaryJunk()},
                      BadFile{"PartFile", "[PART1]\nLABEL=a part file\nLENGTH=1\n"},
                      BadFile{"Notes", "just some notes\nnot a list\n"},
                      BadFile{"NulBytes", std::string("\0\0[SHEET1\0]\n=", 13)}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(ListFilesOpsTest, ATruncatedFileGivesTheRecordsItHolds) {
    const std::string file = folder.Write(
        "cut.sht", "[SHEET1]\nLABEL=A\nLENGTH=100\nWIDTH=50\nQTY=1\n[SHEET2]\nLABEL=B\nLENG");
    lists.ReadSheetsFile(file);
    // B is still read, its length empty, and the list stays savable.
    EXPECT_EQ(Column(sheets, sheet_col::kLabel), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(sheets.cells.Cell(2, sheet_col::kLength), "");
    EXPECT_TRUE(sheets.save_enabled);
}

TEST_F(ListFilesOpsTest, AHugeValueIsReadWithoutHarm) {
    const std::string huge(100000, 'x');
    const std::string file =
        folder.Write("huge.sht", "[SHEET1]\nLABEL=" + huge + "\nLENGTH=1\nWIDTH=1\nQTY=1\n");
    lists.ReadSheetsFile(file);
    // A list-file value is cut to its first 2047 characters.
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), huge.substr(0, 2047));
    const std::string txt = folder.Write("huge.txt", huge + "," + huge + "\n");
    // The plain-text reader keeps the whole 100000-character field and leaves the file unchanged.
    ASSERT_TRUE(lists.ReadPartsTXTFile(txt));
    EXPECT_EQ(parts.cells.Cell(1, part_col::kType), huge);
    EXPECT_EQ(ReadText(txt), huge + "," + huge + "\n");
}

TEST_F(ListFilesOpsTest, AMissingFileLeavesOneEmptyRecordUnderItsName) {
    SetRow(sheets, 1, {"A", "Oak", "100", "50", "1"});
    const std::string file = folder.File("new.sht");
    // Reading a missing file gives one empty record under the new name and creates no file.
    lists.ReadSheetsFile(file);
    EXPECT_EQ(sheets.cells.RowCount(), 2);
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "");
    EXPECT_EQ(sheets.file_name, file);
    EXPECT_FALSE(std::filesystem::exists(file)); // reading writes nothing
    EXPECT_TRUE(sheets.save_enabled);            // Save may create it
    EXPECT_TRUE(lists.SaveList(ListKind::lkSheets));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ListFilesOpsTest, AFailedSaveWarnsAndChangesNoFileAndNoName) {
    SetRow(sheets, 1, {"A", "Oak", "100", "50", "1"});
    const std::string existing = folder.Write("keep.sht", "[SHEET1]\nLABEL=old\n");
    sheets.file_name = existing;
    // A directory named taken.sht and a path through missing folders both make Save As fail.
    std::filesystem::create_directory(folder.path() / "taken.sht");
    for (const std::string& target :
         {folder.File("taken.sht"), folder.File("no/such/folder/x.sht")}) {
        EXPECT_FALSE(lists.SaveAsChosenFile(ListKind::lkSheets, target));
    }
    offcuts.file_name = folder.File("keep.rck");
    // The offcut rack fails the same way against the directory.
    EXPECT_FALSE(lists.SaveAsChosenFile(ListKind::lkOffcutRack, folder.File("taken.sht")));
    ASSERT_EQ(ui.warnings.size(), 3u);
    for (const auto& warning : ui.warnings) {
        // Each warning has the system's reason in brackets before this fixed message.
        EXPECT_NE(warning.text.find("]file is not exist or file is being used"), std::string::npos);
    }
    EXPECT_EQ(sheets.file_name, existing);
    EXPECT_EQ(offcuts.file_name, folder.File("keep.rck"));
    EXPECT_EQ(ReadText(existing), "[SHEET1]\nLABEL=old\n");
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "A");
    // No partial or temporary file is left beside the two names.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"keep.sht", "taken.sht"}));
}

TEST_F(ListFilesOpsTest, DialogsStartInTheRememberedFolderAndLoadRemembersTheNewOne) {
    sheets.folder = "/shop/lists";
    // ListDialogFor builds title, filter, default extension and start folder from the list and the
    // dialog kind; the start folder is the list's remembered one.
    const ListDialogSetup load = ListDialogFor(sheets, ListDialog::ldLoad);
    EXPECT_EQ(load.title, "open a file");
    EXPECT_EQ(load.filter, "open a file(*.sht)|*.sht");
    EXPECT_EQ(load.default_extension, "sht");
    EXPECT_EQ(load.initial_folder, "/shop/lists");
    const ListDialogSetup save = ListDialogFor(part_rack, ListDialog::ldSaveAs);
    EXPECT_EQ(save.filter, "save as(*.prk)|*.prk");

    const std::string file = folder.Write("x.sht", "[SHEET1]\nLABEL=A\n");
    // LoadChosenFile reads the file and sets the list's folder to the file's folder.
    lists.LoadChosenFile(ListKind::lkSheets, file);
    EXPECT_EQ(sheets.folder, folder.path().string());
    EXPECT_EQ(sheets.cells.Cell(1, sheet_col::kLabel), "A");
}

} // namespace
} // namespace kerfline
