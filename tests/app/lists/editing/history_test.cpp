#include "app/lists/editing/history.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

TextGrid Grid(int rows) {
    TextGrid grid(rows, 3);
    grid.SetCell(0, 0, "Name");
    return grid;
}

class ListHistoryTest : public ::testing::Test {
protected:
    ListHistoryTest() { history.Reset(grid); }

    // Changes a cell and records the change as one step.
    void Type(int row, int col, const std::string& text) {
        grid.SetCell(row, col, text);
        EXPECT_TRUE(history.Checkpoint(grid));
    }

    TextGrid grid = Grid(6);
    ListHistory history;
    HistoryCell changed;
};

TEST_F(ListHistoryTest, StepsAreUndoneAndRedoneInOrder) {
    Type(1, 0, "A");
    Type(2, 1, "B");
    EXPECT_FALSE(history.CanRedo());

    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(2, 1), "");
    EXPECT_EQ(grid.Cell(1, 0), "A");
    EXPECT_EQ(changed.row, 2);
    EXPECT_EQ(changed.col, 1);
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(1, 0), "");
    EXPECT_FALSE(history.Undo(grid, changed));

    ASSERT_TRUE(history.Redo(grid, changed));
    EXPECT_EQ(grid.Cell(1, 0), "A");
    ASSERT_TRUE(history.Redo(grid, changed));
    EXPECT_EQ(grid.Cell(2, 1), "B");
    EXPECT_FALSE(history.Redo(grid, changed));
}

TEST_F(ListHistoryTest, ACommandThatChangedManyCellsIsOneStep) {
    grid.SetCell(1, 0, "A");
    grid.SetCell(2, 0, "B");
    history.Checkpoint(grid);
    grid.SwapRows(1, 2); // a sort
    ASSERT_TRUE(history.Checkpoint(grid));
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(1, 0), "A");
    EXPECT_EQ(grid.Cell(2, 0), "B");
}

TEST_F(ListHistoryTest, RowsAddedByAStepGoWithItAndRowsRemovedComeBack) {
    grid.Grow(10);
    grid.SetCell(12, 2, "grown");
    ASSERT_TRUE(history.Checkpoint(grid));
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.RowCount(), 6);
    ASSERT_TRUE(history.Redo(grid, changed));
    EXPECT_EQ(grid.RowCount(), 16);
    EXPECT_EQ(grid.Cell(12, 2), "grown");

    // A record deleted from the middle: the rows below moved up and the list is a row shorter.
    grid.SetCell(5, 0, "last");
    history.Checkpoint(grid);
    for (int row = 5; row < grid.LastRow(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            grid.SetCell(row, col, grid.Cell(row + 1, col));
        }
    }
    grid.SetRowCount(grid.RowCount() - 1);
    ASSERT_TRUE(history.Checkpoint(grid));
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.RowCount(), 16);
    EXPECT_EQ(grid.Cell(5, 0), "last");
    EXPECT_EQ(grid.Cell(12, 2), "grown");
}

TEST_F(ListHistoryTest, GrowingByEmptyRowsAloneIsNoStepAndRowsFilledSinceStay) {
    grid.Grow(10);
    EXPECT_FALSE(history.Checkpoint(grid));
    EXPECT_FALSE(history.CanUndo());

    // A paste grew the list; then something else wrote into a grown row: undoing the paste keeps
    // that row.
    TextGrid small = Grid(6);
    history.Reset(small);
    small.Grow(10);
    small.SetCell(8, 0, "pasted");
    history.Checkpoint(small);
    small.SetCell(14, 1, "written elsewhere");
    history.Rebase(small);
    ASSERT_TRUE(history.Undo(small, changed));
    EXPECT_EQ(small.Cell(8, 0), "");
    EXPECT_EQ(small.RowCount(), 16);
    EXPECT_EQ(small.Cell(14, 1), "written elsewhere");
}

TEST_F(ListHistoryTest, ANewChangeEndsTheRedoSteps) {
    Type(1, 0, "A");
    ASSERT_TRUE(history.Undo(grid, changed));
    Type(3, 0, "C");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(grid, changed));
    EXPECT_EQ(grid.Cell(1, 0), "");

    // A change not yet recorded when Redo is asked for ends them as well, and stays.
    Type(1, 0, "A");
    ASSERT_TRUE(history.Undo(grid, changed));
    grid.SetCell(4, 0, "typed");
    EXPECT_FALSE(history.Redo(grid, changed));
    EXPECT_EQ(grid.Cell(4, 0), "typed");
    EXPECT_EQ(grid.Cell(1, 0), "");
    // Undo takes the unrecorded change back first.
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(4, 0), "");
}

TEST_F(ListHistoryTest, AStepWhoseCellsWereChangedElsewhereIsNotUndone) {
    Type(2, 2, "5");
    grid.SetCell(2, 2, "2"); // "Update All" lowered the quantity
    history.Rebase(grid);
    EXPECT_FALSE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(2, 2), "2");
    EXPECT_FALSE(history.CanUndo());

    // Changes elsewhere in the grid do not stand in the way.
    Type(1, 1, "X");
    grid.SetCell(3, 0, "other");
    history.Rebase(grid);
    ASSERT_TRUE(history.Undo(grid, changed));
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(3, 0), "other");
}

TEST_F(ListHistoryTest, OnlyTheLatestStepsAreKept) {
    for (size_t i = 0; i < ListHistory::kMaxSteps + 5; ++i) {
        Type(1, 0, std::to_string(i));
    }
    size_t undone = 0;
    while (history.Undo(grid, changed)) {
        ++undone;
    }
    EXPECT_EQ(undone, ListHistory::kMaxSteps);
    EXPECT_EQ(grid.Cell(1, 0), "4");
}

TEST_F(ListHistoryTest, StepsOfManyCellsAreKeptWithinTheCellLimit) {
    // Each step rewrites every cell of a long list, as a sort does.
    TextGrid big(2001, 10);
    history.Reset(big);
    const size_t per_step = 2000 * 10;
    const size_t steps = ListHistory::kMaxCells / per_step + 3;
    for (size_t i = 0; i < steps; ++i) {
        for (int row = 1; row < big.RowCount(); ++row) {
            for (int col = 0; col < big.ColCount(); ++col) {
                big.SetCell(row, col, std::to_string(i));
            }
        }
        ASSERT_TRUE(history.Checkpoint(big));
    }
    size_t undone = 0;
    while (history.Undo(big, changed)) {
        ++undone;
    }
    EXPECT_EQ(undone, ListHistory::kMaxCells / per_step);
    EXPECT_EQ(big.Cell(1, 0), std::to_string(steps - undone - 1));
}

} // namespace
} // namespace kerfline
