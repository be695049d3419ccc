#pragma once

#include "files/lists/text_grid.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// Writes a list as a workbook (.xlsx) with one worksheet named `sheet_name`: with titles grid row
// r goes to worksheet row r + 1, without them record rows 1 … last go to rows 1 … last; grid
// column c goes to column c + 1. A cell holding a number written the way a workbook shows it
// again (WorkbookNumber) becomes a number cell; every other cell is written as its text,
// untrimmed. Returns an empty text or the reason the file could not be written (it is then
// unchanged).
std::string WriteWorkbook(const std::filesystem::path& file, const std::string& sheet_name,
                          const TextGrid& grid, bool include_title);

// The number a cell text stands for when it can be a number cell without changing: an optional
// "-", digits and at most one decimal separator of the user's locale, in the form a workbook reader
// gives back (no leading zeros, no trailing zeros after the separator, at most 15 digits). "12",
// "-3" and "2.5" are numbers; "007", "2.50", "1e3", "12 3/4", " 5" and "" stay texts.
std::optional<double> WorkbookNumber(std::string_view cell);

// The text of worksheet cells by row and column, both from 1; empty where nothing is stored.
class WorksheetCells {
public:
    virtual ~WorksheetCells() = default;
    virtual std::string Cell(int row, int col) const = 0;
};

// The import preview from a worksheet: rows 1 … 10,000, columns 1 … 11. A row with a cell that is
// not blank takes the next preview row; an empty row does not. Reading stops after 21 empty rows
// in a row. The preview starts with 1,000 rows (more when needed) and ends with one row more than
// it filled.
void FillPreviewFromWorksheet(const WorksheetCells& sheet, TextGrid& preview);

struct WorkbookReading {
    bool ok = false;
    std::vector<std::string> sheet_names; // every worksheet of the workbook, in order
    std::string error;
};

// Reads worksheet `sheet_index` (from 0) of a workbook, `.xlsx` or legacy `.xls` (told apart by
// their contents), into the preview. On failure the preview keeps what was read.
WorkbookReading ReadExcelFile(const std::filesystem::path& file, int sheet_index,
                              TextGrid& preview);

} // namespace kerfline
