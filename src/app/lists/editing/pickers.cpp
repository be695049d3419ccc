/*
 * Ties list columns to drop-down pickers and carries a cell's text to a picker and back.
 * OpenPicker builds the items for the column and preselects one from the trimmed cell text.
 * ClosePicker then writes the choice into the same cell, in the form the list stores. Material
 * types, priorities and edge types are stored as text. Rotation is stored as "R" or "N" and shape
 * as "R" or "C". A shape name stored by the part rack is kept unless another shape is picked. A
 * material type that is new is handed back to the caller.
 */
#include "app/lists/editing/pickers.h"

#include "app/lists/cell_values.h"
#include "core/captions.h"
#include "core/number_text.h"
#include "files/lists/columns.h"

#include <algorithm>

namespace kerfline {

namespace {

// Only ASCII a to z are raised; all other bytes, including those of multi-byte characters, pass
// through unchanged.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
    return Upper(a) < Upper(b);
}

// The part rack names the shapes of parts filed from a result "Rect", "Circ" and "Prof".
bool IsFiledShape(const std::string& upper) {
    // The caller passes text already raised to upper case, so "Rect", "rect" and "RECT" all match.
    return upper == "RECT" || upper == "CIRC" || upper == "PROF";
}

} // namespace

void Picker::Choose(int index) {
    // An index outside the items is ignored, and the previous choice stays.
    if (index >= 0 && index < static_cast<int>(items.size())) {
        item_index = index;
        text = items[static_cast<size_t>(index)];
    }
}

// A column with no picker, or a list kind not handled here, gives pkNone.
PickerKind PickerOf(ListKind list, int col) {
    switch (list) {
    case ListKind::lkSheets:
        return col == sheet_col::kType       ? PickerKind::pkMaterialType
               : col == sheet_col::kPriority ? PickerKind::pkPriority
                                             : PickerKind::pkNone;
    case ListKind::lkOffcutRack:
        return col == offcut_col::kType       ? PickerKind::pkMaterialType
               : col == offcut_col::kPriority ? PickerKind::pkPriority
                                              : PickerKind::pkNone;
    case ListKind::lkParts:
        return col == part_col::kType       ? PickerKind::pkMaterialType
               : col == part_col::kRotate   ? PickerKind::pkRotation
               : col == part_col::kShape    ? PickerKind::pkShape
               : col == part_col::kEdgeType ? PickerKind::pkEdgeType
                                            : PickerKind::pkNone;
    case ListKind::lkPartRack:
        return col == part_rack_col::kType    ? PickerKind::pkMaterialType
               : col == part_rack_col::kShape ? PickerKind::pkShape
                                              : PickerKind::pkNone;
    case ListKind::lkProfiles:
        return col == profile_col::kType     ? PickerKind::pkMaterialType
               : col == profile_col::kRotate ? PickerKind::pkRotation
                                             : PickerKind::pkNone;
    }
    return PickerKind::pkNone;
}

