#include "app/lists/editing/cell_blocks.h"

#include "app/lists/cell_values.h"
#include "app/lists/editing/pickers.h"
#include "core/captions.h"
#include "files/lists/columns.h"
#include "files/lists/list_files.h"

#include <algorithm>

namespace kerfline {

namespace {

constexpr int kGrowRows = 10;

bool Grows(ListKind kind) {
    return kind == ListKind::lkSheets || kind == ListKind::lkParts;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The last row a paste may write: the last grid row, in the profile list the last profile's row.
int LastPasteRow(const JobList& list) {
    if (list.kind != ListKind::lkProfiles) {
        return list.cells.LastRow();
    }
    int last = 0;
    for (int row = 1; row <= list.cells.LastRow(); ++row) {
        if (!Trimmed(list.cells.Cell(row, profile_col::kName)).empty()) {
            last = row;
        }
    }
    return last;
}

// The text a picker column keeps of a pasted cell, as its picker writes a choice back.
std::string PickerCellText(PickerKind picker, const std::string& pasted) {
    const std::string text = Trimmed(pasted);
    switch (picker) {
    case PickerKind::pkMaterialType:
    case PickerKind::pkPriority:
    case PickerKind::pkEdgeType:
        return text;
    case PickerKind::pkRotation:
        if (text.empty()) {
            return text;
        }
        if (text == Captions().Text("Non-Rotatable Caption", "Non-rotatable")) {
            return "N";
        }
        return NormalRotate(text);
    case PickerKind::pkShape: {
        const std::string upper = Upper(text);
        // Parts filed from a result name their shapes; those names stay.
        if (text.empty() || upper == "RECT" || upper == "CIRC" || upper == "PROF") {
            return text;
        }
        if (text == Captions().Text("Circle Shape", "Circle/Ellipse")) {
            return "C";
        }
        return NormalShape(text);
    }
    case PickerKind::pkNone:
        break;
    }
    return pasted;
}

} // namespace

std::string BlockText(const TextGrid& grid, const CellBlock& block) {
    std::string text;
    for (int row = block.top; row <= block.bottom; ++row) {
        if (row > block.top) {
            text += '\n';
        }
        for (int col = block.left; col <= block.right; ++col) {
            if (col > block.left) {
                text += '\t';
            }
            if (grid.Contains(row, col)) {
                text += grid.Cell(row, col);
            }
        }
    }
    return text;
}

std::vector<std::vector<std::string>> ParseBlockText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    size_t i = 0;
    bool cell_started = false; // something of the current row has been read
    const auto end_cell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && cell.empty()) {
            // A quoted cell: up to the closing quote; "" is one quote.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\r' || text[i] == '\n') {
                    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                        ++i;
                    }
                    cell += ' ';
                } else {
                    cell += text[i];
                }
                ++i;
            }
            cell_started = true;
            continue;
        }
        if (c == '\t') {
            end_cell();
            cell_started = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            end_cell();
            rows.push_back(std::move(row));
            row.clear();
            cell_started = false;
        } else {
            cell += c;
            cell_started = true;
        }
        ++i;
    }
    if (cell_started) {
        end_cell();
        rows.push_back(std::move(row));
    }
    return rows;
}

PasteOutcome PasteBlock(JobList& list, int row, int col, std::string_view text,
                        const std::vector<std::string>& material_types) {
    PasteOutcome outcome;
    const std::vector<std::vector<std::string>> rows = ParseBlockText(text);
    TextGrid& cells = list.cells;
    // A block copied with the fixed column keeps its columns: that column is left out.
    const int first_col = std::max(col, list.FixedCols());
    if (rows.empty() || row < 1 || col < 0 || first_col >= cells.ColCount()) {
        return outcome;
    }
    int last_row = row + static_cast<int>(rows.size()) - 1;
    if (Grows(list.kind)) {
        while (last_row > cells.LastRow()) {
            cells.Grow(kGrowRows);
        }
    } else {
        last_row = std::min(last_row, LastPasteRow(list));
    }
    if (last_row < row) {
        return outcome;
    }
    outcome.block = {row, first_col, row, first_col};
    for (int r = row; r <= last_row; ++r) {
        const std::vector<std::string>& pasted = rows[static_cast<size_t>(r - row)];
        for (size_t k = 0; k < pasted.size(); ++k) {
            const int c = col + static_cast<int>(k);
            if (c >= cells.ColCount()) {
                break;
            }
            if (c < first_col) {
                continue;
            }
            const PickerKind picker = PickerOf(list.kind, c);
            std::string value = PickerCellText(picker, pasted[k]);
            const bool new_type =
                picker == PickerKind::pkMaterialType && !value.empty() &&
                std::find(material_types.begin(), material_types.end(), value) ==
                    material_types.end() &&
                std::find(outcome.new_material_types.begin(), outcome.new_material_types.end(),
                          value) == outcome.new_material_types.end();
            if (new_type) {
                outcome.new_material_types.push_back(value);
            }
            cells.SetCell(r, c, std::move(value));
            outcome.block.right = std::max(outcome.block.right, c);
        }
        outcome.block.bottom = r;
    }
    // Typing into the last row grows the list; so does pasting into it.
    if (Grows(list.kind) && last_row == cells.LastRow()) {
        cells.Grow(kGrowRows);
    }
    outcome.pasted = true;
    return outcome;
}

bool ClearBlock(JobList& list, const CellBlock& block) {
    bool changed = false;
    for (int row = std::max(block.top, 1); row <= block.bottom; ++row) {
        for (int col = std::max(block.left, list.FixedCols()); col <= block.right; ++col) {
            if (list.cells.Contains(row, col) && !list.cells.Cell(row, col).empty()) {
                list.cells.SetCell(row, col, std::string());
                changed = true;
            }
        }
    }
    return changed;
}

bool HasHistory(ListKind kind) {
    return kind != ListKind::lkProfiles;
}

void RecordListChange(JobList& list) {
    if (HasHistory(list.kind)) {
        list.history.Checkpoint(list.cells);
    }
}

void AmendListChange(JobList& list) {
    if (HasHistory(list.kind)) {
        list.history.Amend(list.cells);
    }
}

namespace {

bool Step(JobLists& lists, ListKind kind, bool undo) {
    if (!HasHistory(kind)) {
        return false;
    }
    JobList& list = lists.List(kind);
    HistoryCell changed;
    const bool done =
        undo ? list.history.Undo(list.cells, changed) : list.history.Redo(list.cells, changed);
    if (!done) {
        return false;
    }
    list.row = std::clamp(changed.row, 1, list.cells.LastRow());
    list.col = std::clamp(changed.col, 0, list.cells.ColCount() - 1);
    lists.RecomputeTotal(kind);
    // The total may rewrite cells (a rotation letter, an empty price): part of the same state.
    list.history.Rebase(list.cells);
    return true;
}

} // namespace

bool UndoListChange(JobLists& lists, ListKind kind) {
    return Step(lists, kind, true);
}

bool RedoListChange(JobLists& lists, ListKind kind) {
    return Step(lists, kind, false);
}

} // namespace kerfline
