#include "optimizer/index_seeds.h"

namespace kerfline {

int32_t TIndexSeedsSet::Key(int index) const {
    return KeyOf(groups_[static_cast<size_t>(index)]);
}

int TIndexSeedsSet::FindClosest(int32_t m_length) const {
    const int count = Count();
    if (count == 0) {
        return 0;
    }
    // Halve while more than two groups remain, then scan; the exact index returned decides which
    // group a walk starts from, so both steps are kept as they are.
    int lo = 0;
    int hi = count;
    while (hi - lo > 2) {
        const int mid = (lo + hi) / 2;
        const int32_t key = Key(mid);
        if (key < m_length) {
            hi = mid;
        } else if (key == m_length) {
            return mid;
        } else {
            lo = mid;
        }
    }
    for (int i = lo; i < count; ++i) {
        if (Key(i) <= m_length) {
            return i;
        }
    }
    return count;
}

void TIndexSeedsSet::AddSeed(const T2DStock& p_seed, int m_seed_index) {
    const int32_t key = is_x ? p_seed.p_cx : p_seed.p_cy;
    const int position = FindClosest(key);
    if (position < Count() && Key(position) == key) {
        groups_[static_cast<size_t>(position)].seeds.push_back(m_seed_index);
        return;
    }
    TIndexSeeds group;
    if (is_x) {
        group.set_x(key);
    } else {
        group.set_y(key);
    }
    group.seeds.push_back(m_seed_index);
    groups_.insert(groups_.begin() + position, std::move(group));
}

} // namespace kerfline
