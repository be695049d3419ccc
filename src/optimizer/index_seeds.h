#pragma once

#include "core/panel.h"

#include <cstdint>
#include <vector>

namespace kerfline {

// One group of the seed index: the numbers of all seeds that share one length on the indexed
// axis.
class TIndexSeeds {
public:
    int32_t p_x = 0; // the common X size in an X index, else 0
    int32_t p_y = 0; // the common Y size in a Y index, else 0
    // Seed numbers (positions in the seed list). Held as 32-bit numbers: a large job can have
    // more seeds than a 16-bit number holds.
    std::vector<int32_t> seeds;

    void set_x(int32_t value) { p_x = value; }
    void set_y(int32_t value) { p_y = value; }
};

// Seed numbers grouped by their X (or Y) size, groups in strictly decreasing size, so that a
// search can walk from the longest seed that fits a length down to the shortest.
class TIndexSeedsSet {
public:
    bool is_x = true;

    TIndexSeedsSet() { groups_.reserve(1024); }

    // Index of the first group whose key is at most `m_length`, or Count when there is none.
    int FindClosest(int32_t m_length) const;
    void AddSeed(const T2DStock& p_seed, int m_seed_index);
    void RemoveAll() { groups_.clear(); }

    int Count() const { return static_cast<int>(groups_.size()); }
    const TIndexSeeds& operator[](int index) const { return groups_[static_cast<size_t>(index)]; }
    int32_t Key(int index) const;

private:
    int32_t KeyOf(const TIndexSeeds& group) const { return is_x ? group.p_x : group.p_y; }

    std::vector<TIndexSeeds> groups_;
};

} // namespace kerfline
