/*
 * Picks the layouts a job is cut with, from the candidate layouts in all_schemes, by repeated
 * greedy constructions. Each construction resets the remaining quantities R_ and stock S_, weights
 * the part types with power values P_, and keeps taking the candidate that ChooseCandidate ranks
 * best, subtracting its parts and its sheet. When nothing more fits, Research finds new layouts
 * for what is left, or once the sheets' stock is lifted as a purchase. Evaluate compares each
 * finished construction with best_result through CompareResult and shifts the power values for the
 * next construction. At the end the uncut layouts are dropped and the leftover stock is stored.
 */
#include "core/captions.h"
#include "core/job_options.h"
#include "core/number_text.h"
#include "optimizer/optimize2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerfline {

namespace {

// Relative tolerance in CandidateWins: utilization values, and under ways 0 and 1 also scores,
// closer than this count as equal.
constexpr double kT1 = 0.004;
// Relative tolerance for the scores under way 2 only.
constexpr double kT2 = 0.05;
// The quantity each sheet's stock is raised to when a construction buys sheets.
constexpr int32_t kPurchasedStock = 9999;

double TotalCost(const TSchemes& schemes) {
    return schemes.GetTotalCost();
}

// The stock a result leaves: every sheet's quantity less its uses, negative where sheets must be
// bought.
TPanels RestSheets(const TPanels& sheets, const TSchemes& result) {
    TPanels rest(sheets);
    for (const TPacket& layout : result) {
        // A layout whose p_id is not a sheet index is skipped. Each layout takes its cut count
        // from its sheet: a sheet of quantity 3 with two layouts cut 2 times each ends at -1.
        if (layout.p_id >= 0 && layout.p_id < rest.Count()) {
            T2DStock& sheet = rest[layout.p_id];
            sheet.SetNegativeNumber(sheet.p_number - layout.p_number);
        }
    }
    return rest;
}

bool NeedsPurchase(const TPanels& sheets, const TSchemes& result) {
    // True when some sheet would be used more often than it is stocked.
    const TPanels rest = RestSheets(sheets, result);
    return std::any_of(rest.begin(), rest.end(),
                       [](const T2DStock& sheet) { return sheet.p_number < 0; });
}

// The quantities a pick reads for every candidate, as plain arrays over the part types: the
// remaining quantities, the job's quantities, the power values and the minimum quantities, the
// part types still required, and the bits of the part types some quantity remains of.
struct PickQuantities {
    std::vector<int32_t> remaining;
    std::vector<int32_t> total;
    std::vector<int32_t> power;
    std::vector<int32_t> minimum;
    std::vector<size_t> required;
    // Bit k is set when remaining[k] > 0; ChooseCandidate sets it before each pick.
    CountBits remaining_types;
    // No remaining quantity is below 0: only a part type a candidate counts can be exceeded.
    bool none_negative = false;
    // Also at most 256 part types and no weight divides by zero: a part type a candidate does not
    // count adds nothing to its rate, so the rate can be summed over the counted types alone.
    bool rate_of_counted = false;

    // Call after all four arrays are filled for the current pick.
    void Classify() {
        none_negative = std::none_of(remaining.begin(), remaining.end(),
                                     [](int32_t value) { return value < 0; });
        rate_of_counted = none_negative && remaining.size() <= 256 &&
                          total.size() >= remaining.size() && minimum.size() >= remaining.size();
        for (size_t k = 0; rate_of_counted && k < remaining.size(); ++k) {
            // This sum is the divisor in CloseRate. For example, total -1 with minimum -1 gives 0
            // and turns the counted-types path off.
            rate_of_counted = (total[k] + 1.0) + (minimum[k] + 1.0) != 0.0;
        }
    }

    // Resizes to the panel count and copies each panel's quantity.
    static void Fill(std::vector<int32_t>& values, const TPanels& panels) {
        values.resize(static_cast<size_t>(panels.Count()));
        for (size_t k = 0; k < values.size(); ++k) {
            values[k] = panels[static_cast<int>(k)].p_number;
        }
    }

