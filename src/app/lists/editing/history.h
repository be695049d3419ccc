#pragma once

#include "files/lists/text_grid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kerfline {

// Where an undone or redone change was made: the first changed cell in reading order.
struct HistoryCell {
    int row = 1;
    int col = 0;
};

// The undo and redo steps of one list grid. It keeps the grid as it last saw it; Checkpoint
// records what changed since as one step (the cells that differ and the row count), so a command
// is undone as a whole however many cells it touched. Rebase takes changes made elsewhere (a job,
// "Update All", a load) without a step. A step is undone only while the cells it changed still
// hold what it left in them; once another change overwrote them, the history is emptied rather
// than undoing into a grid it no longer describes.
class ListHistory {
public:
    // Steps kept, and cell changes kept over all steps (a sort of a long list changes every
    // cell); the oldest step goes first.
    static constexpr size_t kMaxSteps = 200;
    static constexpr size_t kMaxCells = 2'000'000;

    // The grid as it is now, with nothing to undo or redo.
    void Reset(const TextGrid& grid);
    // The grid as it is now, keeping the steps.
    void Rebase(const TextGrid& grid);
    // Records the change since the grid was last seen as one step and empties the redo steps.
    // Growing or shrinking by empty rows alone is no step. True when a step was recorded.
    bool Checkpoint(const TextGrid& grid);
    // Adds the change since the grid was last seen to the last step (the cells a list's total
    // rewrites after a change belong to that change); a step of its own when there is none.
    void Amend(const TextGrid& grid);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Takes the grid back one step (forward one step); false, with the grid unchanged, when there
    // is none or the grid no longer holds what the step left.
    bool Undo(TextGrid& grid, HistoryCell& changed);
    bool Redo(TextGrid& grid, HistoryCell& changed);

private:
    struct CellChange {
        int row;
        int col;
        std::string before;
        std::string after;
    };
    struct Step {
        int rows_before;
        int rows_after;
        std::vector<CellChange> cells;
    };

    // The cells that differ between the grid last seen and `grid`, in reading order.
    Step Difference(const TextGrid& grid) const;
    // Applies a step forward or backward; false when the grid does not hold the other side.
    bool Apply(const Step& step, bool forward, TextGrid& grid) const;
    void Clear();

    TextGrid seen_;
    bool has_seen_ = false;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

} // namespace kerfline
