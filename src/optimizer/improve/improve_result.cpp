#include "optimizer/improve/improve_result.h"

#include "core/job_options.h"
#include "engine/guillotine.h"
#include "optimizer/improve/goal_search.h"
#include "optimizer/improve/layout_checks.h"
#include "optimizer/improve/lower_bound.h"
#include "optimizer/optimize2d.h"
#include "optimizer/seeds.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace kerfline {

namespace {

using improve::Material;
using improve::Packing;
using improve::PieceKind;
using improve::Problem;
using improve::SheetKind;

// The most sheets of one entry the selection buys when the stock runs out.
constexpr int32_t kPurchasedStock = 9999;
// The search's own seed: the same job always starts the same search.
constexpr uint64_t kSearchSeed = 479;

// How a part is placed: the block the seed library makes of one piece, as it lies and turned.
struct PieceBlocks {
    std::optional<TPacket> as_is;
    std::optional<TPacket> turned;
};

struct Model {
    Problem problem;
    std::vector<PieceBlocks> blocks; // parallel to the optimizer's parts
};

// The single-piece blocks of every part, made by the seed library as the search makes them
// (a profile's block is narrowed by its cut-offs; a circle is its square).
std::vector<PieceBlocks> SinglePieceBlocks(const TOptimize2d& optimizer) {
    TSeeds library;
    library.sheets.Copy(optimizer.sheets);
    for (const T2DStock& sheet : optimizer.sheets) {
        library.p_max_x = std::max(library.p_max_x, sheet.p_cx);
        library.p_max_y = std::max(library.p_max_y, sheet.p_cy);
    }
    std::vector<PieceBlocks> blocks(static_cast<size_t>(optimizer.parts.Count()));
    for (int k = 0; k < optimizer.parts.Count(); ++k) {
        const T2DStock& part = optimizer.parts[k];
        T2DStock one(part);
        one.p_id = 0;
        one.p_number = 1; // one piece: blocks of one copy only
        library.parts.RemoveAll();
        library.parts.AddPanel(one);
        library.GenBasicBlocks();
        for (TPacket& block : library.maybe_seeds) {
            if (block.used_parts.empty()) {
                continue;
            }
            const bool turned = block.used_parts[0].bReverse != part.bReverse;
            std::optional<TPacket>& slot = turned ? blocks[k].turned : blocks[k].as_is;
            if (!slot) {
                slot = std::move(block);
            }
        }
        library.maybe_seeds.clear();
    }
    return blocks;
}

// Stock is used by priority, a priority's rack offcuts before its new sheets.
std::map<std::pair<int32_t, int>, int> Tiers(const TPanels& sheets) {
    std::map<std::pair<int32_t, int>, int> tiers;
    for (const T2DStock& sheet : sheets) {
        tiers.emplace(std::pair{sheet.Priority, sheet.owner == owSheet ? 1 : 0}, 0);
    }
    int next = 0;
    for (auto& [key, tier] : tiers) {
        tier = next++;
    }
    return tiers;
}

std::optional<Model> BuildModel(const TOptimize2d& optimizer, const JobOptions& options) {
    Model model;
    Problem& problem = model.problem;
    problem.min_strip = std::max(0, options.DEPARTABLE_SIZE);
    const auto tiers = Tiers(optimizer.sheets);
    problem.tiers = static_cast<int>(tiers.size());
    for (const T2DStock& sheet : optimizer.sheets) {
        SheetKind kind;
        kind.w = sheet.p_cx;
        kind.h = sheet.p_cy;
        kind.stock = std::max(0, sheet.p_number);
        kind.most = sheet.owner == owSheet ? std::max(kind.stock, kPurchasedStock) : kind.stock;
        kind.tier = tiers.at({sheet.Priority, sheet.owner == owSheet ? 1 : 0});
        kind.material = options.COST_OPTIMIZE ? std::max<int64_t>(0, sheet.p_cost)
                                              : int64_t{1} * kind.w * kind.h;
        if (kind.w <= 0 || kind.h <= 0) {
            return std::nullopt;
        }
        problem.sheets.push_back(kind);
    }

    model.blocks = SinglePieceBlocks(optimizer);
    bool required = false;
    for (int k = 0; k < optimizer.parts.Count(); ++k) {
        PieceBlocks& blocks = model.blocks[static_cast<size_t>(k)];
        if (!blocks.as_is) {
            // Only the turned block fits some sheet: it is the only way the piece lies.
            std::swap(blocks.as_is, blocks.turned);
        }
        PieceKind kind;
        kind.required = std::max(0, optimizer.MinParts[k].p_number);
        kind.optional = std::max(0, optimizer.parts[k].p_number - kind.required);
        if (blocks.as_is) {
            kind.w = blocks.as_is->p_cx;
            kind.h = blocks.as_is->p_cy;
            kind.can_turn =
                blocks.turned && blocks.turned->p_cx == kind.h && blocks.turned->p_cy == kind.w;
        }
        if (!blocks.as_is || kind.w <= 0 || kind.h <= 0) {
            if (kind.required > 0) {
                return std::nullopt; // a required piece the stage cannot place
            }
            kind.w = kind.h = 1;
            kind.optional = 0;
        }
        required = required || kind.required > 0;
        problem.kinds.push_back(kind);
    }
    if (!required) {
        return std::nullopt; // nothing must be cut: no material can be saved
    }
    return model;
}

// Sheets of each stock entry a result uses, or nothing when a layout names no entry.
std::optional<std::vector<int32_t>> SheetsUsed(const TSchemes& result, int sheet_count) {
    std::vector<int32_t> used(static_cast<size_t>(sheet_count), 0);
    for (const TPacket& layout : result) {
        if (layout.p_id < 0 || layout.p_id >= sheet_count || layout.p_number < 0) {
            return std::nullopt;
        }
        used[static_cast<size_t>(layout.p_id)] += layout.p_number;
    }
    return used;
}

// The layout frame of a stock entry, as the search makes it.
TPacket Frame(const T2DStock& sheet, const TPanels& parts) {
    TPacket layout(parts);
    SetLayoutFrame(layout, sheet);
    return layout;
}

// The packing as layouts: every piece placed through the engine's own bookkeeping, starting in
// the job's start corner.
TSchemes Layouts(const TOptimize2d& optimizer, const Model& model, const Packing& packing,
                 const JobOptions& options) {
    const int corner = options.WHICH_CORNER;
    const bool from_right = corner == 3 || corner == 4;
    const bool from_bottom = corner == 2 || corner == 4;
    TSchemes result;
    for (const improve::PackedSheet& packed : packing) {
        const T2DStock& sheet = optimizer.sheets[packed.sheet];
        TPacket layout = Frame(sheet, optimizer.parts);
        for (const improve::Placement& piece : packed.pieces) {
            const PieceBlocks& blocks = model.blocks[static_cast<size_t>(piece.kind)];
            const TPacket& block = piece.turned ? *blocks.turned : *blocks.as_is;
            const int32_t x = from_right ? layout.p_cx - piece.x - block.p_cx : piece.x;
            const int32_t y = from_bottom ? layout.p_cy - piece.y - block.p_cy : piece.y;
            for (const T2DStock& panel : block.used_parts) {
                T2DStock placed(panel);
                placed.p_id = piece.kind;
                placed.p_offset.x += x;
                placed.p_offset.y += y;
                placed.CopyExtInfo(optimizer.parts[piece.kind]);
                layout.AddPanel(placed);
            }
        }
        layout.SortUsedParts();
        result.AddToResult(layout);
    }
    return result;
}

// Whether every layout passes the engine's checks and the counts are within the quantities.
bool Valid(const TOptimize2d& optimizer, const TSchemes& result, const JobOptions& options) {
    std::vector<int64_t> cut(static_cast<size_t>(optimizer.parts.Count()), 0);
    for (const TPacket& layout : result) {
        if (!PanelsInsideSheet(layout) || !PanelsApart(layout) ||
            !StripsBreakable(layout, options.DEPARTABLE_SIZE)) {
            return false;
        }
        if (options.IsGuillotine() && !ThreadGuillotine().bCanGuillotine(layout)) {
            return false;
        }
        for (int k = 0; k < layout.numbers.Count(); ++k) {
            cut[static_cast<size_t>(k)] += int64_t{layout.numbers.Number(k)} * layout.p_number;
        }
    }
    for (int k = 0; k < optimizer.parts.Count(); ++k) {
        const int64_t count = cut[static_cast<size_t>(k)];
        if (count < optimizer.MinParts[k].p_number || count > optimizer.parts[k].p_number) {
            return false;
        }
    }
    return true;
}

TPanels RestSheets(const TPanels& sheets, const TSchemes& result) {
    TPanels rest(sheets);
    for (const TPacket& layout : result) {
        T2DStock& sheet = rest[layout.p_id];
        sheet.SetNegativeNumber(sheet.p_number - layout.p_number);
    }
    return rest;
}

} // namespace