    // PartCounts::IsOverflow of the counts against the remaining quantities: a candidate that holds
    // a part type none of which remains is over at once.
    bool Overflows(const std::vector<int32_t>& counts, const CountBits& types) const {
        // The candidate counts a type with nothing left, so it cannot fit.
        if (!types.Within(remaining_types)) {
            return true;
        }
        // A count of 0 never exceeds a remaining quantity of 0 or more, so only the counted types
        // need checking.
        if (none_negative) {
            bool over = false;
            types.ForEachType(counts.size(),
                              [&](size_t k) { over = over || counts[k] > remaining[k]; });
            return over;
        }
        // With some remaining quantity negative, even an uncounted type (count 0) exceeds it, so
        // every entry is checked.
        for (size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] > remaining[k]) {
                return true;
            }
        }
        return false;
    }

    // PartCounts::GetCloseRate of the counts, the same sum in the same order.
    double CloseRate(const std::vector<int32_t>& counts, const CountBits& types) const {
        double sum = 0.0;
        auto add = [&](size_t k) {
            const double s = counts[k];
            const double available = remaining[k];
            const double all = total[k];
            const double least = minimum[k];
            if (s > available) {
                return false;
            }
            // Example: count 2, power 10, available 5, total 8, minimum 2 gives 2·10·5/(9+3) ≈
            // 8.33.
            double g = s * power[k] * available / ((all + 1.0) + (least + 1.0));
            // A type already placed up to its minimum weighs a little less. In the example, 8 − 5
            // = 3 placed is at least 2, so the value becomes 8.33/1.02 ≈ 8.17.
            if (all - available >= least) {
                g /= 1.02;
            }
            sum += g;
            return true;
        };
        if (rate_of_counted && !types.negative && counts.size() <= remaining.size()) {
            // A count of 0 adds a zero and fits: the same sum in the same order.
            bool fits = true;
            types.ForEachType(counts.size(), [&](size_t k) { fits = fits && add(k); });
            if (!fits) {
                return -1.0;
            }
        } else {
            for (size_t k = 0; k < counts.size(); ++k) {
                if (!add(k)) {
                    return -1.0;
                }
            }
        }
        // The sum is divided by the number of types plus one.
        return sum / (static_cast<double>(counts.size()) + 1.0);
    }
};

} // namespace

// The working data of one selection call; see TOptimize2d::GenBestResultClosest.
class ResultSelection {
public:
    ResultSelection(TOptimize2d& optimizer, int way) : o_(optimizer), way_(way) {}
    std::string Run();

private:
    // Part type k is still required while its placed count (job quantity less remaining) is below
    // its minimum.
    bool Required(int k, const TPanels& remaining) const {
        return o_.parts[k].p_number - remaining[k].p_number < o_.MinParts[k].p_number;
    }
    bool AnyRequired() const {
        for (int k = 0; k < o_.parts.Count(); ++k) {
            if (Required(k, R_)) {
                return true;
            }
        }
        return false;
    }
    int ChooseCandidate(int way) const;
    bool CandidateWins(const TPacket& c, double s, const TPacket& b, double score_b, int way) const;
    void TakeUsedIntoSolution();
    void UndoWeakestUse(int best);
    bool Research(bool used_up_exactly, int level);
    void Evaluate(bool complete, int i);
    double UsedValue(const TPacket& layout) const;

    TOptimize2d& o_;
    const int way_;
    TSchemes fresh_;        // candidates of the last re-search
    TSchemes* W_ = nullptr; // the candidate set in use
    TPanels R_;             // remaining quantities
    TPanels S_;             // remaining stock
    TSchemes solution_;
    mutable PickQuantities pick_; // scratch of ChooseCandidate, kept for its storage
    TPanels P_;                   // power values of this construction
    TPanels prev_;                // power values carried to the next construction
    // Mean area of the minimum-quantity parts, as GenPowerValue returns it.
    double mean_area_ = 0.0;
    // Fewer than 8 pieces per part type on average; CandidateWins then squares the utilization
    // under way 1.
    bool few_pieces_ = false;
    // The current construction has lifted the sheet stock.
    bool purchase_ = false;
    // Set once a complete construction without purchase has been evaluated; from then on,
    // purchasing constructions are dropped.
    bool stock_found_ = false;
    // Whether best_result needs more sheets than are stocked.
    bool best_purchase_ = false;
    // Index of the construction that last replaced best_result; it is also raised when a
    // construction is skipped.
    int last_improvement_ = -1;
    // Ends the loop of constructions in Run.
    bool stop_call_ = false;
};

