#pragma once

#include "core/panel.h"
#include "core/panels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kerfline {

// A count vector over a job's part types: entry i holds a part record and how many pieces of it
// are counted. Layouts, seed blocks and candidate layouts each keep one, thousands of them over the
// same part list, so the part records are shared by every copy and only the counts are each
// vector's own. A record's own `p_number` is not its count (it is 0); `Number` is.
//
// Records enter as copies made with the panel's copy constructor (no rack slot text), as a count
// vector copied entry by entry always had them. Changing a record (`EditParts`) first gives this
// vector records of its own.
class PartCounts {
public:
    PartCounts() = default;
    // The list's entries as records, their `p_number` as the counts.
    explicit PartCounts(const TPanels& entries);
    explicit PartCounts(TPanels&& entries);

    int Count() const { return static_cast<int>(counts_.size()); }
    bool empty() const { return counts_.empty(); }
    int32_t Number(int index) const { return counts_[static_cast<size_t>(index)]; }
    void SetNumber(int index, int32_t number) {
        int32_t& count = counts_[static_cast<size_t>(index)];
        total_ += int64_t{number} - count;
        count = number;
    }
    const T2DStock& Part(int index) const { return (*parts_)[static_cast<size_t>(index)]; }
    const std::vector<int32_t>& Numbers() const { return counts_; }
    // Adds an entry: a copy of the part (copy constructor), its `p_number` as the count.
    void Append(const T2DStock& part);
    // The same records, every count 0 (shares the records).
    PartCounts Zeroed() const;
    void Zero();
    // Records of this vector's own, to be changed; the counts stay.
    std::vector<T2DStock>& EditParts();
    // Entry by entry as a panel list, each entry's count in its `p_number`.
    TPanels ToPanels() const;

    // Adds or takes the panel's `p_number` at the entry of its part type (`p_id`); a part type
    // outside the vector is a programming error (std::logic_error). Sums stop at the int32 range.
    void PlusNumberAt(const T2DStock& p_panel);
    void MinusNumberAt(const T2DStock& p_panel);
    int32_t GetTotalNumber() const;
    // The first count that differs is larger here (the other must be at least as long).
    bool IsLarge(const PartCounts& other) const;
    // Comparisons with a count vector kept as panel records, position by position (it must be at
    // least as long).
    bool IsEqual(const TPanels& other) const;
    bool IsOverflow(const TPanels& other) const;
    // How well these counts suit the remaining demand; -1 when they need more than is available.
    double GetCloseRate(const TPanels& p_panels, const TPanels& p_TotalPanels,
                        const TPanels& p_powerPanels, const TPanels& p_MinPanels,
                        double rAverArea) const;
    // Every entry has a partner of the same label and material type in `other` with the same count.
    bool IsEqualX(const PartCounts& other) const;

private:
    void Adopt(std::vector<T2DStock> records);
    size_t IndexFor(const T2DStock& p_panel) const;

    // Never changed while shared (EditParts copies first).
    std::shared_ptr<std::vector<T2DStock>> parts_;
    std::vector<int32_t> counts_;
    // The sum of `counts_`, kept as they change: a seed library asks it of every block.
    int64_t total_ = 0;
};

} // namespace kerfline
