#pragma once

#include "app/lists/job_lists.h"

#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// A rectangle of grid cells, rows and columns inclusive (grid rows: the headers are row 0).
struct CellBlock {
    int top = 1;
    int left = 0;
    int bottom = 1;
    int right = 0;

    bool operator==(const CellBlock&) const = default;
};

// The block as a spreadsheet takes it from the clipboard: the cells of a row joined by tabs, the
// rows by line ends. A single cell is its text alone.
std::string BlockText(const TextGrid& grid, const CellBlock& block);

// Tab-separated text as spreadsheets put it on the clipboard: rows end at a line end (LF or CR LF;
// a last line end adds no row), cells at a tab. A cell that starts with a double quote runs to the
// closing quote and may hold tabs, line ends and doubled quotes; as a list cell holds one line,
// its line ends become blanks.
std::vector<std::vector<std::string>> ParseBlockText(std::string_view text);

// What a paste did: the cells it wrote and the material types it met that the material type list
// did not hold yet (for the caller to add, as the type picker does).
struct PasteOutcome {
    bool pasted = false;
    CellBlock block;
    std::vector<std::string> new_material_types;
};

// Pastes tab-separated rows and columns cell by cell from grid cell (row, col), as if typed:
// the raw panel and part lists grow by 10 rows at a time as typing into their last row makes them
// do, the other lists drop what falls below their last row (and the profile list below its last
// profile); columns past the last and fixed columns (slot numbers, profile names) are left out.
// A picker column takes the pasted text as its picker would write it back: material types,
// priorities and edge types trimmed, a rotation or shape caption or letter as "R", "N" or "C".
// Nothing is checked here: the caller checks the list as a completed row does (its total).
PasteOutcome PasteBlock(JobList& list, int row, int col, std::string_view text,
                        const std::vector<std::string>& material_types);

// Empties the cells of the block that can be typed into; true when one changed.
bool ClearBlock(JobList& list, const CellBlock& block);

// Undo and redo of the raw panel, part and rack lists (the profile list's records are shapes in
// the profile register, which its own commands keep in step). The current cell moves to the first
// cell the step changed, and the list's total is recomputed. False when there was nothing to undo
// or redo, or the list no longer holds what the step left (the history is then emptied).
bool HasHistory(ListKind kind);
bool UndoListChange(JobLists& lists, ListKind kind);
bool RedoListChange(JobLists& lists, ListKind kind);
// Records what changed in the list since it was last seen as one step.
void RecordListChange(JobList& list);
// Adds what changed since to the last step (cells a total rewrote after a change).
void AmendListChange(JobList& list);

} // namespace kerfline