// Overwrites each entry's quantity with a power value chosen by kind and returns the mean area of
// the MinParts entries (0 when there are none).
double TOptimize2d::GenPowerValue(TPanels& pPanels, int m_GenType) {
    const int types = std::max(MinParts.Count(), 1);
    double area_sum = 0.0;
    for (const T2DStock& part : MinParts) {
        area_sum += part.area();
    }
    const double a = MinParts.Count() > 0 ? area_sum / MinParts.Count() : 0.0;
    const int32_t t = std::max(MinParts.GetTotalNumber() / types, 1);
    const double h = HitParts.GetTotalNumber();
    const double types_total = std::max(parts.Count(), 1);
    // For jobs under 8 pieces per type on average, each quantity is multiplied by 30 before it is
    // used.
    const bool few_pieces = parts.GetTotalNumber() / types_total < 8.0;
    // Maps any m_GenType onto 0..9, negatives included: -3 gives 7.
    const int kind = ((m_GenType % 10) + 10) % 10;
    for (int k = 0; k < pPanels.Count(); ++k) {
        T2DStock& entry = pPanels[k];
        if (few_pieces) {
            entry.p_number *= 30;
        }
        const double n = entry.p_number;
        const double ratio = a > 0 ? entry.area() / a : 1.0;
        double value = 0.0;
        switch (kind) {
        case 0: {
            const double hits = k < HitParts.Count() ? HitParts[k].p_number : 0.0;
            // Types found in fewer candidate layouts weigh more. Example: n 4, hits 3, h 99 gives
            // 5·100/2 = 250.
            value = (n + 1) * (h + 1) / std::sqrt(hits + 1);
            break;
        }
        case 1:
            // Kinds 1 to 8 start from the quantity n or from t, the mean minimum quantity per
            // type. They scale it by the area ratio to the power 0, 1, 2 or 4 and add a random
            // term.
            value = n + random_.NextRandom(2);
            break;
        case 2:
            value = t + random_.NextRandom(2);
            break;
        case 3:
            value = t * ratio + random_.NextRandom(2);
            break;
        case 4:
            value = n * ratio + random_.NextRandom(2);
            break;
        case 5:
            value = t * ratio * ratio + random_.NextRandom(2);
            break;
        case 6:
            value = n * ratio * ratio + random_.NextRandom(2);
            break;
        case 7:
            value = t * std::pow(ratio, 4) + random_.NextRandom(2);
            break;
        case 8:
            value = n * std::pow(ratio, 4) + random_.NextRandom(2);
            break;
        default:
            value = t + random_.NextRandom(100);
            break;
        }
        // Rounded half to even and held inside the int32 range before storing.
        entry.p_number =
            static_cast<int32_t>(std::clamp(RoundHalfEven(value), -2147483648.0, 2147483647.0));
    }
    return a;
}

// Returns -1 when pSchemes2 is better and 1 otherwise; it never returns 0. Evaluate replaces the
// best result only on -1.
int TOptimize2d::CompareResult(const TSchemes& pSchemes1, const TSchemes& pSchemes2) const {
    auto tie_break = [&] {
        // On a tie: if either result is empty, the one with fewer layouts wins. Otherwise
        // pSchemes2 wins when its last layout's shape utilization is lower, and after that when it
        // has fewer layouts.
        if (pSchemes1.empty() || pSchemes2.empty()) {
            return pSchemes2.Count() < pSchemes1.Count() ? -1 : 1;
        }
        const double last1 = pSchemes1[pSchemes1.Count() - 1].UtRateShape();
        const double last2 = pSchemes2[pSchemes2.Count() - 1].UtRateShape();
        if (last2 < last1) {
            return -1;
        }
        return pSchemes2.Count() < pSchemes1.Count() ? -1 : 1;
    };
    if (CurrentJobOptions().COST_OPTIMIZE) {
        const double cost1 = TotalCost(pSchemes1);
        const double cost2 = TotalCost(pSchemes2);
        // Costs within a relative 0.0001 count as equal: 1000 against 1000.05 gives 0.05/1000.01 ≈
        // 0.00005 and goes to the tie break.
        if (std::fabs(cost1 - cost2) / (cost1 + 0.01) >= 0.0001) {
            return cost2 < cost1 ? -1 : 1;
        }
        return tie_break();
    }
    // block_mode_ is set by Run for jobs optimized a block at a time; there the smaller total
    // sheet area decides first.
    if (block_mode_) {
        const double area1 = pSchemes1.GetTotalSheetArea();
        const double area2 = pSchemes2.GetTotalSheetArea();
        if (area2 != area1) {
            return area2 < area1 ? -1 : 1;
        }
    }
    const double u1 = pSchemes1.GetURate();
    const double u2 = pSchemes2.GetURate();
    // A first utilization of 0 skips straight to the tie break.
    if (u1 != 0.0 && std::fabs(u1 - u2) / u1 >= 0.0001) {
        return u2 > u1 ? -1 : 1;
    }
    return tie_break();
}

