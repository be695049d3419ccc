#include "core/captions.h"
#include "core/job_options.h"
#include "optimizer/improve/improve_result.h"
#include "optimizer/optimize2d.h"

#include <algorithm>
#include <map>

namespace kerfline {

namespace {

// Quantities of one part during `Run`: most that may be cut, still to place, must be cut.
// Kept wide: quantities may reach the top of their range, and what the kept layouts use is
// subtracted from them.
struct PartQuantities {
    int64_t max = 0;
    int64_t remaining = 0;
    int64_t min = 0;

    bool Open() const {
        if (max == 0) {
            return false;
        }
        const int64_t placed = max - remaining;
        if (min == max) {
            return placed < min;
        }
        return max <= min || placed <= min;
    }
};

// Takes the pieces the layout holds (as often as it is cut) from the quantities of their parts.
void TakeUses(const TPacket& layout, const std::map<std::string, size_t>& position_of,
              std::vector<PartQuantities>& quantities) {
    for (int i = 0; i < layout.numbers.Count(); ++i) {
        const auto found = position_of.find(layout.numbers.Part(i).p_lab);
        if (found != position_of.end()) {
            quantities[found->second].remaining -=
                int64_t{layout.numbers.Number(i)} * layout.p_number;
        }
    }
}

// A count of the job's lists; the wide quantities stay within it as long as the layouts take no
// more than the job holds.
int32_t Count(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::string TOptimize2d::Run() {
    const int block = best_size.active ? 99999 : 9999;
    const int half_block = block / 2;
    double largest_sheet = 0.0;
    for (const T2DStock& sheet : sheets) {
        largest_sheet = std::max(largest_sheet, sheet.area());
    }
    SortPartsByArea();

    const TPanels all_parts(parts);
    const TPanels all_min(MinParts);
    const TPanels all_sheets(sheets);
    std::vector<PartQuantities> quantities(static_cast<size_t>(all_parts.Count()));
    std::map<std::string, size_t> position_of;
    for (int k = 0; k < all_parts.Count(); ++k) {
        quantities[k] = {all_parts[k].p_number, all_parts[k].p_number, all_min[k].p_number};
        position_of.emplace(all_parts[k].p_lab, static_cast<size_t>(k));
    }
    std::map<std::string, int> sheet_of;
    for (int s = 0; s < all_sheets.Count(); ++s) {
        sheet_of.emplace(all_sheets[s].p_lab, s);
    }
    TSchemes accumulated;
    int rounds = all_parts.Count() <= block ? 0 : 2;
    block_mode_ = all_parts.Count() > block;

    auto restore = [&] {
        parts.Copy(all_parts);
        MinParts.Copy(all_min);
        sheets.Copy(all_sheets);
    };
    // What the kept layouts use, taken from the quantities at the start.
    auto recount = [&](const TSchemes& kept) {
        for (PartQuantities& q : quantities) {
            q.remaining = q.max;
        }
        sheets.Copy(all_sheets);
        for (const TPacket& layout : kept) {
            TakeUses(layout, position_of, quantities);
            if (const auto found = sheet_of.find(layout.p_lab); found != sheet_of.end()) {
                sheets[found->second].p_number -= layout.p_number;
            }
        }
    };

    while (true) {
        best_result.RemoveAll();
        std::vector<size_t> open;
        for (size_t k = 0; k < quantities.size(); ++k) {
            if (quantities[k].Open()) {
                open.push_back(k);
            }
        }
        // The parts of this block, with the minimum each must reach here.
        std::vector<std::pair<size_t, int64_t>> chosen;
        bool last_block = true;
        auto minimum_of = [&](size_t k) {
            return quantities[k].remaining + quantities[k].min - quantities[k].max;
        };
        if (static_cast<int>(open.size()) <= block) {
            for (size_t k : open) {
                chosen.emplace_back(k, minimum_of(k));
            }
        } else {
            // Very large jobs are optimized a block of part types at a time: large parts first,
            // then enough parts to fill three of the largest sheets, then small fillers from the
            // end of the list that need not be cut.
            std::vector<bool> taken(quantities.size(), false);
            size_t next = 0;
            double area = 0.0;
            std::vector<size_t> main_stretch;
            for (; next < open.size() && static_cast<int>(next) < half_block / 2; ++next) {
                main_stretch.push_back(open[next]);
            }
            int second = 0;
            for (; next < open.size() && (area < 3 * largest_sheet || second < half_block / 2);
                 ++next, ++second) {
                main_stretch.push_back(open[next]);
                area += all_parts[open[next]].area() * quantities[open[next]].remaining;
            }
            for (size_t k : main_stretch) {
                taken[k] = true;
            }
            int fillers = 0;
            std::vector<size_t> filler_stretch;
            for (size_t back = open.size(); back > next && fillers < half_block; --back) {
                filler_stretch.push_back(open[back - 1]);
                taken[open[back - 1]] = true;
                ++fillers;
            }
            last_block = main_stretch.size() + filler_stretch.size() == open.size();
            for (size_t k : main_stretch) {
                int64_t minimum = minimum_of(k);
                if (!last_block && random_.NextRandom(2) == 0) {
                    minimum = 0;
                }
                chosen.emplace_back(k, minimum);
            }
            for (size_t k : filler_stretch) {
                chosen.emplace_back(k, 0);
            }
        }
        parts.RemoveAll();
        MinParts.RemoveAll();
        for (const auto& [k, minimum] : chosen) {
            T2DStock part(all_parts[k]);
            part.RemoveDispValue();
            part.p_number = Count(quantities[k].remaining);
            parts.AddPanel(part);
            part.p_number = Count(minimum);
            MinParts.AddPanel(part);
        }

        std::string error = GenAllPartsId();
        progress_->Step();
        progress_->Step();
        if (error.empty()) {
            error = NormalAvailable();
        }
        if (error.empty()) {
            error = GenAllSeeds();
        }
        if (!error.empty()) {
            restore();
            return error;
        }
        progress_->Step();
        GenAllSchemes();
        if (best_size.active && !best_size.final_run) {
            return {}; // the best-size search only needs the candidates
        }
        progress_->Step();
        if (all_schemes.empty()) {
            restore();
            return Captions().Text("MSG_CANT_GET_RESULT",
                                   "Can not get solution, please check the data.");
        }
        HitParts.Copy(parts);
        for (T2DStock& entry : HitParts) {
            entry.p_number = 0;
        }
        for (const TPacket& layout : all_schemes) {
            HitParts.Plus(layout.numbers);
        }
        improvement_rounds_left_ = rounds >= 1;
        // More effort runs more selection ways, each improving on the result before it.
        const int speed = CurrentJobOptions().TRACK_OPTIMIZE_SPEED;
        selection_ways.clear();
        for (int way : {2, 1, 0}) {
            if (way == 2 || (way == 1 && speed >= 1) || (way == 0 && speed >= 2)) {
                selection_ways.push_back(way);
                error = GenBestResultClosest(way);
            }
        }
        if (!error.empty()) {
            restore();
            return error;
        }
        best_result.SortUtilization();

        if (last_block) {
            accumulated.AppendSchemes(best_result);
            if (rounds == 0) {
                break;
            }
            --rounds;
            // Improvement round: give the weakest layout back and optimize what it held again.
            accumulated.SortUtilization();
            accumulated.Delete(accumulated.Count() - 1);
            recount(accumulated);
            continue;
        }
        for (const TPacket& layout : best_result) {
            TakeUses(layout, position_of, quantities);
            if (const auto found = sheet_of.find(layout.p_lab); found != sheet_of.end()) {
                sheets[found->second].p_number -= layout.p_number;
            }
        }
        accumulated.AppendSchemes(best_result);
    }

    restore();
    best_result.Copy(accumulated);
    improvement_rounds_left_ = false;

    // Every layout's counts become parallel to the job's whole part list (a block holds only some
    // of its parts), and every counted entry and placed part takes the display data of its part.
    for (TPacket& layout : best_result) {
        TPanels counts(parts);
        for (int k = 0; k < counts.Count(); ++k) {
            counts[k].p_id = k;
            counts[k].p_number = 0;
        }
        for (int i = 0; i < layout.numbers.Count(); ++i) {
            const auto found = position_of.find(layout.numbers.Part(i).p_lab);
            if (found != position_of.end()) {
                counts[static_cast<int>(found->second)].p_number += layout.numbers.Number(i);
            }
        }
        layout.numbers = PartCounts(std::move(counts));
        layout.ForgetCounts();
        for (T2DStock& placed : layout.used_parts) {
            if (const auto found = position_of.find(placed.p_lab); found != position_of.end()) {
                placed.p_id = static_cast<int32_t>(found->second);
                placed.CopyExtInfo(parts[static_cast<int>(found->second)]);
            }
            StepAndMaybeRepaint();
        }
    }
    // The improvement stage, when switched on, may replace the selected layouts with better ones.
    const JobOptions& options = CurrentJobOptions();
    if (options.IMPROVE_RESULT && !best_size.active) {
        ImproveResult(*this, options.IMPROVE_SECONDS);
    }
    return {};
}

} // namespace kerfline
