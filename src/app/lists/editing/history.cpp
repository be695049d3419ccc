/*
 * Keeps an undo and redo history for one list grid. It works on a snapshot of the grid as last
 * seen: Checkpoint stores the differing cells and the two row counts as one step, Amend folds
 * later changes into the last step, and Rebase takes up the grid without recording a step. Apply
 * first checks that every cell of a step still holds the side it comes from, and only then writes
 * any cell. Undo records any change not yet recorded before it steps back. A failed apply empties
 * the history.
 */
#include "app/lists/editing/history.h"

#include <algorithm>

namespace kerfline {

namespace {

// A cell outside the grid reads as empty, so rows added or removed compare with empty rows.
const std::string& CellOrEmpty(const TextGrid& grid, int row, int col) {
    // A static empty string lets a reference be returned for cells that do not exist.
    static const std::string kEmpty;
    return grid.Contains(row, col) ? grid.Cell(row, col) : kEmpty;
}

} // namespace

void ListHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

void ListHistory::Reset(const TextGrid& grid) {
    Clear();
    Rebase(grid);
}

void ListHistory::Rebase(const TextGrid& grid) {
    seen_ = grid;
    has_seen_ = true;
}

ListHistory::Step ListHistory::Difference(const TextGrid& grid) const {
    // Both row counts are kept so that Apply can add or drop rows.
    Step step{seen_.RowCount(), grid.RowCount(), {}};
    const int rows = std::max(seen_.RowCount(), grid.RowCount());
    // Row 0 holds the headers and is never compared. The columns are those of the new grid, which
    // Checkpoint and Amend only reach once the column counts match.
    for (int row = 1; row < rows; ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const std::string& before = CellOrEmpty(seen_, row, col);
            const std::string& after = CellOrEmpty(grid, row, col);
            if (before != after) {
                step.cells.push_back({row, col, before, after});
            }
        }
    }
    return step;
}

bool ListHistory::Checkpoint(const TextGrid& grid) {
    // On first use, or when the column count changed, the grid becomes the snapshot, the history
    // is emptied and no step is recorded.
    if (!has_seen_ || seen_.ColCount() != grid.ColCount()) {
        Reset(grid);
        return false;
    }
    Step step = Difference(grid);
    Rebase(grid);
    // Rows that were added or removed while empty compare equal to missing rows, so a change in
    // length alone records nothing.
    if (step.cells.empty()) {
        return false;
    }
    undo_.push_back(std::move(step));
    // A new step ends the steps that could be redone.
    redo_.clear();
    size_t cells = 0;
    for (const Step& kept : undo_) {
        cells += kept.cells.size();
    }
    // The oldest steps are dropped until both limits hold, but the newest step always stays.
    // Example: three steps of 900,000 cells make 2.7 million, so the oldest goes and 1.8 million
    // are left.
    while (undo_.size() > 1 && (undo_.size() > kMaxSteps || cells > kMaxCells)) {
        cells -= undo_.front().cells.size();
        undo_.erase(undo_.begin());
    }
    return true;
}

void ListHistory::Amend(const TextGrid& grid) {
    // With no step to amend, or a snapshot that cannot be compared, the change is recorded as a
    // step of its own.
    if (undo_.empty() || !has_seen_ || seen_.ColCount() != grid.ColCount()) {
        Checkpoint(grid);
        return;
    }
    const Step added = Difference(grid);
    Rebase(grid);
    Step& last = undo_.back();
    // The step keeps its row count from before and takes the latest row count after.
    last.rows_after = added.rows_after;
    for (const CellChange& cell : added.cells) {
        const auto found = std::find_if(last.cells.begin(), last.cells.end(), [&](const auto& c) {
            return c.row == cell.row && c.col == cell.col;
        });
        // A cell already in the step keeps its first before and takes the new after. Example: ""
        // to "4", then amended "4" to "6", leaves one change from "" to "6".
        if (found != last.cells.end()) {
            found->after = cell.after;
        } else {
            last.cells.push_back(cell);
        }
    }
    // Re-sorting keeps the cells in reading order, so the front cell is the first one changed.
    std::sort(last.cells.begin(), last.cells.end(), [](const CellChange& a, const CellChange& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
}

bool ListHistory::Apply(const Step& step, bool forward, TextGrid& grid) const {
    // This is the side the grid must hold now: after for an undo, before for a redo.
    const auto from = [&](const CellChange& cell) -> const std::string& {
        return forward ? cell.before : cell.after;
    };
    // Every cell is checked before any is written, so a step that fails leaves the grid unchanged.
    if (grid.ColCount() != seen_.ColCount() ||
        !std::all_of(step.cells.begin(), step.cells.end(), [&](const CellChange& cell) {
            return CellOrEmpty(grid, cell.row, cell.col) == from(cell);
        })) {
        return false;
    }
    const int rows_from = forward ? step.rows_before : step.rows_after;
    const int rows_to = forward ? step.rows_after : step.rows_before;
    // The grid grows first, so cells in rows the step had added can be written.
    if (grid.RowCount() < rows_to) {
        grid.SetRowCount(rows_to);
    }
    for (const CellChange& cell : step.cells) {
        if (grid.Contains(cell.row, cell.col)) {
            grid.SetCell(cell.row, cell.col, forward ? cell.after : cell.before);
        }
    }
    // Rows the step had added go again, unless something has been written into them since.
    if (rows_to < grid.RowCount() && grid.RowCount() == rows_from) {
        // Every row from the target count to the end must be entirely empty before the rows are
        // dropped.
        bool empty = true;
        for (int row = rows_to; row < grid.RowCount() && empty; ++row) {
            const std::vector<std::string>& cells = grid.Row(row);
            empty = std::all_of(cells.begin(), cells.end(),
                                [](const std::string& cell) { return cell.empty(); });
        }
        if (empty) {
            grid.SetRowCount(rows_to);
        }
    }
    return true;
}

bool ListHistory::Undo(TextGrid& grid, HistoryCell& changed) {
    if (undo_.empty()) {
        return false;
    }
    // A change not yet recorded becomes a step of its own, and the one undone.
    Checkpoint(grid);
    // The grid no longer matches the step, so the history is emptied and the current grid becomes
    // the snapshot.
    if (!Apply(undo_.back(), false, grid)) {
        Reset(grid);
        return false;
    }
    // A recorded step always holds at least one cell, and its cells are in reading order.
    changed = {undo_.back().cells.front().row, undo_.back().cells.front().col};
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    Rebase(grid);
    return true;
}

bool ListHistory::Redo(TextGrid& grid, HistoryCell& changed) {
    // The redo steps are taken out first because recording a change would empty them. They are put
    // back only when nothing has changed.
    std::vector<Step> redo = std::move(redo_);
    redo_.clear();
    // A change made since the undo ends the redo steps, as any new change does.
    if (redo.empty() || Checkpoint(grid)) {
        return false;
    }
    if (!Apply(redo.back(), true, grid)) {
        Reset(grid);
        return false;
    }
    changed = {redo.back().cells.front().row, redo.back().cells.front().col};
    undo_.push_back(std::move(redo.back()));
    redo.pop_back();
    // The steps that are left stay available for further redos.
    redo_ = std::move(redo);
    Rebase(grid);
    return true;
}

} // namespace kerfline