std::string TOptimize2d::GenBestResultClosest(int m_Optimize_way) {
    // Each call gets a fresh selection state. Only best_result carries over, so each way can only
    // improve on the ways before it.
    return ResultSelection(*this, m_Optimize_way).Run();
}

// The value UndoWeakestUse ranks used layouts by. Under cost optimization it is area times
// utilization per unit of cost, plus 1; otherwise it is the fast utilization.
double ResultSelection::UsedValue(const TPacket& layout) const {
    if (CurrentJobOptions().COST_OPTIMIZE) {
        return (layout.area() * layout.rFastUtil + 0.0001) / (layout.p_cost * 1.0 + 0.0001) + 1;
    }
    return layout.rFastUtil;
}

// True when candidate c, with score s, is to replace the current best b.
bool ResultSelection::CandidateWins(const TPacket& c, double s, const TPacket& b, double score_b,
                                    int way) const {
    auto area_rule = [&] {
        // Area per piece: within 5% the smaller layout wins, otherwise the larger area per piece
        // wins.
        const double q_c = c.area() / std::max(c.totalnumber(), 1);
        const double q_b = b.area() / std::max(b.totalnumber(), 1);
        if (std::fabs(q_c / q_b - 1) < 0.05) {
            return c.area() < b.area();
        }
        return q_c > q_b;
    };
    if (way == 2) {
        // Way 2 ranks by score first. Example: s 20 against 18 gives 21/19 − 1 ≈ 0.105, at least
        // 0.05, so c wins.
        if (std::fabs((s + 1) / (score_b + 1) - 1) >= kT2) {
            return s > score_b;
        }
        if (std::fabs((b.rFastUtil + 1) / (c.rFastUtil + 1) - 1) >= kT1) {
            return c.rFastUtil > b.rFastUtil;
        }
        return area_rule();
    }
    // During improvement rounds the scores are set equal, so under ways 0 and 1 utilization and
    // area decide.
    if (o_.improvement_rounds_left_) {
        s = 1.0;
        score_b = 1.0;
    }
    // Way 0 uses utilization alone. Way 1 uses utilization (squared for few pieces) times the
    // score, plus 1.
    auto u = [&](const TPacket& x, double score) {
        if (way == 0) {
            return x.rFastUtil;
        }
        return few_pieces_ ? x.rFastUtil * x.rFastUtil * score + 1 : x.rFastUtil * score + 1;
    };
    const double u_c = u(c, s);
    const double u_b = u(b, score_b);
    if (std::fabs(u_c / u_b - 1) >= kT1) {
        return u_c > u_b;
    }
    if (std::fabs(s / score_b - 1) >= kT1) {
        return s > score_b;
    }
    return area_rule();
}

