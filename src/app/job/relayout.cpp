#include "app/application.h"
#include "app/job/runner.h"
#include "core/captions.h"
#include "engine/offcut_extraction.h"

namespace kerfline {

namespace {

constexpr int kRelayoutAttempts = 11;

// The new layout's counts over the old layout's entries (the job's whole part list), matched by
// label within the layout's material type.
TPanels ParallelCounts(const TPacket& old_layout, const TPacket& new_layout) {
    TPanels counts(old_layout.numbers.ToPanels());
    for (T2DStock& entry : counts) {
        entry.p_number = 0;
    }
    for (const T2DStock& found : new_layout.numbers.ToPanels()) {
        for (T2DStock& entry : counts) {
            if (entry.p_lab == found.p_lab && entry.MatType == old_layout.MatType) {
                entry.p_number += found.p_number;
                break;
            }
        }
    }
    return counts;
}

} // namespace

bool JobRunner::LayoutAgainClick() {
    TSchemes& result = main_.best_result;
    if (result.empty()) {
        app_.ui().Warning(Captions().Text("MSG_LAYOUT_IS_EMPTY",
                                          "layout list is empty, please click optimize button in "
                                          "Toolsbar"),
                          FocusRequest{});
        return false;
    }
    if (current_layout < 0 || current_layout >= result.Count()) {
        current_layout = 0;
    }
    const ScopedJobOptions scope(app_.options);
    const TPacket& layout = result[current_layout];
    relayout_.RemoveAll();
    relayout_.StartJobClock();
    TSchemes::bFreeSpaceTieBreak = true;

    // The layout's own sheet once, and its parts as often as it holds them; the sizes are the
    // stored ones already, so no blade allowance is added again.
    std::string error = relayout_.AddSheet(
        layout.p_lab, layout.disp_XSize, layout.disp_YSize, layout.disp_Comment, layout.disp_SlotNO,
        layout.p_cx, layout.p_cy, 1, layout.Priority, layout.p_cost, layout.owner);
    for (const T2DStock& entry : layout.numbers.ToPanels()) {
        if (!error.empty()) {
            break;
        }
        if (entry.MatType != layout.MatType) {
            continue; // the counts run over every type's parts
        }
        if (entry.p_shape == shAnyShape) {
            T2DStock profile(entry);
            error = relayout_.AddAnyShapePart(profile, entry.p_number);
        } else {
            error =
                relayout_.AddPart(entry.p_lab, entry.disp_XSize, entry.disp_YSize,
                                  entry.disp_Comment, entry.p_cx, entry.p_cy, entry.p_can_rotate,
                                  entry.p_number, entry.p_number, entry.p_shape, entry.pPartEdge);
        }
    }
    if (error.empty()) {
        error = relayout_.GenAllPartsId();
    }
    bool replaced = false;
    for (int attempt = 0; error.empty() && attempt < kRelayoutAttempts && !replaced; ++attempt) {
        relayout_.all_seeds.maybe_xy_num_seek.clear();
        if (!relayout_.Run().empty()) {
            continue;
        }
        const TSchemes& found = relayout_.best_result;
        if (found.Count() != 1 || found[0].p_number != 1) {
            continue;
        }
        TPacket better(found[0]);
        better.p_number = layout.p_number;
        better.MatType = layout.MatType;
        better.numbers = PartCounts(ParallelCounts(layout, found[0]));
        better.ForgetCounts();
        for (T2DStock& placed : better.used_parts) {
            for (int k = 0; k < better.numbers.Count(); ++k) {
                if (better.numbers.Part(k).p_lab == placed.p_lab &&
                    better.numbers.Part(k).MatType == better.MatType) {
                    placed.p_id = k;
                    break;
                }
            }
        }
        // The new layout is named and typed like every other layout of the result.
        GenLayoutOffcuts(better);
        for (T2DStock& panel : better.numbers.EditParts()) {
            panel.MatType = better.MatType;
        }
        for (T2DStock& panel : better.used_parts) {
            panel.MatType = better.MatType;
        }
        result[current_layout] = std::move(better);
        replaced = true;
    }
    if (replaced) {
        events_.LayoutReplaced(current_layout);
    }
    return replaced;
}

} // namespace kerfline
