#pragma once

#include "app/lists/job_lists.h"

#include <optional>
#include <string>
#include <vector>

namespace kerfline {

enum class PickerKind { pkNone, pkMaterialType, pkPriority, pkRotation, pkShape, pkEdgeType };

// The picker of a list column, pkNone for a column typed by hand.
PickerKind PickerOf(ListKind list, int col);

// A drop-down placed over a cell: its items, the item chosen (-1 for none) and, for the editable
// material-type picker, the text in its edit. It remembers the cell it was placed on, and its
// choice goes back to that cell.
struct Picker {
    PickerKind kind = PickerKind::pkNone;
    ListKind list = ListKind::lkSheets;
    int row = 0;
    int col = 0;
    std::vector<std::string> items;
    int item_index = -1;
    std::string text;
    int initial_index = -1; // the preselection

    // The user picks an item.
    void Choose(int index);
};

// The picker a click on a cell shows, preselected from the cell, or nothing when the column has
// none (or, in the profile list, the row holds no profile). Items: the material types sorted
// without regard to case, "0" .. "9", the rotation and shape captions, the edge type labels in
// list order.
std::optional<Picker> OpenPicker(const JobList& list, int row, int col,
                                 const std::vector<std::string>& material_types,
                                 const std::vector<std::string>& edge_types);

// Writes the picker's choice back when it loses focus. A material type that is not yet one of the
// items is put at the top of the picker's items and returned, for the caller to add to the
// material types and the active ones.
std::optional<std::string> ClosePicker(JobList& list, Picker& picker);

} // namespace kerfline