// Returns the index in *W_ of the candidate to cut next, or -1 when none fits.
int ResultSelection::ChooseCandidate(int way) const {
    const bool cost_optimize = CurrentJobOptions().COST_OPTIMIZE;
    // A layout whose sheet has run out is not offered. (Stock that is all used up must not let
    // every layout through again: sheets are then bought explicitly, and rack offcuts never.)
    const bool stock_left = !S_.empty();
    // Read only, apart from the part-type bits: the candidate set's own index of its layouts
    // stays as it is.
    const TSchemes& candidates = *W_;
    int best = -1;
    double best_score = 0.0;
    int32_t best_priority = 999999;
    PickQuantities& q = pick_;
    // Refilled on every call, because R_ changes after every pick.
    PickQuantities::Fill(q.remaining, R_);
    PickQuantities::Fill(q.total, o_.parts);
    PickQuantities::Fill(q.power, P_);
    PickQuantities::Fill(q.minimum, o_.MinParts);
    q.required.clear();
    q.remaining_types = {};
    for (size_t k = 0; k < q.remaining.size(); ++k) {
        if (q.remaining[k] > 0) {
            q.remaining_types.Set(k);
        }
    }
    q.Classify();
    // Types still below their minimum; a candidate must hold at least one of them while any
    // remain.
    for (int k = 0; k < o_.parts.Count(); ++k) {
        if (Required(k, R_)) {
            q.required.push_back(static_cast<size_t>(k));
        }
    }
    // The plain arrays hold when every list is as long as the part list; otherwise the lists'
    // own comparisons answer (and refuse lists of different lengths).
    const size_t types = static_cast<size_t>(o_.parts.Count());
    const bool plain =
        q.remaining.size() == types && q.power.size() == types && q.minimum.size() == types;
    for (int c = 0; c < candidates.Count(); ++c) {
        // Most candidates hold a part type of which nothing remains: passed over unread.
        if (plain && W_->CountsTypesOutside(c, q.remaining_types, static_cast<int32_t>(types))) {
            continue;
        }
        const TPacket& candidate = candidates[c];
        // A candidate whose Priority is worse than the best's so far is never taken.
        if (candidate.Priority > best_priority) {
            continue;
        }
        // The check applies only when S_ has entries.
        if (stock_left && candidate.p_id >= 0 && candidate.p_id < S_.Count() &&
            S_[candidate.p_id].p_number <= 0) {
            continue;
        }
        const std::vector<int32_t>& counts = candidate.CountArray();
        const bool plain_candidate = plain && counts.size() == types;
        // Skipped when the candidate holds more of some type than remains.
        if (plain_candidate ? q.Overflows(counts, candidate.CountedTypes())
                            : candidate.numbers.IsOverflow(R_)) {
            continue;
        }
        double s = plain_candidate
                       ? q.CloseRate(counts, candidate.CountedTypes())
                       : candidate.numbers.GetCloseRate(R_, o_.parts, P_, o_.MinParts, mean_area_);
        // A negative rate means some count does not fit.
        if (s < 0) {
            continue;
        }
        if (cost_optimize) {
            s = (candidate.area() * s + 0.0001) / (candidate.p_cost * 1.0 + 1.0) + 1.0;
        }
        // A layout already cut in this construction gets a 5% bonus, which favours repeating it.
        if (candidate.p_number > 0) {
            s *= 1.05;
        }
        int64_t demand = 0;
        const size_t required = q.required.size();
        for (const size_t k : q.required) {
            demand += plain_candidate ? counts[k] : candidate.numbers.Number(static_cast<int>(k));
        }
        // Holding required pieces doubles the score.
        if (demand > 0) {
            s *= 2;
        } else if (required > 0) {
            continue; // required parts remain and this layout holds none of them
        }
        // A candidate with required pieces that outscores the best replaces it without the tie
        // rules.
        if (demand > 0 && s > best_score) {
            best = c;
            best_score = s;
            best_priority = candidate.Priority;
            continue;
        }
        // A lower Priority, or no scored best yet, takes the place at once.
        if (candidate.Priority < best_priority || best_score <= 0) {
            best = c;
            best_score = s;
            best_priority = candidate.Priority;
            continue;
        }
        if (CandidateWins(candidate, s, candidates[best], best_score, way)) {
            best = c;
            best_score = s;
            best_priority = candidate.Priority;
        }
    }
    return best;
}

// Moves every layout used in this round into solution_ and clears all use counts, so the candidate
// set starts from zero again.
void ResultSelection::TakeUsedIntoSolution() {
    for (TPacket& candidate : *W_) {
        if (candidate.p_number > 0) {
            solution_.AddToResult(candidate);
        }
        candidate.p_number = 0;
    }
}

