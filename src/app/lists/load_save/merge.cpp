#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"
#include "core/number_text.h"
#include "files/lists/columns.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kerfline {

namespace {

constexpr int kGrowRows = 10;

// The first row with the same trimmed label, material type, length and width.
int FindMergePartner(const TextGrid& cells, int label_col, int type_col, int length_col,
                     int width_col, const std::string& label, const std::string& type,
                     const std::string& length, const std::string& width) {
    for (int row = 1; row < cells.RowCount(); ++row) {
        if (Trimmed(cells.Cell(row, label_col)) == label &&
            Trimmed(cells.Cell(row, type_col)) == type &&
            Trimmed(cells.Cell(row, length_col)) == length &&
            Trimmed(cells.Cell(row, width_col)) == width) {
            return row;
        }
    }
    return 0;
}

// The first row whose label, length and width are blank; the list grows when there is none.
int FreeRow(TextGrid& cells, int label_col, int length_col, int width_col) {
    for (int row = 1; row < cells.RowCount(); ++row) {
        if (Trimmed(cells.Cell(row, label_col)).empty() &&
            Trimmed(cells.Cell(row, length_col)).empty() &&
            Trimmed(cells.Cell(row, width_col)).empty()) {
            return row;
        }
    }
    const int first_new = cells.RowCount();
    cells.Grow(kGrowRows);
    return first_new;
}

// Two quantities added as whole numbers; nothing when either is not one or the sum leaves the
// integer range, and the record then gets its own row instead of changing the partner.
std::optional<std::string> AddedQuantity(const std::string& first, const std::string& second) {
    const auto a = ParseInt32(first);
    const auto b = ParseInt32(second);
    if (!a || !b) {
        return std::nullopt;
    }
    const int64_t sum = int64_t(*a) + *b;
    if (sum > INT32_MAX || sum < INT32_MIN) {
        return std::nullopt;
    }
    return std::to_string(sum);
}

bool Mergeable(const std::string& label, const std::string& length, const std::string& width) {
    return !label.empty() && !length.empty() && !width.empty();
}

} // namespace

bool JobLists::AppendToSheetsGrid(const std::string& sAppLabel, const std::string& sAppType,
                                  const std::string& sAppLength, const std::string& sAppWidth,
                                  const std::string& sAppQty, const std::string& sAppCost,
                                  const std::string& sAppPriority, const std::string& sAppComment) {
    TextGrid& cells = StringGridSheets.cells;
    const std::string label = Trimmed(sAppLabel);
    const std::string length = Trimmed(sAppLength);
    const std::string width = Trimmed(sAppWidth);
    if (Mergeable(label, length, width)) {
        const int partner =
            FindMergePartner(cells, sheet_col::kLabel, sheet_col::kType, sheet_col::kLength,
                             sheet_col::kWidth, label, Trimmed(sAppType), length, width);
        if (partner > 0) {
            if (auto qty = AddedQuantity(cells.Cell(partner, sheet_col::kQty), sAppQty)) {
                cells.SetCell(partner, sheet_col::kQty, std::move(*qty));
                return true;
            }
        }
    }
    const int row = FreeRow(cells, sheet_col::kLabel, sheet_col::kLength, sheet_col::kWidth);
    cells.SetCell(row, sheet_col::kLabel, sAppLabel);
    cells.SetCell(row, sheet_col::kType, sAppType);
    cells.SetCell(row, sheet_col::kLength, sAppLength);
    cells.SetCell(row, sheet_col::kWidth, sAppWidth);
    cells.SetCell(row, sheet_col::kQty, sAppQty);
    cells.SetCell(row, sheet_col::kCost, sAppCost);
    cells.SetCell(row, sheet_col::kPriority, sAppPriority);
    cells.SetCell(row, sheet_col::kComment, sAppComment);
    return true;
}

