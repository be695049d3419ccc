#include "app/racks/update_all.h"

#include "app/racks/filing.h"

namespace kerfline {

std::vector<LayoutUse> LayoutUsesOf(const TOptimize2d& job) {
    std::vector<LayoutUse> uses;
    uses.reserve(static_cast<size_t>(job.best_result.Count()));
    for (const TPacket& layout : job.best_result) {
        LayoutUse use{layout.p_lab, layout.MatType, layout.p_number, {}};
        // The counts run over the parts of the layout's own material type, each entry a copy of
        // its part, so they are named by their own labels.
        for (const T2DStock& entry : layout.numbers.ToPanels()) {
            if (entry.p_number != 0) {
                use.parts.push_back({entry.p_lab, entry.p_number});
            }
        }
        uses.push_back(std::move(use));
    }
    return uses;
}

UpdateAllOutcome UpdateAll(TOptimize2d& job, JobLists& lists, const SettingsControls& controls,
                           JobOptions& options) {
    UpdateAllOutcome outcome;
    const std::vector<LayoutUse> uses = LayoutUsesOf(job);
    const bool sheets_lowered = lists.ButtonUpdateSheetsClick(uses);
    const bool parts_lowered = lists.ButtonUpdatePartsClick(uses);
    outcome.lists_lowered = sheets_lowered && parts_lowered;
    if (controls.OffcutsRackDisabled) {
        outcome.offcuts_filed = OffcutsToSheetsClick(job.best_result, lists, controls, options);
        if (outcome.offcuts_filed) {
            outcome.page = Page::pgSheets;
        }
    } else {
        outcome.offcuts_filed = OffcutsToRackClick(job.best_result, lists, controls, options);
        if (outcome.offcuts_filed) {
            outcome.page = Page::pgOffcuts;
        }
    }
    if (!controls.PartsRackDisabled) {
        outcome.parts_filed = PartsToRackClick(job.best_result, job.parts, lists, options);
        if (outcome.parts_filed) {
            outcome.page = Page::pgPartRack;
        }
    }
    return outcome;
}

} // namespace kerfline
