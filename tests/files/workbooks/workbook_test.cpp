/*
 * Tests how worksheets are read into a TextGrid preview and how grids are written to and read back
 * from xlsx files. FillPreviewFromWorksheet is fed FakeSheet directly. The file tests go through
 * WriteWorkbook and ReadExcelFile in a ScratchFolder, and some check the written cells with an
 * outside Python reader. Across these tests the preview ends with one blank row, and a run of
 * empty rows stops the read. Several tests switch the decimal separator or the C library's locale,
 * so they must restore it before the next test runs.
 */
#include "core/number_text.h"
#include "files/workbooks/workbook.h"
#include "tests/support/comma_locale.h"
#include "tests/support/scratch_folder.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace kerfline {
namespace {

using test::ScratchFolder;

// A worksheet held in a map keyed by (row, column), numbered from 1 as the tests use them; the
// constructor puts "r" plus the row number in column 1 of each listed row.
class FakeSheet : public WorksheetCells {
public:
    explicit FakeSheet(std::initializer_list<int> rows) {
        for (const int row : rows) {
            cells[{row, 1}] = "r" + std::to_string(row);
        }
    }
    // Any cell missing from the map reads as an empty string, so unset cells look blank to the
    // reader.
    std::string Cell(int row, int col) const override {
        const auto found = cells.find({row, col});
        return found == cells.end() ? std::string() : found->second;
    }
    std::map<std::pair<int, int>, std::string> cells;
};

// Gathers column 0 of every preview row, including the trailing blank row, so one comparison
// checks the whole read.
std::vector<std::string> FirstColumn(const TextGrid& preview) {
    std::vector<std::string> column;
    for (int row = 0; row < preview.RowCount(); ++row) {
        column.push_back(preview.Cell(row, 0));
    }
    return column;
}

// Rows 6 to 39 are 34 empty rows, more than the 21 that end the read, so rows 40 to 45 are never
// reached; each expected list ends with the preview's blank row.
TEST(WorksheetPreview, TwentyOneEmptyRowsEndTheReadAndShorterGapsAreClosed) {
    TextGrid preview(500, 11);
    FillPreviewFromWorksheet(FakeSheet{1, 2, 3, 4, 5, 40, 41, 42, 43, 44, 45}, preview);
    EXPECT_EQ(FirstColumn(preview), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", ""}));

    // The same preview is refilled; rows 6 to 19 are only 14 empty rows, so the gap is closed and
    // r20 follows r5 directly.
    FillPreviewFromWorksheet(FakeSheet{1, 2, 3, 4, 5, 20, 21, 22, 23, 24, 25}, preview);
    EXPECT_EQ(FirstColumn(preview),
              (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r20", "r21", "r22", "r23",
                                        "r24", "r25", ""}));
    // Blank cells do not make a row.
    FakeSheet blanks{1};
    // Row 2 holds only spaces and counts as empty. Row 3's column 11 lands in preview column 10,
    // so sheet columns map to preview columns minus one.
    blanks.cells[{2, 3}] = "   ";
    blanks.cells[{3, 11}] = "eleventh";
    blanks.cells[{3, 12}] = "twelfth";
    FillPreviewFromWorksheet(blanks, preview);
    // Three rows: r1, sheet row 3 moved up into preview row 1, and the blank trailing row.
    ASSERT_EQ(preview.RowCount(), 3);
    EXPECT_EQ(preview.Cell(1, 10), "eleventh");
    EXPECT_EQ(preview.Cell(1, 2), "");
}

// 1500 filled rows in sheet column 2 overflow the 500-row preview, which must grow to 1501: the
// 1500 read rows plus the blank row, with row 1500 at index 1499.
TEST(WorksheetPreview, ASheetLongerThanTheFirstThousandRowsGrowsThePreview) {
    FakeSheet sheet{};
    for (int row = 1; row <= 1500; ++row) {
        sheet.cells[{row, 2}] = "x";
    }
    TextGrid preview(500, 11);
    FillPreviewFromWorksheet(sheet, preview);
    EXPECT_EQ(preview.RowCount(), 1501);
    EXPECT_EQ(preview.Cell(1499, 1), "x");
}

// 45 rows by 3 columns: titles in row 0, records in rows 1 to 5 and 40 to 44, and rows 6 to 39
// left blank, enough to stop a read. The padded note checks that spaces survive, and row*100 gives
// number-like text.
TextGrid ListGrid() {
    TextGrid grid(45, 3);
    grid.SetCell(0, 0, "Name");
    grid.SetCell(0, 1, "Length");
    grid.SetCell(0, 2, "Note");
    for (int row = 1; row <= 44; ++row) {
        if (row <= 5 || row >= 40) {
            grid.SetCell(row, 0, "P" + std::to_string(row));
            grid.SetCell(row, 1, std::to_string(row * 100));
            grid.SetCell(row, 2, " kept as typed ");
        }
    }
    return grid;
}

TEST(Workbook, AWrittenWorkbookReadsBackThroughThePreview) {
    ScratchFolder folder;
    const TextGrid grid = ListGrid();
    // WriteWorkbook returns an empty string on success and a message on failure; the last argument
    // says whether grid row 0 is a title row to write.
    ASSERT_EQ(WriteWorkbook(folder / "list.xlsx", "offcuts harp rack", grid, true), "");
    TextGrid preview(500, 11);
    const WorkbookReading reading = ReadExcelFile(folder / "list.xlsx", 0, preview);
    ASSERT_TRUE(reading.ok) << reading.error;
    EXPECT_EQ(reading.sheet_names, std::vector<std::string>{"offcuts harp rack"});
    // Titles in row 1; the 34 empty rows after P5 end the read.
    ASSERT_EQ(preview.RowCount(), 7);
    EXPECT_EQ(preview.Row(0)[0], "Name");
    EXPECT_EQ(preview.Cell(1, 0), "P1");
    EXPECT_EQ(preview.Cell(1, 1), "100");
    EXPECT_EQ(preview.Cell(5, 2), " kept as typed ");
    EXPECT_EQ(preview.Cell(6, 0), "");

    // With false, grid row 0 is left out, so P1 comes first and the preview drops to 6 rows.
    ASSERT_EQ(WriteWorkbook(folder / "plain.xlsx", "panels", grid, false), "");
    EXPECT_TRUE(ReadExcelFile(folder / "plain.xlsx", 0, preview).ok);
    EXPECT_EQ(preview.Cell(0, 0), "P1");
    EXPECT_EQ(preview.RowCount(), 6);
}

// A CSV text, a missing file and a sheet index past the only sheet must all fail without touching
// the preview. The sheet names are still reported when only the index is wrong.
TEST(Workbook, FilesThatAreNoWorkbookOrLackTheSheetAreRefused) {
    ScratchFolder folder;
    TextGrid preview(500, 11);
    preview.SetCell(0, 0, "before");
    const auto text = folder.Write("list.csv", "a,b,c\n");
    EXPECT_FALSE(ReadExcelFile(text, 0, preview).ok);
    EXPECT_FALSE(ReadExcelFile(folder / "missing.xlsx", 0, preview).ok);
    ASSERT_EQ(WriteWorkbook(folder / "one.xlsx", "parts", ListGrid(), true), "");
    const WorkbookReading second = ReadExcelFile(folder / "one.xlsx", 1, preview);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.sheet_names, std::vector<std::string>{"parts"});
    EXPECT_EQ(preview.Cell(0, 0), "before");
    // The folder "no" does not exist, so the write must fail with a non-empty message.
    EXPECT_NE(WriteWorkbook(folder / "no" / "such.xlsx", "parts", ListGrid(), true), "");
}

