#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"
#include "core/measure.h"
#include "files/lists/columns.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kerfline {

namespace {

struct NumericColumn {
    int col;
    std::string_view message_key;
};

constexpr std::string_view kInvalid = "the data of field is invalid";

std::optional<NumericColumn> NumericColumnOf(ListKind kind, int col) {
    static constexpr NumericColumn kSheets[] = {
        {sheet_col::kLength, "MSG_SHEET_LENGTH_FORMAT_INVALID"},
        {sheet_col::kWidth, "MSG_SHEET_WIDTH_FORMAT_INVALID"},
        {sheet_col::kQty, "MSG_SHEET_QTY_FORMAT_INVALID"},
        {sheet_col::kCost, "MSG_SHEET_COST_FORMAT_INVALID"},
    };
    static constexpr NumericColumn kParts[] = {
        {part_col::kLength, "MSG_PART_LENGTH_FORMAT_INVALID"},
        {part_col::kWidth, "MSG_PART_WIDTH_FORMAT_INVALID"},
        {part_col::kQty, "MSG_PART_QTY_FORMAT_INVALID"},
        {part_col::kMaxQty, "MSG_PART_QTY_FORMAT_INVALID"},
    };
    for (const NumericColumn& numeric :
         kind == ListKind::lkSheets ? std::span(kSheets) : std::span(kParts)) {
        if (numeric.col == col) {
            return numeric;
        }
    }
    return std::nullopt;
}

} // namespace

bool JobLists::HeaderClick(ListKind kind, int col) {
    if (kind != ListKind::lkSheets && kind != ListKind::lkParts) {
        return true;
    }
    JobList& list = List(kind);
    TextGrid& cells = list.cells;
    if (col < 0 || col >= cells.ColCount()) {
        return true;
    }
    int& sort_index = kind == ListKind::lkSheets ? m_SheetsSortIndex : m_PartsSortIndex;
    bool& descending = kind == ListKind::lkSheets ? m_SheetsDecSort : m_PartsDecSort;
    if (col == sort_index) {
        descending = !descending;
    }
    sort_index = col;

    // A bubble sort over every record row, empty rows included, so an ascending sort brings the
    // empty rows to the top. Numeric keys are converted once, when a comparison first needs
    // them; every row is compared in the first pass, so a bad cell stops the sort there.
    const std::optional<NumericColumn> numeric = NumericColumnOf(kind, col);
    std::vector<std::optional<int32_t>> keys(static_cast<size_t>(cells.RowCount()));
    auto key = [&](int row) -> int32_t {
        std::optional<int32_t>& cached = keys[static_cast<size_t>(row)];
        if (!cached) {
            cached = MeasureTextToInt(cells.Cell(row, col));
        }
        return *cached;
    };
    // < 0 when the upper row is smaller, > 0 when larger.
    auto compare = [&](int upper) -> int {
        if (numeric) {
            const int32_t a = key(upper);
            const int32_t b = key(upper + 1);
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        return cells.Cell(upper, col).compare(cells.Cell(upper + 1, col));
    };

    const int rows = cells.RowCount();
    for (int pass = 1; pass < rows; ++pass) {
        bool swapped = false;
        for (int row = 1; row <= rows - 2; ++row) {
            int order = 0;
            try {
                order = compare(row);
            } catch (const ConversionError& error) {
                const int bad_row = keys[static_cast<size_t>(row)] ? row + 1 : row;
                Warn(list, bad_row, col,
                     BracketMessage(error.what(), numeric->message_key, kInvalid));
                return false;
            }
            if (descending ? order < 0 : order > 0) {
                cells.SwapRows(row, row + 1);
                std::swap(keys[static_cast<size_t>(row)], keys[static_cast<size_t>(row + 1)]);
                swapped = true;
            }
        }
        if (!swapped) {
            break; // sorted: the remaining passes would swap nothing
        }
    }
    return true;
}

} // namespace kerfline