// Gives back one use of the used layout with the lowest UsedValue: its parts return to R_ and one
// sheet to S_. Nothing is undone when that layout is the one just picked.
void ResultSelection::UndoWeakestUse(int best) {
    int weakest = -1;
    double lowest = 1000.0;
    for (int c = 0; c < W_->Count(); ++c) {
        const TPacket& candidate = (*W_)[c];
        if (candidate.p_number > 0) {
            const double value = UsedValue(candidate);
            if (value < lowest) {
                lowest = value;
                weakest = c;
            }
        }
    }
    if (weakest < 0 || weakest == best) {
        return;
    }
    TPacket& undone = (*W_)[weakest];
    R_.Plus(undone.numbers);
    --undone.p_number;
    if (undone.p_id >= 0 && undone.p_id < S_.Count()) {
        ++S_[undone.p_id].p_number;
    }
}

// Searches new layouts for what is left; returns false when the construction must end.
bool ResultSelection::Research(bool used_up_exactly, int level) {
    TSeeds& seeds = o_.all_seeds;
    seeds.RemoveAll();
    seeds.parts.Copy(R_);
    seeds.sheets.Copy(o_.sheets);
    seeds.p_max_x = 0;
    seeds.p_max_y = 0;
    for (const T2DStock& sheet : o_.sheets) {
        seeds.p_max_x = std::max(seeds.p_max_x, sheet.p_cx);
        seeds.p_max_y = std::max(seeds.p_max_y, sheet.p_cy);
    }
    seeds.GenAllSeeds();
    seeds.bShortLimit = true;
    fresh_.RemoveAll();
    for (const T2DStock& sheet : S_) {
        if (sheet.p_number > 0) {
            // S_ is a copy of o_.sheets, so its p_id indexes o_.sheets.
            seeds.FindAllSchemes(R_, o_.FrameFor(o_.sheets[sheet.p_id]), fresh_, false, level);
        }
    }
    for (TPacket& layout : fresh_) {
        layout.p_number = 0;
        layout.rFastUtil = layout.UtRateX(false, 1.0);
        layout.IsFullLayout = false;
    }
    // More than 1024 new layouts are added in utilization order.
    if (fresh_.Count() > 1024) {
        fresh_.SortUtilization();
    }
    const bool guillotine = CurrentJobOptions().IsGuillotine();
    for (const TPacket& layout : fresh_) {
        o_.all_schemes.AddScheme(layout, guillotine, 0, used_up_exactly);
    }
    if (used_up_exactly) {
        fresh_.RemoveAll();
        W_ = &o_.all_schemes;
    } else {
        W_ = &fresh_;
    }
    // False while nothing has been taken into the solution yet.
    return !solution_.empty();
}

// Sorts solution_ by shape utilization, best first, with adjacent-swap passes. It then adjusts
// prev_ once per cut of each layout: MinusSquare on the last layout and the lower half, PlusSquare
// on the upper half. Example: with 5 layouts, positions 4 and 3 are lowered, 0 and 1 raised, and 2
// is left alone.
void ResultSelection::Evaluate(bool complete, int i) {
    // Best utilization first, pairwise exchange passes.
    std::vector<TPacket>& layouts = solution_.items();
    for (size_t pass = 0; pass < layouts.size(); ++pass) {
        for (size_t k = 0; k + 1 < layouts.size(); ++k) {
            if (layouts[k].UtRateShape() < layouts[k + 1].UtRateShape()) {
                std::swap(layouts[k], layouts[k + 1]);
            }
        }
    }
    // Parts of the weak layouts weigh more next time, those of the strong ones less.
    const int n = solution_.Count();
    if (n >= 2) {
        auto adjust = [&](int position, bool minus) {
            const TPacket& layout = solution_[position];
            for (int32_t c = 0; c < layout.p_number; ++c) {
                if (minus) {
                    prev_.MinusSquare(layout.numbers, o_.parts, R_, mean_area_);
                } else {
                    prev_.PlusSquare(layout.numbers, o_.parts, R_, mean_area_);
                }
            }
        };
        adjust(n - 1, true);
        for (int position = n - 2; position >= n / 2 + 1; --position) {
            adjust(position, true);
        }
        for (int position = 0; position < n / 2; ++position) {
            adjust(position, false);
        }
    }
    // An incomplete construction only adjusts the weights.
    if (!complete) {
        return;
    }
    // Once a solution without purchase exists, purchasing constructions are dropped.
    if (stock_found_ && purchase_) {
        purchase_ = false;
        return;
    }
    // A best result without purchase is never replaced by one that buys sheets.
    bool replace = false;
    if (o_.best_result.empty()) {
        replace = true;
    } else if (best_purchase_ && !purchase_) {
        replace = true;
    } else if (best_purchase_ == purchase_) {
        replace = o_.CompareResult(o_.best_result, solution_) == -1;
    }
    if (replace) {
        o_.best_result.Copy(solution_);
        best_purchase_ = purchase_;
        last_improvement_ = i;
    }
    // In improvement rounds, more than 3 constructions without improvement end the selection.
    if (o_.improvement_rounds_left_ && i - last_improvement_ > 3 && !o_.best_result.empty()) {
        stop_call_ = true;
    }
    // A single sheet type cut once by a single layout is not searched further.
    if (o_.sheets.Count() == 1 && o_.best_result.Count() == 1 && o_.best_result[0].p_number == 1) {
        stop_call_ = true;
    }
    if (!purchase_) {
        stock_found_ = true;
    }
}

