/*
 * Moves the current cell in answer to Enter, to typing and to clicks. Typing or moving past the
 * last row of the raw panel and part lists grows them by 10 rows, and completing a record there
 * recomputes the total. A click on an empty, typeable cell copies in the cell above it.
 */
#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"

#include <algorithm>

namespace kerfline {

namespace {

constexpr int kGrowRows = 10;

bool Grows(ListKind kind) {
    return kind == ListKind::lkSheets || kind == ListKind::lkParts;
}

} // namespace

void JobLists::PressEnter(ListKind kind) {
    JobList& list = List(kind);
    TextGrid& cells = list.cells;
    const int cols = cells.ColCount();
    if (Grows(kind)) {
        // The next cell in reading order; past the last row the list grows first.
        const long next = static_cast<long>(list.row) * cols + list.col + 1;
        const int new_row = static_cast<int>(next / cols);
        const int new_col = static_cast<int>(next % cols);
        // The list grows before the cursor moves, so the new row exists when it lands there.
        if (new_row > cells.LastRow()) {
            cells.Grow(kGrowRows);
        }
        list.row = new_row;
        list.col = new_col;
        if (new_col == 0) { // a record was completed
            RecomputeTotal(kind);
        }
        return;
    }
    // Racks and profiles skip their fixed column 0 and never grow.
    if (list.col < cols - 1) {
        // Taking the larger of the two moves the cursor off any fixed column.
        list.col = std::max(list.col + 1, list.FixedCols());
    } else if (list.row < cells.LastRow()) {
        ++list.row;
        list.col = list.FixedCols();
    } else {
        return;
    }
    // The rack's total is recomputed when the cursor lands on column 1.
    if (list.col == 1 && (kind == ListKind::lkOffcutRack || kind == ListKind::lkPartRack)) {
        RecomputeTotal(kind);
    }
}

void JobLists::KeyPressed(ListKind kind) {
    JobList& list = List(kind);
    // Typing in the last row grows the list, so a free row is always below the one being typed.
    if (Grows(kind) && list.row == list.cells.LastRow()) {
        list.cells.Grow(kGrowRows);
    }
}

bool JobLists::ClickCell(ListKind kind, int row, int col) {
    JobList& list = List(kind);
    // Row 0 holds the headers and cannot be chosen.
    if (!list.cells.Contains(row, col) || row < 1) {
        return false;
    }
    list.row = row;
    list.col = col;
    // The cursor has moved already. The fill from above happens only outside the profile list,
    // below row 1, off the fixed columns and in a cell that is blank after trimming; otherwise the
    // result is false.
    if (kind == ListKind::lkProfiles || row < 2 || col < list.FixedCols() ||
        !Trimmed(list.cells.Cell(row, col)).empty()) {
        return false;
    }
    list.cells.SetCell(row, col, list.cells.Cell(row - 1, col));
    return true;
}

} // namespace kerfline