ImproveReport ImproveResult(TOptimize2d& optimizer, int seconds) {
    return ImproveResultWithin(optimizer, int64_t{std::max(seconds, 0)} * kImproveWorkPerSecond);
}

ImproveReport ImproveResultWithin(TOptimize2d& optimizer, int64_t work) {
    ImproveReport report;
    const JobOptions& options = CurrentJobOptions();
    // Rolling layouts are packed from one corner in columns; this stage does not make them.
    if (options.IsRolling() || optimizer.best_result.empty() || work <= 0) {
        return report;
    }
    const std::optional<Model> model = BuildModel(optimizer, options);
    if (!model) {
        return report;
    }
    const Problem& problem = model->problem;
    const auto used = SheetsUsed(optimizer.best_result, optimizer.sheets.Count());
    if (!used) {
        return report;
    }
    const Material incumbent = improve::MaterialOf(problem, *used);

    // With one stock entry, a result as small as the lower bound cannot be beaten.
    std::optional<Material> floor;
    if (problem.sheets.size() == 1) {
        const SheetKind& sheet = problem.sheets[0];
        const int64_t sheets = improve::SheetsLowerBound(problem.kinds, sheet.w, sheet.h);
        floor = improve::MaterialOf(
            problem, {static_cast<int32_t>(std::min<int64_t>(sheets, improve::kUnlimited))});
        if (!(*floor < incumbent)) {
            return report;
        }
    }

    report.searched = true;
    improve::GoalSearch search(problem, kSearchSeed, &optimizer.Stop());
    const std::optional<Packing> packing = search.Run(incumbent, work, floor);
    report.work = search.work();
    if (!packing) {
        return report;
    }
    TSchemes result = Layouts(optimizer, *model, *packing, options);
    if (result.empty() || !Valid(optimizer, result, options)) {
        return report;
    }
    const auto now_used = SheetsUsed(result, optimizer.sheets.Count());
    const Material material = improve::MaterialOf(problem, *now_used);
    const bool better =
        material < incumbent ||
        (material == incumbent && result.GetURate() > optimizer.best_result.GetURate());
    if (!better) {
        return report;
    }
    result.SortUtilization();
    optimizer.best_result = std::move(result);
    optimizer.m_rest_sheets = RestSheets(optimizer.sheets, optimizer.best_result);
    optimizer.TV_result.Copy(optimizer.best_result[0]);
    report.replaced = true;
    return report;
}

} // namespace kerfline