std::string ResultSelection::Run() {
    JobOptions& options = CurrentJobOptions();
    // With this set, the purchase step at the end of a construction is always available.
    options.ORDER_OPTIMIZE = true;
    o_.StartJobClock();
    const double types = std::max(o_.parts.Count(), 1);
    few_pieces_ = o_.parts.GetTotalNumber() / types < 8.0;
    const bool many_per_type = o_.parts.GetTotalNumber() / std::max(o_.parts.Count(), 1) > 8;
    for (TPacket& candidate : o_.all_schemes) {
        candidate.rFastUtil = candidate.UtRateX(false, 1.0);
    }
    // best_result may hold the previous way's result; record whether it buys sheets.
    best_purchase_ = NeedsPurchase(o_.sheets, o_.best_result);
    prev_.Copy(o_.parts);
    mean_area_ = o_.GenPowerValue(prev_, 0);

    const TPanels min_parts_at_entry(o_.MinParts);
    // Example: speed 2 gives 30 constructions.
    const int constructions = 20 + 5 * options.TRACK_OPTIMIZE_SPEED;
    int kind = -1;
    TPanels prev_at_start;
    for (int i = 0; i < constructions && !stop_call_; ++i) {
        R_.Copy(o_.parts);
        S_.Copy(o_.sheets);
        solution_.RemoveAll();
        W_ = &o_.all_schemes;
        fresh_.RemoveAll();
        int researches = 0;
        int picks = 0;
        int picks_at_research = 0;
        int restarts = 0;
        // Every fifth construction starts from power values of the next kind (0 at i 0, 1 at i 5).
        // The others start from prev_ as the last Evaluate left it; if prev_ has not changed since
        // the previous construction began, the construction is skipped as non-improving.
        if (i % 5 == 0) {
            ++kind;
            P_.Copy(o_.parts);
            o_.GenPowerValue(P_, kind);
        } else if (i > 0 && prev_.IsEqual(prev_at_start)) {
            ++last_improvement_;
            continue;
        } else {
            P_.Copy(prev_);
        }
        // Stops after more than 20 constructions without improvement, once past construction 30,
        // or at once when there are more than 1024 candidates.
        if (!o_.best_result.empty() && i - last_improvement_ > 20 && i > 30) {
            break;
        }
        if (o_.all_schemes.Count() > 1024 && !o_.best_result.empty() &&
            i - last_improvement_ > 20) {
            break;
        }
        for (TPacket& candidate : o_.all_schemes) {
            candidate.p_number = 0;
        }
        prev_.Copy(P_);
        prev_at_start.Copy(P_);
        purchase_ = false;
        bool purchased_once = false;
        // Bought sheets may hold layouts that no search has made yet: the first time nothing
        // fits after the purchase, the remainder is searched again on every sheet.
        bool research_after_purchase = false;

        bool complete = false;
        bool evaluate = true;
        bool last_used_up_exactly = false;
        while (true) {
            // After the first restart, every pick uses way 1.
            const int way = restarts == 0 ? way_ : 1;
            const int best = ChooseCandidate(way);
            if (best >= 0) {
                o_.StepAndMaybeRepaint();
                ++picks;
                TPacket& chosen = (*W_)[best];
                bool used_up_exactly = false;
                // Set when this pick takes the last pieces of some type.
                for (int k = 0; k < R_.Count(); ++k) {
                    if (chosen.numbers.Number(k) > 0 &&
                        R_[k].p_number == chosen.numbers.Number(k)) {
                        used_up_exactly = true;
                    }
                }
                last_used_up_exactly = used_up_exactly;
                R_.Minus(chosen.numbers);
                ++chosen.p_number;
                if (chosen.p_id >= 0 && chosen.p_id < S_.Count()) {
                    --S_[chosen.p_id].p_number;
                }
                // All stock used and nothing required: the construction is complete.
                if (S_.GetTotalNumber() <= 0 && !AnyRequired()) {
                    TakeUsedIntoSolution();
                    complete = true;
                    break;
                }
                // Using a part up exactly in a job of many pieces per type ends this candidate
                // set as if nothing were left to pick.
                if (!(used_up_exactly && many_per_type)) {
                    // On picks 1, 6, 11 and so on, before any search, one use of the weakest
                    // layout is undone.
                    if (picks % 5 == 1 && researches == 0) {
                        UndoWeakestUse(best);
                    }
                    continue;
                }
            }
            // Nothing more to pick from this candidate set.
            ++restarts;
            TakeUsedIntoSolution();
            if (!AnyRequired()) {
                complete = true;
                break;
            }
            // Lowers prev_ by what remains before searching again.
            prev_.MinusSquare(R_, o_.parts, R_, mean_area_);
            ++researches;
            // A search runs only when something has been picked since the last one, or right after
            // a purchase; the level passed grows by two per search.
            if (picks > picks_at_research || research_after_purchase) {
                const bool first_after_purchase = research_after_purchase;
                research_after_purchase = false;
                ++researches;
                picks_at_research = picks;
                // An empty solution ends the construction, except for the first search after a
                // purchase.
                if (!Research(last_used_up_exactly, researches) && !first_after_purchase) {
                    break; // ends incomplete
                }
                continue;
            }
            if (!purchased_once && options.ORDER_OPTIMIZE) {
                // Buy sheets: the stock of every sheet (not rack offcuts) is lifted.
                purchased_once = true;
                purchase_ = true;
                research_after_purchase = true;
                // Only sheets owned as owSheet are lifted; S_ alone changes, not o_.sheets.
                for (T2DStock& sheet : S_) {
                    if (sheet.owner == owSheet) {
                        sheet.p_number = kPurchasedStock;
                    }
                }
                restarts = 0;
                W_ = &o_.all_schemes;
                continue;
            }
            // Neither a search nor a purchase is left, so the construction ends unevaluated.
            evaluate = false;
            break;
        }
        for (TPacket& candidate : *W_) {
            candidate.p_number = 0;
        }
        if (evaluate) {
            Evaluate(complete, i);
        }
        // The job clock started at entry can end the selection between constructions.
        if (o_.JobTimeIsUp()) {
            break;
        }
    }
    o_.MinParts.Copy(min_parts_at_entry);
    for (TPacket& candidate : o_.all_schemes) {
        candidate.p_number = 0;
    }

    // Keep only the layouts that are cut, each with its parts in reading order.
    std::vector<TPacket>& layouts = o_.best_result.items();
    // Only layouts with a cut count above 0 stay.
    layouts.erase(std::remove_if(layouts.begin(), layouts.end(),
                                 [](const TPacket& layout) { return layout.p_number <= 0; }),
                  layouts.end());
    for (TPacket& layout : layouts) {
        layout.SortUsedParts();
    }
    // Stock left after the result, negative where sheets are bought.
    o_.m_rest_sheets = RestSheets(o_.sheets, o_.best_result);
    if (o_.best_result.empty()) {
        return Captions().Text("MSG_CANT_GET_RESULT",
                               "Can not get solution, please check the data.");
    }
    o_.TV_result.Copy(o_.best_result[0]);
    return {};
}

} // namespace kerfline
