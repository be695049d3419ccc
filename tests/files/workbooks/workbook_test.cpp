#include "core/number_text.h"
#include "files/workbooks/workbook.h"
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

class FakeSheet : public WorksheetCells {
public:
    explicit FakeSheet(std::initializer_list<int> rows) {
        for (const int row : rows) {
            cells[{row, 1}] = "r" + std::to_string(row);
        }
    }
    std::string Cell(int row, int col) const override {
        const auto found = cells.find({row, col});
        return found == cells.end() ? std::string() : found->second;
    }
    std::map<std::pair<int, int>, std::string> cells;
};

std::vector<std::string> FirstColumn(const TextGrid& preview) {
    std::vector<std::string> column;
    for (int row = 0; row < preview.RowCount(); ++row) {
        column.push_back(preview.Cell(row, 0));
    }
    return column;
}

TEST(WorksheetPreview, TwentyOneEmptyRowsEndTheReadAndShorterGapsAreClosed) {
    TextGrid preview(500, 11);
    FillPreviewFromWorksheet(FakeSheet{1, 2, 3, 4, 5, 40, 41, 42, 43, 44, 45}, preview);
    EXPECT_EQ(FirstColumn(preview), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", ""}));

    FillPreviewFromWorksheet(FakeSheet{1, 2, 3, 4, 5, 20, 21, 22, 23, 24, 25}, preview);
    EXPECT_EQ(FirstColumn(preview),
              (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r20", "r21", "r22", "r23",
                                        "r24", "r25", ""}));
    // Blank cells do not make a row.
    FakeSheet blanks{1};
    blanks.cells[{2, 3}] = "   ";
    blanks.cells[{3, 11}] = "eleventh";
    blanks.cells[{3, 12}] = "twelfth";
    FillPreviewFromWorksheet(blanks, preview);
    ASSERT_EQ(preview.RowCount(), 3);
    EXPECT_EQ(preview.Cell(1, 10), "eleventh");
    EXPECT_EQ(preview.Cell(1, 2), "");
}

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

    ASSERT_EQ(WriteWorkbook(folder / "plain.xlsx", "panels", grid, false), "");
    EXPECT_TRUE(ReadExcelFile(folder / "plain.xlsx", 0, preview).ok);
    EXPECT_EQ(preview.Cell(0, 0), "P1");
    EXPECT_EQ(preview.RowCount(), 6);
}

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
    EXPECT_NE(WriteWorkbook(folder / "no" / "such.xlsx", "parts", ListGrid(), true), "");
}

// Every cell of the first worksheet as "REF TYPE VALUE", read by an independent reader (Python's
// zip and XML modules): TYPE "n" is a number cell, "s" a text cell.
std::vector<std::string> CellsAsWritten(const std::filesystem::path& file) {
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
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return lines;
}

class DecimalComma {
public:
    DecimalComma() { SetDecimalSeparator(','); }
    ~DecimalComma() { SetDecimalSeparator('.'); }
};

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
    const DecimalComma comma;
    EXPECT_EQ(WorkbookNumber("2,5"), 2.5);
    EXPECT_EQ(WorkbookNumber("2.5"), std::nullopt);
}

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
