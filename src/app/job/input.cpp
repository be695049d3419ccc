#include "app/job/input.h"

#include "app/lists/cell_values.h"
#include "app/lists/messages.h"
#include "app/racks/stock.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/measure.h"
#include "files/lists/columns.h"
#include "files/lists/list_files.h"
#include "optimizer/stored_size.h"

#include <algorithm>
#include <string_view>

namespace kerfline {

namespace {

using Message = ListMessage;
using namespace list_messages;

// The raw panel list puts its message before the bracketed error; the part list and the rack
// after it.
enum class MessageOrder { moMessageFirst, moErrorFirst };

// The first bad cell of a list: where it is and the job error text.
struct CellFault {
    int row;
    int col;
    std::string text;
};

// Reads the cells of one list, turning a conversion error into a CellFault with the column's
// message.
class GridReader {
public:
    GridReader(JobList& list, MessageOrder order) : list_(list), order_(order) {}

    const std::string& Cell(int row, int col) const { return list_.cells.Cell(row, col); }
    void Set(int row, int col, std::string text) { list_.cells.SetCell(row, col, std::move(text)); }
    bool AnyFilled(int row, std::initializer_list<int> cols, bool trim) const {
        return std::any_of(cols.begin(), cols.end(), [&](int col) {
            return trim ? !Trimmed(Cell(row, col)).empty() : !Cell(row, col).empty();
        });
    }

    template <typename Convert>
    int32_t Read(int row, int col, const Message& message, Convert convert) const {
        try {
            return convert(Cell(row, col));
        } catch (const ConversionError& error) {
            Fail(row, col, message, error.what());
        }
    }
    std::string Label(int row, int col, const Message& message) const {
        std::string label = Trimmed(Cell(row, col));
        if (label.empty()) {
            Fail(row, col, message, "");
        }
        return label;
    }
    // An empty cell is first set to "0".
    void ZeroIfEmpty(int row, int col) {
        if (Cell(row, col).empty()) {
            Set(row, col, "0");
        }
    }

