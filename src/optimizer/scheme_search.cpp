#include "core/job_options.h"
#include "core/number_text.h"
#include "engine/schemes.h"
#include "optimizer/seeds.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kerfline {

namespace {

// A seed is refused for a free rectangle when placing it would leave a strip narrower than the
// breaking size next to a part already in the layout.
bool LeavesSliver(const TPacket& layout, const T2DStock& free, int32_t departable) {
    const TRect area = free.myrect();
    const TRect grown{area.left - departable, area.top - departable, area.right + departable,
                      area.bottom + departable};
    for (const T2DStock& placed : layout.used_parts) {
        const TRect other = placed.myrect();
        const int32_t width = std::min(grown.right, other.right) - std::max(grown.left, other.left);
        const int32_t height =
            std::min(grown.bottom, other.bottom) - std::max(grown.top, other.top);
        if (width > 0 && height > 0 && (width < departable || height < departable)) {
            return true;
        }
    }
    return false;
}

// Part counts as a plain array, for the many "does this seed still fit the quantities" questions
// of a search; a seed names only the few part types it holds.
class Quantities {
public:
    explicit Quantities(const TPanels& counts) { Assign(counts); }

    void Assign(const TPanels& counts) {
        values_.resize(static_cast<size_t>(counts.Count()));
        negatives_ = 0;
        for (int i = 0; i < counts.Count(); ++i) {
            values_[static_cast<size_t>(i)] = counts[i].p_number;
            negatives_ += counts[i].p_number < 0 ? 1 : 0;
        }
    }
    void Set(int id, int32_t value) {
        int32_t& slot = values_[static_cast<size_t>(id)];
        negatives_ += (value < 0 ? 1 : 0) - (slot < 0 ? 1 : 0);
        slot = value;
    }
    // As PartCounts::IsOverflow of the seed's counts against these quantities.
    bool Overflows(const SeedCounts& seed, const PartCounts& dense) const {
        if (negatives_ > 0) {
            // A quantity below zero is exceeded even by a seed without that part.
            if (values_.size() < static_cast<size_t>(dense.Count())) {
                throw std::logic_error("count vectors of different length");
            }
            for (int i = 0; i < dense.Count(); ++i) {
                if (dense.Number(i) > values_[static_cast<size_t>(i)]) {
                    return true;
                }
            }
            return false;
        }
        for (const auto& [id, count] : seed) {
            if (count > values_[static_cast<size_t>(id)]) {
                return true;
            }
        }
        return false;
    }
    // The same for a seed whose single part type its extent holds, without reading its counts.
    bool Overflows(const SeedExtent& extent, const SeedCounts& seed,
                   const PartCounts& dense) const {
        if (negatives_ == 0 && extent.only_type >= 0) {
            return extent.only_count > values_[static_cast<size_t>(extent.only_type)];
        }
        return Overflows(seed, dense);
    }
    void Subtract(const SeedCounts& seed) {
        for (const auto& [id, count] : seed) {
            Set(id, values_[static_cast<size_t>(id)] - count);
        }
    }

private:
    std::vector<int32_t> values_;
    int negatives_ = 0;
};

// Puts a seed into the start corner of a free rectangle of the layout: the same placements as
// positioning a copy of the block (WhichSidePacket) and adding it (AddPacket), without copying
// the block's count vector, which is as long as the job's part list.
void PlaceSeed(TPacket& layout, const TPacket& seed, int rect) {
    T2DStock block;
    block.set_myrect(seed.myrect());
    T2DStock corner;
    layout.WhichSide(block, rect, corner);
    for (const T2DStock& part : seed.used_parts) {
        T2DStock moved(part);
        moved.p_offset.x += corner.p_offset.x;
        moved.p_offset.y += corner.p_offset.y;
        layout.AddPanel(moved);
    }
}

// Equal, or at least the breaking size apart.
bool Breakable(int32_t a, int32_t b, int32_t departable) {
    return a == b || std::abs(a - b) >= departable;
}

} // namespace

