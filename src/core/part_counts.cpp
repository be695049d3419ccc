/*
 * Builds and updates count vectors whose part records are shared between copies while each vector
 * keeps its own counts and running total. Both constructors hand the list's entries to Adopt,
 * which moves each entry's p_number into the counts and zeroes the record's own, so a record never
 * carries a count; Append does the same for one part. Zeroed shares the records, and EditParts
 * gives a vector private records before anything writes to them. The comparisons and the close
 * rate are passed on to the count helpers.
 */
#include "core/part_counts.h"

#include "core/count_access.h"

#include <stdexcept>
#include <utility>

namespace kerfline {

PartCounts::PartCounts(const TPanels& entries) {
    // Copy-constructed, as an entry copied into a count vector always was.
    Adopt(std::vector<T2DStock>(entries.begin(), entries.end()));
}

PartCounts::PartCounts(TPanels&& entries) {
    // After the move the source vector is valid but in an unspecified state; RemoveAll then leaves
    // the caller's list empty.
    Adopt(std::move(entries.items()));
    entries.RemoveAll();
}

void PartCounts::Adopt(std::vector<T2DStock> records) {
    counts_.resize(records.size());
    total_ = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        counts_[i] = records[i].p_number;
        total_ += counts_[i];
        // A record with p_number 5 gives counts_[i] = 5, adds 5 to total_, and keeps 0 in the
        // record itself.
        records[i].p_number = 0;
    }
    parts_ = std::make_shared<std::vector<T2DStock>>(std::move(records));
}

void PartCounts::Append(const T2DStock& part) {
    // EditParts unshares first, so vectors that share the records never see the new part.
    EditParts().push_back(T2DStock(part));
    parts_->back().p_number = 0;
    counts_.push_back(part.p_number);
    total_ += part.p_number;
}

PartCounts PartCounts::Zeroed() const {
    PartCounts zero;
    zero.parts_ = parts_;
    zero.counts_.assign(counts_.size(), 0);
    zero.total_ = 0;
    return zero;
}

void PartCounts::Zero() {
    counts_.assign(counts_.size(), 0);
    total_ = 0;
}

std::vector<T2DStock>& PartCounts::EditParts() {
    if (!parts_) {
        parts_ = std::make_shared<std::vector<T2DStock>>();
    } else if (parts_.use_count() > 1) {
        // After Zeroed, two vectors share one record list (use_count 2), so the first edit copies
        // the list and leaves the other vector's records untouched.
        parts_ = std::make_shared<std::vector<T2DStock>>(*parts_);
    }
    return *parts_;
}

TPanels PartCounts::ToPanels() const {
    TPanels panels;
    panels.items().reserve(counts_.size());
    for (size_t i = 0; i < counts_.size(); ++i) {
        panels.AddPanel((*parts_)[i]);
        panels.items().back().p_number = counts_[i];
    }
    return panels;
}

size_t PartCounts::IndexFor(const T2DStock& p_panel) const {
    // Ids must lie in 0..Count()-1: with three entries, p_id 3 or -1 throws.
    if (p_panel.p_id < 0 || p_panel.p_id >= Count()) {
        throw std::logic_error("part type outside the count vector");
    }
    return static_cast<size_t>(p_panel.p_id);
}

void PartCounts::PlusNumberAt(const T2DStock& p_panel) {
    const size_t i = IndexFor(p_panel);
    // Widening to int64 keeps the sum from overflowing before SaturatedCount clamps it, and
    // SetNumber moves total_ by the same difference.
    SetNumber(static_cast<int>(i), SaturatedCount(int64_t{counts_[i]} + p_panel.p_number));
}

void PartCounts::MinusNumberAt(const T2DStock& p_panel) {
    const size_t i = IndexFor(p_panel);
    SetNumber(static_cast<int>(i), SaturatedCount(int64_t{counts_[i]} - p_panel.p_number));
}

int32_t PartCounts::GetTotalNumber() const {
    // total_ is int64, so the sum of many large counts can pass the int32 range; it is clamped
    // only here.
    return SaturatedCount(total_);
}

bool PartCounts::IsLarge(const PartCounts& other) const {
    return CountsLarger(*this, other);
}

bool PartCounts::IsEqual(const TPanels& other) const {
    return CountsEqual(*this, other);
}

bool PartCounts::IsOverflow(const TPanels& other) const {
    return !CountsIncluded(*this, other);
}

double PartCounts::GetCloseRate(const TPanels& p_panels, const TPanels& p_TotalPanels,
                                const TPanels& p_powerPanels, const TPanels& p_MinPanels,
                                double /*rAverArea*/) const {
    return CountsCloseRate(*this, p_panels, p_TotalPanels, p_powerPanels, p_MinPanels);
}

bool PartCounts::IsEqualX(const PartCounts& other) const {
    return CountsEqualByLabel(*this, other);
}

} // namespace kerfline
