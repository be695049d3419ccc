/*
 * Deletes records from the job lists, each list kind in its own way. Rack slots are emptied in
 * place and keep their slot numbers, sheet and part rows are removed with the rows below moving
 * up, and profile records go to the profile register's shape commands, which return before any
 * total is recomputed here. After a rack, sheet or part deletion the current row is kept within
 * the records, where rows were removed, and the list's total is recomputed.
 */
#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"
#include "files/lists/columns.h"

#include <algorithm>

namespace kerfline {

namespace {

bool IsRack(ListKind kind) {
    return kind == ListKind::lkOffcutRack || kind == ListKind::lkPartRack;
}

// A rack slot is emptied but keeps its number.
void ClearSlot(TextGrid& cells, int row) {
    // Column 0 holds the slot number, so clearing starts at column 1.
    for (int col = 1; col < cells.ColCount(); ++col) {
        cells.SetCell(row, col, {});
    }
}

void KeepCursorInside(JobList& list) {
    // Row 0 holds the headers, so the cursor is kept between the first record row and the last
    // row.
    list.row = std::clamp(list.row, 1, list.cells.LastRow());
}

} // namespace

// The rows below move up by one and the list gets one row shorter (never below one record row);
// the last row is only cleared.
void JobLists::DeleteRow(JobList& list, int row) {
    TextGrid& cells = list.cells;
    // A row outside the records (the header row 0 included) is ignored.
    if (row < 1 || row > cells.LastRow()) {
        return;
    }
    // The last row has nothing below it to move up, so it is emptied and the list keeps its
    // length.
    if (row == cells.LastRow()) {
        cells.ClearRow(row);
        return;
    }
    // The deleted row is swapped down one place at a time, and the rows below rise by one.
    // Example: deleting row 2 of a list whose last row is 4 swaps 2 with 3, then 3 with 4, so the
    // deleted row ends up at row 4.
    for (int r = row; r < cells.LastRow(); ++r) {
        cells.SwapRows(r, r + 1);
    }
    cells.ClearRow(cells.LastRow());
    // The list shrinks only while it is longer than TextGrid::kMinRows.
    if (cells.RowCount() > TextGrid::kMinRows) {
        cells.SetRowCount(cells.RowCount() - 1);
    }
}

void JobLists::DeleteThisRecord(ListKind kind) {
    JobList& list = List(kind);
    if (list.row < 1 || list.row > list.cells.LastRow()) {
        return;
    }
    if (IsRack(kind)) {
        ClearSlot(list.cells, list.row);
    } else if (kind == ListKind::lkSheets || kind == ListKind::lkParts) {
        DeleteRow(list, list.row);
        KeepCursorInside(list);
    } else {
        // The profile register deletes the shape itself, so this returns before the total is
        // recomputed.
        Profiles.AnyShapeDelete();
        return;
    }
    RecomputeTotal(kind);
}

void JobLists::DeleteAllRecords(ListKind kind) {
    JobList& list = List(kind);
    if (IsRack(kind)) {
        // Every row from 1 up is a slot; row 0 holds the headers.
        for (int row = 1; row < list.cells.RowCount(); ++row) {
            ClearSlot(list.cells, row);
        }
    } else if (kind == ListKind::lkSheets || kind == ListKind::lkParts) {
        list.cells.ClearRecords();
    } else {
        Profiles.AnyShapeDeleteAll();
        return;
    }
    RecomputeTotal(kind);
}

void JobLists::DeleteEmpty(ListKind kind) {
    if (kind != ListKind::lkSheets && kind != ListKind::lkParts) {
        return;
    }
    JobList& list = List(kind);
    const int qty_col = kind == ListKind::lkSheets ? sheet_col::kQty : part_col::kQty;
    // Going bottom up means a deletion only moves up rows that have already been checked, so none
    // is skipped.
    for (int row = list.cells.LastRow(); row >= 1; --row) {
        const std::string qty = Trimmed(list.cells.Cell(row, qty_col));
        // The quantity is compared as trimmed text, so only an empty cell or exactly "0" counts as
        // empty.
        if (qty.empty() || qty == "0") {
            DeleteRow(list, row);
        }
    }
    KeepCursorInside(list);
    RecomputeTotal(kind);
}

} // namespace kerfline