std::optional<Picker> OpenPicker(const JobList& list, int row, int col,
                                 const std::vector<std::string>& material_types,
                                 const std::vector<std::string>& edge_types) {
    const PickerKind kind = PickerOf(list.kind, col);
    // The header row, cells outside the grid and columns without a picker show no picker.
    if (kind == PickerKind::pkNone || row < 1 || !list.cells.Contains(row, col)) {
        return std::nullopt;
    }
    // A profile row with an empty name holds no profile, so there is nothing to pick for.
    if (list.kind == ListKind::lkProfiles &&
        Trimmed(list.cells.Cell(row, profile_col::kName)).empty()) {
        return std::nullopt;
    }
    Picker picker;
    picker.kind = kind;
    picker.list = list.kind;
    picker.row = row;
    picker.col = col;
    const std::string cell = Trimmed(list.cells.Cell(row, col));
    switch (kind) {
    case PickerKind::pkMaterialType: {
        picker.items = material_types;
        // A stable sort keeps types that differ only in case in their list order.
        std::stable_sort(picker.items.begin(), picker.items.end(), LessWithoutCase);
        // The match is exact and case-sensitive. When nothing matches, no item is chosen, but the
        // edit still shows the cell's text.
        const auto found = std::find(picker.items.begin(), picker.items.end(), cell);
        picker.item_index =
            found == picker.items.end() ? -1 : static_cast<int>(found - picker.items.begin());
        picker.text = cell;
        break;
    }
    case PickerKind::pkPriority: {
        // Item i is the digit i, so a priority's value is its item index.
        for (char digit = '0'; digit <= '9'; ++digit) {
            picker.items.emplace_back(1, digit);
        }
        // Unparsable text preselects "0". Example: "7" chooses item 7, while "12" chooses no item
        // and stays as "12".
        const auto value = ParseInt32(list.cells.Cell(row, col));
        if (!value) {
            picker.item_index = 0;
            picker.text = picker.items[0];
        } else if (*value >= 0 && *value <= 9) {
            picker.item_index = *value;
            picker.text = picker.items[static_cast<size_t>(*value)];
        } else {
            // A priority beyond the items stays as typed unless the user picks another.
            picker.item_index = -1;
            picker.text = cell;
        }
        break;
    }
    case PickerKind::pkRotation:
        picker.items = {Captions().Text("Rotatable Caption", "Rotatable"),
                        Captions().Text("Non-Rotatable Caption", "Non-rotatable")};
        // Only the exact text "N" preselects non-rotatable. Any other text, empty included,
        // preselects rotatable.
        picker.item_index = cell == "N" ? 1 : 0;
        picker.text = picker.items[static_cast<size_t>(picker.item_index)];
        break;
    case PickerKind::pkShape: {
        picker.items = {Captions().Text("Rectangle Shape", "Rectangle"),
                        Captions().Text("Circle Shape", "Circle/Ellipse")};
        const std::string upper = Upper(cell);
        // "C", "c" or any case of "CIRC" preselects the circle; any other text preselects the
        // rectangle.
        picker.item_index = upper == "C" || upper == "CIRC" ? 1 : 0;
        picker.text = picker.items[static_cast<size_t>(picker.item_index)];
        break;
    }
    case PickerKind::pkEdgeType: {
        picker.items = edge_types;
        // With no edge types the picker chooses no item, and closing it writes nothing.
        if (!picker.items.empty()) {
            const auto found = std::find(picker.items.begin(), picker.items.end(), cell);
            // A label not in the list preselects the first edge type.
            picker.item_index =
                found == picker.items.end() ? 0 : static_cast<int>(found - picker.items.begin());
            picker.text = picker.items[static_cast<size_t>(picker.item_index)];
        }
        break;
    }
    case PickerKind::pkNone:
        break;
    }
    // The preselection is remembered so that closing can tell whether the user changed the shape.
    picker.initial_index = picker.item_index;
    return picker;
}

std::optional<std::string> ClosePicker(JobList& list, Picker& picker) {
    // A picker whose list kind differs or whose cell no longer exists writes nothing back.
    if (picker.kind == PickerKind::pkNone || picker.list != list.kind ||
        !list.cells.Contains(picker.row, picker.col)) {
        return std::nullopt;
    }
    TextGrid& cells = list.cells;
    const std::string text = Trimmed(picker.text);
    switch (picker.kind) {
    case PickerKind::pkMaterialType: {
        // The text is written even when empty, which clears the cell.
        cells.SetCell(picker.row, picker.col, text);
        if (!text.empty() &&
            std::find(picker.items.begin(), picker.items.end(), text) == picker.items.end()) {
            // The new type goes to the top of the items and is returned so the caller can add it
            // to the material types.
            picker.items.insert(picker.items.begin(), text);
            return text;
        }
        break;
    }
    case PickerKind::pkPriority:
        cells.SetCell(picker.row, picker.col, text);
        break;
    case PickerKind::pkRotation:
        // Item 0 is stored as "R" and item 1 as "N".
        if (picker.item_index >= 0) {
            cells.SetCell(picker.row, picker.col, picker.item_index == 0 ? "R" : "N");
        }
        break;
    case PickerKind::pkShape: {
        // A part filed from a result keeps its shape name unless the user picks another shape.
        const bool kept = picker.item_index == picker.initial_index &&
                          IsFiledShape(Upper(Trimmed(cells.Cell(picker.row, picker.col))));
        // Example: a cell holding "Prof" preselects the rectangle. Closing without a change keeps
        // "Prof", while picking the circle writes "C".
        if (picker.item_index >= 0 && !kept) {
            cells.SetCell(picker.row, picker.col, picker.item_index == 0 ? "R" : "C");
        }
        break;
    }
    case PickerKind::pkEdgeType:
        if (picker.item_index >= 0) {
            // The written text is the chosen label, which Choose copied into the picker.
            cells.SetCell(picker.row, picker.col, text);
        }
        break;
    case PickerKind::pkNone:
        break;
    }
    return std::nullopt;
}

} // namespace kerfline