// Two forged archives of some 600 bytes whose directory claims a workbook part of 2^62 and of
// 3 000 000 000 bytes.
class ForgedWorkbookTest : public ::testing::TestWithParam<const char*> {};

// A forged archive must fail with a message that names the claim about xl/workbook.xml, and the
// preview must keep its 500 rows and the cell set before the read.
TEST_P(ForgedWorkbookTest, IsRefusedWithoutTakingWhatItClaims) {
    TextGrid preview(500, 11);
    preview.SetCell(0, 0, "before");
    const WorkbookReading reading = ReadExcelFile(
        std::filesystem::path(KERFLINE_TEST_DATA) / "workbooks" / GetParam(), 0, preview);
    EXPECT_FALSE(reading.ok);
    EXPECT_NE(reading.error.find("xl/workbook.xml claims"), std::string::npos) << reading.error;
    EXPECT_EQ(preview.Cell(0, 0), "before");
    EXPECT_EQ(preview.RowCount(), 500);
}

// The name generator gives each file a readable test name: a name containing "zip64" becomes
// Zip64SizeClaim, and any other becomes ThreeGigabyteClaim.
INSTANTIATE_TEST_SUITE_P(Workbook, ForgedWorkbookTest,
                         ::testing::Values("workbook-zip64-size-claim.xlsx",
                                           "workbook-forged-3gb-entry.xlsx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("zip64") != std::string::npos
                                        ? "Zip64SizeClaim"
                                        : "ThreeGigabyteClaim";
                         });