int TSeeds::FindAllSchemes(const TPanels& p_parts, const TPacket& p_frame, TSchemes& p_schemes,
                           bool b_rand, int m_nLevel) {
    const JobOptions& options = CurrentJobOptions();
    const int32_t departable = options.DEPARTABLE_SIZE;
    const bool rolling = options.IsRolling();
    const auto started = clock_->Now();
    const int32_t g = 2 + random_->NextRandom(2); // drawn even without thinning
    const int start_count = p_schemes.Count();
    progress_->Step();

    // The non-zero counts of every seed, made once per seed.
    while (seed_counts_.size() < seedlist.size()) {
        SeedCounts counts;
        const PartCounts& numbers = seedlist[seed_counts_.size()].numbers;
        for (int i = 0; i < numbers.Count(); ++i) {
            if (numbers.Number(i) != 0) {
                counts.emplace_back(i, numbers.Number(i));
            }
        }
        const TPacket& seed = seedlist[seed_extents_.size()];
        const bool single = counts.size() == 1;
        seed_extents_.push_back(
            {seed.p_cx, seed.p_cy, single ? counts[0].first : -1, single ? counts[0].second : 0});
        seed_counts_.push_back(std::move(counts));
    }
    const Quantities quantities(p_parts);
    Quantities available(p_parts);
    TPacket layout(p_parts);
    int result = 0;

    // Both checks of a rectangle draw a number below g; with thinning off nothing is drawn.
    auto draw_nonzero = [&] { return !b_rand || random_->NextRandom(g) != 0; };

    for (int s = static_cast<int>(seedlist.size()) - 1; s >= 0; --s) {
        const TPacket& seed = seedlist[static_cast<size_t>(s)];
        if (seed.p_cx > p_frame.p_cx || seed.p_cy > p_frame.p_cy) {
            continue;
        }
        if (departable > 0 && (!Breakable(seed.p_cx, p_frame.p_cx, departable) ||
                               !Breakable(seed.p_cy, p_frame.p_cy, departable))) {
            continue;
        }
        const SeedCounts& counts = seed_counts_[static_cast<size_t>(s)];
        if (quantities.Overflows(counts, seed.numbers)) {
            continue;
        }
        available.Assign(p_parts);
        layout.T2DStock::Copy(p_frame);
        layout.RemoveAll();
        PlaceSeed(layout, seed, 0);
        available.Subtract(counts);

        int relaxations = 0;
        while (true) {
            double best_score = 0.0;
            int best_rect = -1;
            int best_seed = -1;
            const int rect_count = layout.available_rects.Count();
            for (int j = 0; j < rect_count; ++j) {
                if (b_rand && random_->NextRandom(g) == 0) {
                    continue;
                }
                const T2DStock& free = layout.available_rects[j];
                int sliver = -1; // unknown until a seed of the right size asks
                // A seed that fits the rectangle, scored by how much of the rectangle's width
                // (`along` = cx, `across` = free.p_cx) or height it takes.
                auto test = [&](int number, SeedExtent t, int32_t along, int32_t across) {
                    if (departable > 0) {
                        if (!Breakable(t.cx, free.p_cx, departable) ||
                            !Breakable(t.cy, free.p_cy, departable)) {
                            return;
                        }
                        if (sliver < 0) {
                            sliver = LeavesSliver(layout, free, departable) ? 1 : 0;
                        }
                        if (sliver == 1) {
                            return;
                        }
                    }
                    if (available.Overflows(t, seed_counts_[static_cast<size_t>(number)],
                                            seedlist[static_cast<size_t>(number)].numbers)) {
                        return;
                    }
                    if (!draw_nonzero()) {
                        return;
                    }
                    const double score = double(along) / across * 100;
                    if (score - best_score <= 1.0) {
                        return;
                    }
                    if (b_rand && random_->NextRandom(g) != 0) {
                        return;
                    }
                    best_score = score;
                    best_rect = j;
                    best_seed = number;
                };
                // Without random draws a seed only wins by a score more than 1 above the best so
                // far, and the groups come in decreasing size: once a group's size cannot win,
                // no later group's can.
                auto cannot_win = [&](int32_t key, int32_t across) {
                    return !b_rand && across > 0 && double(key) / across * 100 - best_score <= 1.0;
                };
                if (!rolling) {
                    for (int group = x_index_seeds.FindClosest(free.p_cx);
                         group < x_index_seeds.Count(); ++group) {
                        if (cannot_win(x_index_seeds.Key(group), free.p_cx)) {
                            break;
                        }
                        for (const int32_t number : x_index_seeds[group].seeds) {
                            const SeedExtent t = seed_extents_[size_t(number)];
                            if (t.cx <= free.p_cx && t.cy <= free.p_cy) {
                                test(number, t, t.cx, free.p_cx);
                            }
                        }
                    }
                }
                for (int group = y_index_seeds.FindClosest(free.p_cy);
                     group < y_index_seeds.Count(); ++group) {
                    if (cannot_win(y_index_seeds.Key(group), free.p_cy)) {
                        break;
                    }
                    for (const int32_t number : y_index_seeds[group].seeds) {
                        const SeedExtent t = seed_extents_[size_t(number)];
                        if (t.cx <= free.p_cx && t.cy <= free.p_cy) {
                            test(number, t, t.cy, free.p_cy);
                        }
                    }
                }
            }
            if (best_seed >= 0) {
                PlaceSeed(layout, seedlist[static_cast<size_t>(best_seed)], best_rect);
                available.Subtract(seed_counts_[static_cast<size_t>(best_seed)]);
                relaxations = 0;
                continue;
            }
            // Nothing fits what is available: top the layout up with the first part the job
            // still has pieces of and that still fits somewhere, a few times in a row at most.
            int relaxed = -1;
            for (int k = 0; k < parts.Count(); ++k) {
                const int32_t remaining = parts[k].p_number - layout.numbers.Number(k);
                if (remaining > 0 && !layout.CantLoad(parts[k])) {
                    available.Set(k, remaining);
                    relaxed = k;
                    break;
                }
            }
            ++relaxations;
            if (relaxed >= 0 && relaxations < 4) {
                continue;
            }
            relaxations = 0;
            break;
        }

        layout.p_number = 0;
        if (layout.totalnumber() > 0) {
            p_schemes.AddScheme(layout, options.IsGuillotine(), m_nLevel, false);
            const double share =
                512.0 * (options.TRACK_OPTIMIZE_SPEED + 1) / std::max(p_parts.Count(), 1);
            const int cap = static_cast<int>(RoundHalfEven(share)) + 1;
            if (p_schemes.Count() - start_count > cap) {
                return result;
            }
        }
        result = p_schemes.Count() - start_count;
        progress_->Step();
        MaybeRepaint();

        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(clock_->Now() - started).count();
        if ((bShortLimit && seconds > 20) || (!bShortLimit && seconds > 360)) {
            return result;
        }
    }
    return result;
}

} // namespace kerfline
