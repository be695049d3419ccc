#pragma once

#include "core/panel.h"

#include <cstdint>
#include <vector>

namespace kerfline {

class PartCounts;

// Sums of counts stop at the ends of the int32 range.
int32_t SaturatedCount(int64_t value);

// An ordered list owning copies of panels. It is also the count vector over a job's part types:
// entry i has p_id = i and its count in p_number. The operations that take a second list work
// position by position over the length of this list; the other list must be at least as long.
class TPanels {
public:
    TPanels() = default;
    TPanels(const TPanels& p_panels) = default;
    TPanels(TPanels&&) noexcept = default;
    TPanels& operator=(const TPanels& p_panels);
    TPanels& operator=(TPanels&&) noexcept = default;

    // List handling. Adding stores a copy made with the panel's copy constructor.
    void AddPanel(const T2DStock& p_panel) { items_.emplace_back(p_panel); }
    void AppendPanels(const TPanels& p_Panels);
    void Copy(const TPanels& p_panels);
    void RemoveAll() { items_.clear(); }
    void Delete(int index);
    void Insert(int index, const T2DStock& p_panel);

    int Count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    T2DStock& operator[](int index) { return items_[static_cast<size_t>(index)]; }
    const T2DStock& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T2DStock>& items() { return items_; }
    const std::vector<T2DStock>& items() const { return items_; }

    // Count-vector arithmetic.
    void PlusNumberAt(const T2DStock& p_panel);
    void MinusNumberAt(const T2DStock& p_panel);
    // Adds or takes every count of the layout counts at the entries of their part types.
    void Plus(const PartCounts& p_counts);
    void Minus(const PartCounts& p_counts);
    int32_t GetTotalNumber() const;
    double GetTotalArea() const;
    void MinusSquare(const TPanels& p_panels, const TPanels& p_totalpanels,
                     const TPanels& p_leftpanels, double m_averageArea);
    void MinusSquare(const PartCounts& p_counts, const TPanels& p_totalpanels,
                     const TPanels& p_leftpanels, double m_averageArea);
    void PlusSquare(const PartCounts& p_counts, const TPanels& p_totalpanels,
                    const TPanels& p_leftpanels, double m_averageArea);

    // Comparisons of counts, position by position.
    bool IsZero() const;
    bool IsEqual(const TPanels& p_panels) const;
    bool IsInSheets(int32_t nCx, int32_t nCy) const;

private:
    T2DStock& EntryFor(const T2DStock& p_panel);
    void PlusCounts(const PartCounts& counts, int sign);
    template <class Counts> void ScaleDown(const Counts& counts, const TPanels& totals);

    std::vector<T2DStock> items_;
};

} // namespace kerfline
