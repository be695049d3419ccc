#pragma once

#include "core/panels.h"
#include "core/part_counts.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kerfline {

// Entry-by-entry reading of a count vector, whether it is kept as panel records (each count in
// its record) or as shared records with counts of their own, so the count arithmetic is written
// once for both.
inline size_t CountLength(const TPanels& counts) {
    return static_cast<size_t>(counts.Count());
}
inline size_t CountLength(const PartCounts& counts) {
    return static_cast<size_t>(counts.Count());
}
inline int32_t CountAt(const TPanels& counts, size_t i) {
    return counts[static_cast<int>(i)].p_number;
}
inline int32_t CountAt(const PartCounts& counts, size_t i) {
    return counts.Number(static_cast<int>(i));
}
inline const T2DStock& PartAt(const PartCounts& counts, size_t i) {
    return counts.Part(static_cast<int>(i));
}

// A shorter second vector would be read past its end; that is a programming error.
template <class Mine, class Other> void RequireAtLeastAsLong(const Mine& mine, const Other& other) {
    if (CountLength(other) < CountLength(mine)) {
        throw std::logic_error("count vectors of different length");
    }
}

template <class Mine, class Other> bool CountsEqual(const Mine& mine, const Other& other) {
    RequireAtLeastAsLong(mine, other);
    for (size_t i = 0; i < CountLength(mine); ++i) {
        if (CountAt(mine, i) != CountAt(other, i)) {
            return false;
        }
    }
    return true;
}

// No count of `mine` exceeds the same entry of `other`.
template <class Mine, class Other> bool CountsIncluded(const Mine& mine, const Other& other) {
    RequireAtLeastAsLong(mine, other);
    for (size_t i = 0; i < CountLength(mine); ++i) {
        if (CountAt(mine, i) > CountAt(other, i)) {
            return false;
        }
    }
    return true;
}

// The first count that differs is larger in `mine`.
template <class Mine, class Other> bool CountsLarger(const Mine& mine, const Other& other) {
    RequireAtLeastAsLong(mine, other);
    for (size_t i = 0; i < CountLength(mine); ++i) {
        if (CountAt(mine, i) != CountAt(other, i)) {
            return CountAt(mine, i) > CountAt(other, i);
        }
    }
    return false;
}

// Every entry of `mine` has a partner of the same label and material type in `other` with the
// same count (the first such partner decides).
template <class Mine, class Other> bool CountsEqualByLabel(const Mine& mine, const Other& other) {
    for (size_t i = 0; i < CountLength(mine); ++i) {
        const T2DStock& panel = PartAt(mine, i);
        size_t k = 0;
        while (k < CountLength(other) && (PartAt(other, k).p_lab != panel.p_lab ||
                                          PartAt(other, k).MatType != panel.MatType)) {
            ++k;
        }
        if (k == CountLength(other) || CountAt(other, k) != CountAt(mine, i)) {
            return false;
        }
    }
    return true;
}

// How well the counts of `mine` suit the remaining demand; -1 when they need more than is
// available.
template <class Mine>
double CountsCloseRate(const Mine& mine, const TPanels& available_counts, const TPanels& totals,
                       const TPanels& powers, const TPanels& minimums) {
    RequireAtLeastAsLong(mine, available_counts);
    RequireAtLeastAsLong(mine, totals);
    RequireAtLeastAsLong(mine, powers);
    RequireAtLeastAsLong(mine, minimums);
    const size_t length = CountLength(mine);
    double sum = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double s = CountAt(mine, i);
        const double available = CountAt(available_counts, i);
        const double total = CountAt(totals, i);
        const double minimum = CountAt(minimums, i);
        if (s > available) {
            return -1.0;
        }
        double g = s * CountAt(powers, i) * available / ((total + 1.0) + (minimum + 1.0));
        if (total - available >= minimum) {
            g /= 1.02;
        }
        sum += g;
    }
    return sum / (static_cast<double>(length) + 1.0);
}

} // namespace kerfline