// Runs a small Python program (Debian's, with its zip module) and gives what it printed.
std::string RunPython(const std::string& program, const std::filesystem::path& file) {
    // Standard error is merged into the output, so a Python failure shows up in the returned text
    // and then in the assertion message. If popen fails, the result is empty.
    const std::string command =
        "/usr/bin/python3 -c '" + program + "' '" + file.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        // fread does not terminate the buffer, so exactly the count it read is appended, until it
        // returns 0.
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, read);
        }
        ::pclose(pipe);
    }
    return output;
}

// Under a decimal comma in the C library's locale the workbook's own numbers (page margins) keep
// their point, and a number cell reads as under the C locale.
TEST(Workbook, ACommaLocaleChangesNoNumberOfTheWorkbook) {
    ScratchFolder folder;
    // Prints the raw XML of the first worksheet so two writes can be compared byte for byte.
    const auto sheet_xml = [](const std::filesystem::path& file) {
        return RunPython(R"(import sys, zipfile
print(zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode()))",
                         file);
    };
    ASSERT_EQ(WriteWorkbook(folder / "c.xlsx", "parts", ListGrid(), true), "");
    const std::string classic = sheet_xml(folder / "c.xlsx");
    // This baseline is written under the default locale; its page margin carries a decimal point.
    ASSERT_NE(classic.find("<pageMargins left=\"0.7\""), std::string::npos) << classic;

    // A number cell as a spreadsheet program stores the sum 0.1 + 0.2.
    const std::filesystem::path numbers = folder / "numbers.xlsx";
    std::filesystem::copy_file(folder / "c.xlsx", numbers);
    // Rewrites every part of the archive, replacing cell B2 with a number cell holding
    // 0.30000000000000004.
    RunPython(R"(import re, sys, zipfile
name = sys.argv[1]
parts = {i.filename: zipfile.ZipFile(name).read(i) for i in zipfile.ZipFile(name).infolist()}
sheet = "xl/worksheets/sheet1.xml"
parts[sheet] = re.sub(rb"<c r=.B2.[^>]*>.*?</c>", b"<c r=\"B2\"><v>0.30000000000000004</v></c>",
                      parts[sheet])
with zipfile.ZipFile(name, "w") as out:
    for part, data in parts.items():
        out.writestr(part, data)
)",
              numbers);
    TextGrid preview(500, 11);
    ASSERT_TRUE(ReadExcelFile(numbers, 0, preview).ok);
    // The reader must show the stored double as "0.3", not as its 17 significant digits.
    ASSERT_EQ(preview.Cell(1, 1), "0.3") << "the number cell was not written as expected";

    // CommaLocale switches the C library's locale to a decimal comma for this scope; active() is
    // false if that failed.
    const test::CommaLocale german;
    ASSERT_TRUE(german.active()) << german.error();
    ASSERT_EQ(WriteWorkbook(folder / "de.xlsx", "parts", ListGrid(), true), "");
    // The sheet written under the comma locale must equal the baseline, margins included.
    EXPECT_EQ(sheet_xml(folder / "de.xlsx"), classic);
    TextGrid read_german(500, 11);
    ASSERT_TRUE(ReadExcelFile(numbers, 0, read_german).ok);
    EXPECT_EQ(read_german.Cell(1, 1), "0.3");
}

// Every cell of the first worksheet as "REF TYPE VALUE", read by an independent reader (Python's
// zip and XML modules): TYPE "n" is a number cell, "s" a text cell.
std::vector<std::string> CellsAsWritten(const std::filesystem::path& file) {
    // KERFLINE_SOURCE_DIR joins the adjacent literals at compile time, and the file path is then
    // appended; both paths are quoted for the shell.
    const std::string command = "/usr/bin/python3 '" KERFLINE_SOURCE_DIR
                                "/tests/files/workbooks/xlsx_cells.py' '" +
                                file.string() + "'";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return lines;
    }
    std::array<char, 1024> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        std::string line(buffer.data());
        // The trailing newline is stripped so each entry compares directly to "REF TYPE VALUE".
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // A non-zero exit of the script fails the test, but the lines read so far are still returned.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return lines;
}

// While alive, this sets the program's decimal separator to ','. The destructor sets '.', not the
// value that was there before.
class DecimalComma {
public:
    DecimalComma() { SetDecimalSeparator(','); }
    ~DecimalComma() { SetDecimalSeparator('.'); }
};