    [[noreturn]] void Fail(int row, int col, const Message& message, std::string_view error) const {
        const std::string text = Captions().Text(message.key, message.default_text);
        const std::string bracket = "[" + std::string(error) + "]";
        throw CellFault{row, col,
                        order_ == MessageOrder::moMessageFirst ? text + bracket : bracket + text};
    }

private:
    JobList& list_;
    MessageOrder order_;
};

std::string Shown(JobLists& lists, const JobList& list, const CellFault& fault) {
    lists.ui().Warning(fault.text, FocusRequest{list.page(), fault.row, fault.col, {}});
    return fault.text;
}

// A sheet size the blade width takes beyond the measures is refused at its cell. (A sheet the trims
// leave nothing of is refused when the optimizer takes it, as any sheet without a size.)
void CheckSheetSize(const GridReader& grid, int row, int col, const Message& message, int32_t size,
                    int32_t trim, const JobOptions& options) {
    const StoredSizeCheck check =
        CheckStoredSize(int64_t{size} - 2 * int64_t{trim}, options.BLADE_WIDTH, 0);
    if (check == StoredSizeCheck::scTooLarge) {
        grid.Fail(row, col, message, StoredSizeReason(check));
    }
}

std::string ReadParts(JobLists& lists, const JobOptions* options, bool has_profiles, TPanels& parts,
                      TPanels& min_parts);

} // namespace

std::string ReadSheetsGrid(JobLists& lists, const JobOptions& options, TPanels& sheets) {
    sheets.RemoveAll();
    JobList& list = lists.StringGridSheets;
    GridReader grid(list, MessageOrder::moMessageFirst);
    using namespace sheet_col;
    try {
        for (int row = 1; row < list.cells.RowCount(); ++row) {
            if (!grid.AnyFilled(row, {kLabel, kLength, kWidth, kQty}, false)) {
                continue;
            }
            T2DStock sheet;
            sheet.p_lab = grid.Label(row, kLabel, kSheetLabel);
            sheet.p_cx = grid.Read(row, kLength, kSheetLength, PositiveMeasure);
            sheet.p_cy = grid.Read(row, kWidth, kSheetWidth, PositiveMeasure);
            CheckSheetSize(grid, row, kLength, kSheetLength, sheet.p_cx, options.WIDTH_EDGE,
                           options);
            CheckSheetSize(grid, row, kWidth, kSheetWidth, sheet.p_cy, options.LENGTH_EDGE,
                           options);
            sheet.p_number = grid.Read(row, kQty, kSheetQty, NonNegativeInteger);
            grid.ZeroIfEmpty(row, kCost);
            sheet.p_cost = grid.Read(row, kCost, kSheetCost, NonNegativeMeasure);
            if (options.COST_OPTIMIZE && sheet.p_cost == 0) {
                // Cost optimization divides by the price.
                grid.Fail(row, kCost, kSheetCost, "");
            }
            grid.ZeroIfEmpty(row, kPriority);
            sheet.Priority = grid.Read(row, kPriority, kSheetPriority, NonNegativeInteger);
            sheet.MatType = Trimmed(grid.Cell(row, kType));
            sheet.disp_XSize = grid.Cell(row, kLength);
            sheet.disp_YSize = grid.Cell(row, kWidth);
            sheet.disp_Comment = grid.Cell(row, kComment);
            sheet.owner = owSheet;
            sheets.AddPanel(sheet);
        }
    } catch (const CellFault& fault) {
        sheets.RemoveAll();
        return Shown(lists, list, fault);
    }
    if (sheets.empty()) {
        return Shown(
            lists, list,
            {1, 0, Captions().Text("MSG_SHEET_DATA_IS_EMPTY", "raw panels list is empty")});
    }
    return {};
}

std::string ReadRackStock(JobLists& lists, const JobOptions& options, bool rack_disabled,
                          TPanels& stock) {
    stock.RemoveAll();
    const RackStockReading reading = ReadRackGrid(lists.StringGridOffcutRack, rack_disabled);
    if (!reading.ok) {
        lists.ui().Warning(reading.error, reading.focus);
        return reading.error;
    }
    for (const RackStock& slot : reading.stock) {
        const struct {
            int32_t size;
            int32_t trim;
            int col;
            Message message;
        } sizes[] = {{slot.cx, options.WIDTH_EDGE, offcut_col::kLength, kSheetLength},
                     {slot.cy, options.LENGTH_EDGE, offcut_col::kWidth, kSheetWidth}};
        for (const auto& size : sizes) {
            const StoredSizeCheck check = CheckStoredSize(
                int64_t{size.size} - 2 * int64_t{size.trim}, options.BLADE_WIDTH, 0);
            if (check == StoredSizeCheck::scTooLarge) {
                const std::string text = BracketMessage(StoredSizeReason(check), size.message.key,
                                                        size.message.default_text);
                lists.ui().Warning(text, FocusRequest{Page::pgOffcuts, slot.slot, size.col, {}});
                return text;
            }
        }
    }
    for (const RackStock& slot : reading.stock) {
        T2DStock offcut;
        offcut.p_lab = slot.label;
        offcut.MatType = slot.material_type;
        offcut.p_cx = slot.cx;
        offcut.p_cy = slot.cy;
        offcut.p_cost = slot.cost;
        offcut.Priority = slot.priority;
        offcut.p_number = 1; // one offcut per slot
        offcut.disp_XSize = slot.disp_x;
        offcut.disp_YSize = slot.disp_y;
        offcut.disp_Comment = slot.comment;
        offcut.disp_SlotNO = std::to_string(slot.slot);
        offcut.owner = owOffcut;
        stock.AddPanel(offcut);
    }
    return {};
}

std::string ReadPartsGrid(JobLists& lists, const JobOptions& options, bool has_profiles,
                          TPanels& parts, TPanels& min_parts) {
    return ReadParts(lists, &options, has_profiles, parts, min_parts);
}

std::string ReadPartsGrid(JobLists& lists, bool has_profiles, TPanels& parts, TPanels& min_parts) {
    return ReadParts(lists, nullptr, has_profiles, parts, min_parts);
}

namespace {

std::string ReadParts(JobLists& lists, const JobOptions* options, bool has_profiles, TPanels& parts,
                      TPanels& min_parts) {
    parts.RemoveAll();
    min_parts.RemoveAll();
    JobList& list = lists.StringGridParts;
    GridReader grid(list, MessageOrder::moErrorFirst);
    using namespace part_col;
    try {
        for (int row = 1; row < list.cells.RowCount(); ++row) {
            if (!grid.AnyFilled(row, {kLabel, kLength, kWidth, kQty}, false)) {
                continue;
            }
            T2DStock part;
            part.p_lab = grid.Label(row, kLabel, kPartLabel);
            part.p_cx = grid.Read(row, kLength, kPartLength, PositiveMeasure);
            part.p_cy = grid.Read(row, kWidth, kPartWidth, PositiveMeasure);
            grid.Set(row, kRotate, NormalRotate(grid.Cell(row, kRotate)));
            part.p_can_rotate = grid.Cell(row, kRotate) != "N";
            if (grid.Cell(row, kMaxQty).empty()) {
                grid.Set(row, kMaxQty, grid.Cell(row, kQty));
            }
            int32_t max_qty = grid.Read(row, kMaxQty, kPartQty, NonNegativeInteger);
            if (grid.Cell(row, kQty).empty()) {
                grid.Set(row, kQty, grid.Cell(row, kMaxQty));
            }
            const int32_t qty = grid.Read(row, kQty, kPartQty, NonNegativeInteger);
            if (max_qty < qty) {
                max_qty = qty;
                grid.Set(row, kMaxQty, std::to_string(qty));
            }
            grid.Set(row, kShape, NormalShape(grid.Cell(row, kShape)));
            part.p_shape = grid.Cell(row, kShape) == "C" ? shCirc : shRect;
            part.pPartEdge = PartEdges().SeekPartEdges(Trimmed(grid.Cell(row, kEdgeType)));
            if (options != nullptr) {
                // The blade and the edge allowances must leave a size the measures can hold.
                for (const bool along_x : {true, false}) {
                    const StoredSizeCheck check =
                        CheckStoredSize(along_x ? part.p_cx : part.p_cy, options->BLADE_WIDTH,
                                        EdgeAllowance(part.pPartEdge.get(), along_x));
                    if (check != StoredSizeCheck::scFits) {
                        grid.Fail(row, along_x ? kLength : kWidth,
                                  along_x ? kPartLength : kPartWidth, StoredSizeReason(check));
                    }
                }
            }
            part.MatType = Trimmed(grid.Cell(row, kType));
            part.disp_XSize = grid.Cell(row, kLength);
            part.disp_YSize = grid.Cell(row, kWidth);
            part.disp_Comment = grid.Cell(row, kComment);
            part.owner = owPart;
            part.p_number = max_qty;
            parts.AddPanel(part);
            part.p_number = qty;
            min_parts.AddPanel(part);
        }
    } catch (const CellFault& fault) {
        parts.RemoveAll();
        min_parts.RemoveAll();
        return Shown(lists, list, fault);
    }
    if (parts.empty() && !has_profiles) {
        return Shown(lists, list,
                     {1, 0, Captions().Text("MSG_PART_DATA_IS_EMPTY", "pieces list is empty")});
    }
    return {};
}

} // namespace

int64_t JobPieceCount(const JobInput& input) {
    int64_t pieces = 0;
    for (const TPanels* list : {&input.parts, &input.profile_parts}) {
        for (const T2DStock& part : *list) {
            const bool optimized =
                std::find(input.material_types.begin(), input.material_types.end(), part.MatType) !=
                input.material_types.end();
            if (optimized && part.p_number > 0) {
                pieces += part.p_number;
            }
        }
    }
    return pieces;
}

std::string CheckJobPieceCount(const JobInput& input) {
    const int64_t pieces = JobPieceCount(input);
    if (pieces <= kMaxJobPieces) {
        return {};
    }
    return Captions().Text("MSG_TOO_MANY_PIECES", "too many pieces for one job") + "[" +
           std::to_string(pieces) + " > " + std::to_string(kMaxJobPieces) + "]";
}

std::vector<std::string> JobMaterialTypes(const TPanels& sheets, const TPanels& rack_stock,
                                          const MaterialTypeLists& types) {
    std::vector<std::string> found;
    for (const TPanels* list : {&sheets, &rack_stock}) {
        for (const T2DStock& panel : *list) {
            if (std::find(found.begin(), found.end(), panel.MatType) == found.end()) {
                found.push_back(panel.MatType);
            }
        }
    }
    std::erase_if(found,
                  [&](const std::string& type) { return IsMaterialTypeSkipped(types, type); });
    return found;
}

} // namespace kerfline