namespace {

// The append rule for one part record; returns the row the record got, or 0 when it was merged
// into a partner.
int MergePartRecord(TextGrid& cells, const std::string& sAppLabel, const std::string& sAppType,
                    const std::string& sAppLength, const std::string& sAppWidth,
                    const std::string& sAppQty, const std::string& sAppMaxQty,
                    const std::string& sAppRotate, const std::string& sAppComment) {
    const std::string label = Trimmed(sAppLabel);
    const std::string length = Trimmed(sAppLength);
    const std::string width = Trimmed(sAppWidth);
    if (Mergeable(label, length, width)) {
        const int partner =
            FindMergePartner(cells, part_col::kLabel, part_col::kType, part_col::kLength,
                             part_col::kWidth, label, Trimmed(sAppType), length, width);
        if (partner > 0) {
            const auto qty = AddedQuantity(cells.Cell(partner, part_col::kQty), sAppQty);
            // Two empty maximum quantities stay empty (the job then takes the quantity).
            const std::string& partner_max = cells.Cell(partner, part_col::kMaxQty);
            const auto max_qty = partner_max.empty() && sAppMaxQty.empty()
                                     ? std::optional<std::string>(std::string())
                                     : AddedQuantity(partner_max, sAppMaxQty);
            if (qty && max_qty) {
                cells.SetCell(partner, part_col::kQty, *qty);
                cells.SetCell(partner, part_col::kMaxQty, *max_qty);
                return 0;
            }
        }
    }
    const int row = FreeRow(cells, part_col::kLabel, part_col::kLength, part_col::kWidth);
    cells.SetCell(row, part_col::kLabel, sAppLabel);
    cells.SetCell(row, part_col::kType, sAppType);
    cells.SetCell(row, part_col::kLength, sAppLength);
    cells.SetCell(row, part_col::kWidth, sAppWidth);
    cells.SetCell(row, part_col::kQty, sAppQty);
    cells.SetCell(row, part_col::kMaxQty, sAppMaxQty);
    cells.SetCell(row, part_col::kRotate, sAppRotate);
    cells.SetCell(row, part_col::kComment, sAppComment);
    return row;
}

} // namespace

bool JobLists::AppendToParttsGrid(const std::string& sAppLabel, const std::string& sAppType,
                                  const std::string& sAppLength, const std::string& sAppWidth,
                                  const std::string& sAppQty, const std::string& sAppMaxQty,
                                  const std::string& /*sAppShape*/, const std::string& sAppRotate,
                                  const std::string& sAppComment) {
    // The shape and band/grinding cells of the row are left as they were.
    MergePartRecord(StringGridParts.cells, sAppLabel, sAppType, sAppLength, sAppWidth, sAppQty,
                    sAppMaxQty, sAppRotate, sAppComment);
    return true;
}

void JobLists::AppendPartRecord(const std::vector<std::string>& row_cells) {
    using namespace part_col;
    std::vector<std::string> record = row_cells;
    record.resize(std::max<size_t>(record.size(), kCount));
    TextGrid& cells = StringGridParts.cells;
    const int row =
        MergePartRecord(cells, record[kLabel], record[kType], record[kLength], record[kWidth],
                        record[kQty], record[kMaxQty], record[kRotate], record[kComment]);
    if (row > 0) {
        cells.SetCell(row, kShape, record[kShape]);
        cells.SetCell(row, kEdgeType, record[kEdgeType]);
    }
}

void JobLists::ExchangeSheetsRow(int I, int J) {
    TextGrid& cells = StringGridSheets.cells;
    if (I >= 0 && J >= 0 && I < cells.RowCount() && J < cells.RowCount()) {
        cells.SwapRows(I, J);
    }
}

void JobLists::ExchangePartsRow(int I, int J) {
    TextGrid& cells = StringGridParts.cells;
    if (I >= 0 && J >= 0 && I < cells.RowCount() && J < cells.RowCount()) {
        cells.SwapRows(I, J);
    }
}

} // namespace kerfline
