/*
 * Implements TPanels, a list of T2DStock entries whose p_number fields serve as counts. Another
 * panel finds its entry by using its p_id as an index. Count updates from panels or PartCounts are
 * summed in int64 and clamped back into int32 by SaturatedCount. The square updates rescale every
 * count not above kUnlimitedCount by a factor taken from a demand list. Appending, copying and
 * inserting build each entry with the copy constructor, so no rack slot text is carried in.
 */
#include "core/panels.h"

#include "core/count_access.h"
#include "core/number_text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kerfline {

namespace {

// Counts above this are "unlimited" and never scaled by the weight updates.
constexpr int32_t kUnlimitedCount = 9'999'999;

// Clamps in double before the cast, because casting an out-of-range double to int32 is undefined;
// 3e9 becomes 2147483647.
int32_t SaturatedCount(double value) {
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lowest, highest));
}

} // namespace

// For example, 2147483000 + 1000 stays at 2147483647 instead of wrapping.
int32_t SaturatedCount(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void TPanels::AppendPanels(const TPanels& p_Panels) {
    // Appending a list to itself copies it first, because growing items_ while iterating over it
    // would invalidate the loop's iterators.
    if (&p_Panels == this) {
        const TPanels copy(p_Panels);
        AppendPanels(copy);
        return;
    }
    items_.reserve(items_.size() + p_Panels.items_.size());
    for (const T2DStock& panel : p_Panels.items_) {
        items_.emplace_back(panel);
    }
}

void TPanels::Copy(const TPanels& p_panels) {
    if (&p_panels == this) {
        return;
    }
    // Every entry is made anew with the copy constructor, as adding does, so no rack slot text of
    // a previous entry survives.
    items_.clear();
    items_.insert(items_.end(), p_panels.items_.begin(), p_panels.items_.end());
}

TPanels& TPanels::operator=(const TPanels& p_panels) {
    Copy(p_panels);
    return *this;
}

void TPanels::Delete(int index) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("panel index out of range");
    }
    items_.erase(items_.begin() + index);
}

// Unlike Delete, Count() itself is allowed here and appends at the end.
void TPanels::Insert(int index, const T2DStock& p_panel) {
    if (index < 0 || index > Count()) {
        throw std::out_of_range("panel index out of range");
    }
    items_.insert(items_.begin() + index, T2DStock(p_panel));
}

// Any p_id outside 0..Count()-1 throws logic_error.
T2DStock& TPanels::EntryFor(const T2DStock& p_panel) {
    if (p_panel.p_id < 0 || p_panel.p_id >= Count()) {
        throw std::logic_error("part type outside the count vector");
    }
    return items_[static_cast<size_t>(p_panel.p_id)];
}

void TPanels::PlusNumberAt(const T2DStock& p_panel) {
    int32_t& count = EntryFor(p_panel).p_number;
    count = SaturatedCount(int64_t{count} + p_panel.p_number);
}

void TPanels::MinusNumberAt(const T2DStock& p_panel) {
    int32_t& count = EntryFor(p_panel).p_number;
    count = SaturatedCount(int64_t{count} - p_panel.p_number);
}

// Walks this list's length. Entry i of counts picks its target through the p_id of Part(i), not by
// position, and adds sign times Number(i).
void TPanels::PlusCounts(const PartCounts& counts, int sign) {
    RequireAtLeastAsLong(*this, counts);
    for (int i = 0; i < Count(); ++i) {
        int32_t& count = EntryFor(counts.Part(i)).p_number;
        count = SaturatedCount(int64_t{count} + int64_t{sign} * counts.Number(i));
    }
}

void TPanels::Plus(const PartCounts& p_counts) {
    PlusCounts(p_counts, 1);
}

void TPanels::Minus(const PartCounts& p_counts) {
    PlusCounts(p_counts, -1);
}

// Summed in int64 so that many large counts cannot wrap, then clamped.
int32_t TPanels::GetTotalNumber() const {
    int64_t sum = 0;
    for (const T2DStock& panel : items_) {
        sum += panel.p_number;
    }
    return SaturatedCount(static_cast<double>(sum));
}

// Uses the stored size, kerf included, weighted by each entry's count.
double TPanels::GetTotalArea() const {
    double sum = 0.0;
    for (const T2DStock& panel : items_) {
        sum += panel.p_number * panel.area();
    }
    return sum;
}

// Each limited count grows by factor = CountAt(counts, i) / average + 1. For example, 30 pieces
// over 3 types give an average of 10; a demand of 5 gives 1.5, so a count of 4 becomes 6.
template <class Counts> void TPanels::ScaleDown(const Counts& counts, const TPanels& totals) {
    RequireAtLeastAsLong(*this, counts);
    // An empty or near-empty demand would divide by zero; an average below one piece weighs like
    // one piece.
    const int32_t types = std::max(totals.Count(), 1);
    const int32_t average = std::max(totals.GetTotalNumber() / types, 1);
    for (size_t i = 0; i < items_.size(); ++i) {
        int32_t& count = items_[i].p_number;
        if (count <= kUnlimitedCount) {
            const double factor = static_cast<double>(CountAt(counts, i)) / average + 1.0;
            count = SaturatedCount(RoundHalfEven(factor * count));
        }
    }
}

// The last two arguments are not read; both overloads scale through ScaleDown.
void TPanels::MinusSquare(const TPanels& p_panels, const TPanels& p_totalpanels,
                          const TPanels& /*p_leftpanels*/, double /*m_averageArea*/) {
    ScaleDown(p_panels, p_totalpanels);
}

void TPanels::MinusSquare(const PartCounts& p_counts, const TPanels& p_totalpanels,
                          const TPanels& /*p_leftpanels*/, double /*m_averageArea*/) {
    ScaleDown(p_counts, p_totalpanels);
}

// Each limited count is scaled by factor = 1 - Number(i) / total. For example, 10 out of 50 gives
// 0.8, so a count of 7 becomes 5.6 and is rounded to 6.
void TPanels::PlusSquare(const PartCounts& counts, const TPanels& totals,
                         const TPanels& /*p_leftpanels*/, double /*m_averageArea*/) {
    RequireAtLeastAsLong(*this, counts);
    const int32_t total = std::max(totals.GetTotalNumber(), 1);
    for (size_t i = 0; i < items_.size(); ++i) {
        int32_t& count = items_[i].p_number;
        if (count <= kUnlimitedCount) {
            const double factor =
                1.0 - static_cast<double>(counts.Number(static_cast<int>(i))) / total;
            count = SaturatedCount(RoundHalfEven(factor * count));
        }
    }
}

// Zero and negative counts both count as nothing, and an empty list is zero.
bool TPanels::IsZero() const {
    return std::none_of(items_.begin(), items_.end(),
                        [](const T2DStock& panel) { return panel.p_number > 0; });
}

bool TPanels::IsEqual(const TPanels& p_panels) const {
    return CountsEqual(*this, p_panels);
}

// Compares the stored sizes as given, without trying the panel turned.
bool TPanels::IsInSheets(int32_t nCx, int32_t nCy) const {
    return std::any_of(items_.begin(), items_.end(), [&](const T2DStock& panel) {
        return panel.p_cx >= nCx && panel.p_cy >= nCy;
    });
}

} // namespace kerfline