// A text is a number only if writing the number gives back the same text. So leading or trailing
// zeros, a bare point, an exponent, spaces, '+', inf and nan are refused. The 15-digit text is
// accepted, but the 16-digit one is not.
TEST(WorkbookNumber, OnlyTextsAReaderGivesBackUnchangedAreNumbers) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"3210", 3210.0},
        {"-3", -3.0},
        {"2.5", 2.5},
        {"0", 0.0},
        {"0.125", 0.125},
        {"007", {}},
        {"2.50", {}},
        {"2.", {}},
        {".5", {}},
        {"1e3", {}},
        {"12 3/4", {}},
        {" 5", {}},
        {"5 ", {}},
        {"+5", {}},
        {"", {}},
        {"-", {}},
        {"inf", {}},
        {"nan", {}},
        {"1.2.3", {}},
        {"S01", {}},
        {"1234567890123456", {}},
        {"123456789012345", 123456789012345.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WorkbookNumber(c.text), c.number);
    }
    // Under the comma, "2,5" is 2.5 and "2.5" stops being a number.
    const DecimalComma comma;
    EXPECT_EQ(WorkbookNumber("2,5"), 2.5);
    EXPECT_EQ(WorkbookNumber("2.5"), std::nullopt);
}

// The title "1" in B1 stays a text cell, while titles are not records. In the records, "007",
// "2.50" and "12 3/4" stay text, and "3210", "4" and "-0.5" become number cells. Empty cells are
// not listed.
TEST(Workbook, NumbersAreNumberCellsAndEverythingElseStaysText) {
    ScratchFolder folder;
    TextGrid grid(3, 5);
    const std::array<std::string, 5> titles = {"Name", "1", "Length", "Qty", "Note"};
    const std::array<std::string, 5> record = {"007", "2.50", "3210", "4", "12 3/4"};
    for (int col = 0; col < 5; ++col) {
        grid.SetCell(0, col, titles[static_cast<size_t>(col)]);
        grid.SetCell(1, col, record[static_cast<size_t>(col)]);
    }
    grid.SetCell(2, 2, "-0.5");
    ASSERT_EQ(WriteWorkbook(folder / "cells.xlsx", "parts", grid, true), "");
    EXPECT_EQ(CellsAsWritten(folder / "cells.xlsx"),
              (std::vector<std::string>{"A1 s Name", "B1 s 1", "C1 s Length", "D1 s Qty",
                                        "E1 s Note", "A2 s 007", "B2 s 2.50", "C2 n 3210", "D2 n 4",
                                        "E2 s 12 3/4", "C3 n -0.5"}));

    // Our own reader gives every cell back as it was typed.
    TextGrid preview(500, 11);
    // Number cells and text cells both read back as the text that was typed.
    ASSERT_TRUE(ReadExcelFile(folder / "cells.xlsx", 0, preview).ok);
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(preview.Cell(1, col), record[static_cast<size_t>(col)]);
    }
    EXPECT_EQ(preview.Cell(2, 2), "-0.5");

    // Without titles the first row holds records, and a number there is a number cell.
    grid.SetCell(1, 1, "1");
    ASSERT_EQ(WriteWorkbook(folder / "plain.xlsx", "parts", grid, false), "");
    EXPECT_THAT(CellsAsWritten(folder / "plain.xlsx"), ::testing::Contains("B1 n 1"));
}

// With a comma separator, "2,5" is stored as the number 2.5, while "2.5" stays text. Reading back
// formats the number with the comma again and leaves the text as it was.
TEST(Workbook, ADecimalCommaListWritesItsDecimalsAsNumbers) {
    ScratchFolder folder;
    const DecimalComma comma;
    TextGrid grid(2, 2);
    grid.SetCell(1, 0, "2,5");
    grid.SetCell(1, 1, "2.5");
    ASSERT_EQ(WriteWorkbook(folder / "comma.xlsx", "panels", grid, false), "");
    EXPECT_EQ(CellsAsWritten(folder / "comma.xlsx"),
              (std::vector<std::string>{"A1 n 2.5", "B1 s 2.5"}));
    TextGrid preview(500, 11);
    ASSERT_TRUE(ReadExcelFile(folder / "comma.xlsx", 0, preview).ok);
    EXPECT_EQ(preview.Cell(0, 0), "2,5");
    EXPECT_EQ(preview.Cell(0, 1), "2.5");
}

} // namespace
} // namespace kerfline
