#pragma once

#include "core/clock.h"
#include "core/panels.h"
#include "core/progress.h"
#include "engine/packet.h"
#include "optimizer/index_seeds.h"
#include "optimizer/next_random.h"

#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kerfline {

class TSchemes;

// The part ids a seed holds with their counts (the non-zero entries of its count vector).
using SeedCounts = std::vector<std::pair<int32_t, int32_t>>;
// A seed's size, kept side by side with the others': the search tests thousands of seeds against
// each free rectangle, most of them only for their size. Most seeds hold a single part type,
// which is kept here too (`only_type` -1 otherwise).
struct SeedExtent {
    int32_t cx;
    int32_t cy;
    int32_t only_type;
    int32_t only_count;
};

// The seed library: ready-made blocks of parts (single parts, rows and columns, stacks of blocks
// of about the same width or height, pinwheels) that the scheme search drops into the free
// rectangles of a sheet. It also carries the scheme search itself (FindAllSchemes).
class TSeeds {
public:
    // Longest sheet X and longest sheet Y of the job, taken independently.
    int32_t p_max_x = 0;
    int32_t p_max_y = 0;
    // Entry 0 is the empty seed: never indexed, it starts a layout with nothing forced. A seed is
    // placed as a whole block, so its own free-rectangle list is not kept up to date.
    std::vector<TPacket> seedlist;
    // The job's parts (positions are the part ids) and sheets.
    TPanels parts;
    TPanels sheets;
    TIndexSeedsSet x_index_seeds;
    TIndexSeedsSet y_index_seeds;
    // Candidates waiting while the library grows, first in first out.
    std::deque<TPacket> maybe_seeds;
    // Signatures of every candidate produced in the current generation.
    std::unordered_set<std::string> maybe_xy_num_seek;
    // Set by the result selection while it re-searches: each search call then stops after 20
    // seconds instead of 360.
    bool bShortLimit = false;

    TSeeds();

    // The job's random numbers, progress reporting and clock. Without a call the library uses
    // its own generator, reports nowhere and reads the steady clock.
    void SetJobServices(TNextRandom& random, ProgressSink& progress, const Clock& clock);

    void RemoveAll();
    int AddSeed(const TPacket& p_seed);
    int AddSeed(TPacket&& p_seed);
    // Builds the library from `parts`, `sheets`, `p_max_x` and `p_max_y`.
    void GenAllSeeds();
    // The first step of GenAllSeeds: empties the library down to the empty seed and queues the
    // single-part blocks (rows, columns and rectangles of one part) in `maybe_seeds`.
    void GenBasicBlocks() { GenBasicBlocks(false); }
    // Fills one stock frame from every seed in turn and offers each layout to `p_schemes`.
    // Returns how many schemes the set gained.
    int FindAllSchemes(const TPanels& p_parts, const TPacket& p_frame, TSchemes& p_schemes,
                       bool b_rand, int m_nLevel);

    static constexpr int kPendingForSimpleSeeds = 64;
    static constexpr int kPartTypesForAllCandidates = 32;
    static constexpr int kPartTypesForPinwheels = 128;
    static constexpr int kSeedsForPinwheels = 512;
    static constexpr int kMaxGrownSeeds = 2048;
    static constexpr int kMaxPendingCandidates = 4096;

private:
    void PushBasicBlocks(int part_id);
    void PushProfileRows(const T2DStock& part);
    void PushRectBlocks(const T2DStock& part);
    // With `for_library`, blocks of several rows and columns are not made once GenAllSeeds is
    // known to keep only single parts, rows and columns (they are still counted as pending).
    void GenBasicBlocks(bool for_library);
    bool OnlySimpleSeedsKept() const;
    void PushIfFits(const TPacket& block);
    void PushIfFits(TPacket&& block);
    void TakeSimpleCandidates(bool rows_and_columns_too);
    void GrowSeeds();
    void TryStacking(const TPacket& s, bool by_width, double tolerance);
    void AddPinwheels();
    void ProgressEveryTenthSeed();
    void MaybeRepaint();

    // The count vector of a new block: the parts with every count 0 and without their edge
    // records. A block's counts are read for their numbers, sizes, shapes and labels, never
    // carried into a layout (a layout counts its own placed parts), and a seed library holds
    // thousands of them.
    PartCounts count_template_;
    // Parallel to `seedlist`: each seed's non-zero counts, filled by the search as it needs them.
    std::vector<SeedCounts> seed_counts_;
    std::vector<SeedExtent> seed_extents_;
    bool for_library_ = false;
    TNextRandom own_random_;
    NoProgress no_progress_;
    TNextRandom* random_ = &own_random_;
    ProgressSink* progress_ = &no_progress_;
    const Clock* clock_ = &SystemClock();
    // Repaints are requested at random, but not from the job's numbers: a repaint must never
    // change a result.
    std::minstd_rand repaint_random_;
    int pending_ = 0;
};

// The signature TPacket::SeekString would give a block of the given size holding the pieces of
// both count vectors.
std::string CombinedSeekString(int32_t cx, int32_t cy, const PartCounts& a, const PartCounts& b);

} // namespace kerfline
