#include "engine/schemes.h"

#include "core/count_access.h"
#include "core/job_options.h"
#include "engine/guillotine.h"

#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kerfline {

namespace {

// Of two layouts with equal counts, the one whose free space is in larger, fewer pieces wins:
// largest free rectangle, then fewer free rectangles, then more free area, then the larger sum of
// positions. True when `offered` wins; a full tie keeps the stored one.
bool OfferedWinsTie(const TPacket& offered, const TPacket& stored) {
    const double max_offered = offered.MaxAvailableArea();
    const double max_stored = stored.MaxAvailableArea();
    if (max_offered != max_stored) {
        return max_offered > max_stored;
    }
    const int rects_offered = offered.available_rects.Count();
    const int rects_stored = stored.available_rects.Count();
    if (rects_offered != rects_stored) {
        return rects_offered < rects_stored;
    }
    const double free_offered = offered.TotalAvailableArea();
    const double free_stored = stored.TotalAvailableArea();
    if (free_offered != free_stored) {
        return free_offered > free_stored;
    }
    return offered.TotalOffset() > stored.TotalOffset();
}

// An offcut piece labelled with the current prefix (not a kerf-wide strip).
bool IsPrefixedOffcut(const std::string& label, const std::string& prefix) {
    const size_t underscore = label.find('_');
    const std::string_view head = underscore == std::string::npos
                                      ? std::string_view(label)
                                      : std::string_view(label).substr(0, underscore + 1);
    return head != "ZEROOFFCUT_" && head == prefix;
}

// How the counts of an offered layout stand to those of a stored one, found in one walk that stops
// as soon as neither can contain the other (the candidate sets of a search are long).
enum class CountRelation { Equal, OfferedInside, StoredInside, Neither };

CountRelation Relate(const std::vector<int32_t>& offered, const std::vector<int32_t>& stored) {
    bool offered_inside = true;
    bool stored_inside = true;
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] > stored[i]) {
            offered_inside = false;
        } else if (offered[i] < stored[i]) {
            stored_inside = false;
        }
        if (!offered_inside && !stored_inside) {
            return CountRelation::Neither;
        }
    }
    if (offered_inside && stored_inside) {
        return CountRelation::Equal;
    }
    return offered_inside ? CountRelation::OfferedInside : CountRelation::StoredInside;
}

// Count vectors of different lengths are not of one job; answer as the three comparisons would.
CountRelation RelateUnequalLengths(const PartCounts& offered, const PartCounts& stored) {
    if (CountsEqual(stored, offered)) {
        return CountRelation::Equal;
    }
    if (CountsIncluded(offered, stored)) {
        return CountRelation::OfferedInside;
    }
    return CountsIncluded(stored, offered) ? CountRelation::StoredInside : CountRelation::Neither;
}

} // namespace

TSchemes::IndexEntry TSchemes::EntryOf(const TPacket& layout) {
    return {layout.p_id, layout.numbers.Count(), layout.CountedTypes()};
}

void TSchemes::MakeIndex() {
    if (index_current_ && index_.size() == schemes.size()) {
        return;
    }
    index_.resize(schemes.size());
    for (size_t i = 0; i < schemes.size(); ++i) {
        index_[i] = EntryOf(schemes[i]);
    }
    index_current_ = true;
}

void TSchemes::Copy(const TSchemes& p_schemes) {
    if (this != &p_schemes) {
        schemes = p_schemes.schemes;
        index_current_ = false;
    }
}

void TSchemes::AppendSchemes(const TSchemes& p_Schemes) {
    if (this == &p_Schemes) {
        const TSchemes copy(p_Schemes);
        AppendSchemes(copy);
        return;
    }
    schemes.insert(schemes.end(), p_Schemes.schemes.begin(), p_Schemes.schemes.end());
    index_current_ = false;
}

void TSchemes::Delete(int index) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("layout index out of range");
    }
    schemes.erase(schemes.begin() + index);
    index_current_ = false;
}

bool TSchemes::AddScheme(const TPacket& p_scheme, bool b_1line, int m_nLevel, bool m_brescan) {
    return AddScheme(p_scheme, b_1line, m_nLevel, m_brescan, ThreadGuillotine());
}

bool TSchemes::AddScheme(const TPacket& p_scheme, bool b_1line, int /*m_nLevel*/, bool m_brescan,
                         TGuillotine& p_checker) {
    if (b_1line && !p_checker.bCanGuillotine(p_scheme)) {
        return false;
    }
    const PartCounts& offered = p_scheme.numbers;
    const std::vector<int32_t>& offered_key = p_scheme.CountArray();
    const IndexEntry offered_entry = EntryOf(p_scheme);
    const CountBits& offered_types = offered_entry.types;
    MakeIndex();
    bool replaced = false;
    // Visited from the last to the first.
    for (int i = Count() - 1;; --i) {
        if (schemes.empty()) {
            schemes.emplace_back(p_scheme);
            index_.push_back(offered_entry);
            return true;
        }
        if (i < 0) {
            break;
        }
        const IndexEntry& entry = index_[static_cast<size_t>(i)];
        if (entry.sheet != offered_entry.sheet) {
            continue;
        }
        const bool same_length = entry.length == offered_entry.length;
        // Most stored layouts hold a part type the offered one lacks and the other way round:
        // neither can contain the other, which the type bits tell without the counts.
        if (same_length && !entry.types.Within(offered_types) &&
            !offered_types.Within(entry.types)) {
            continue;
        }
        TPacket& stored = schemes[static_cast<size_t>(i)];
        const CountRelation relation = same_length ? Relate(offered_key, stored.CountArray())
                                                   : RelateUnequalLengths(offered, stored.numbers);
        if (relation == CountRelation::Equal) {
            if (bFreeSpaceTieBreak && OfferedWinsTie(p_scheme, stored)) {
                stored.Copy(p_scheme);
                index_[static_cast<size_t>(i)] = offered_entry;
                return true;
            }
            return replaced;
        }
        if (relation == CountRelation::OfferedInside) {
            if (!m_brescan) {
                return replaced;
            }
            continue;
        }
        if (relation == CountRelation::StoredInside) {
            // The first dominated layout takes the offered one's place; the others go.
            if (!replaced) {
                stored.Copy(p_scheme);
                index_[static_cast<size_t>(i)] = offered_entry;
                replaced = true;
            } else {
                schemes.erase(schemes.begin() + i);
                index_.erase(index_.begin() + i);
            }
        }
    }
    if (!replaced) {
        schemes.emplace_back(p_scheme);
        index_.push_back(offered_entry);
    }
    return true;
}

void TSchemes::AddToResult(const TPacket& p_scheme) {
    if (p_scheme.p_number == 0) {
        return;
    }
    index_current_ = false;
    for (TPacket& stored : schemes) {
        if (stored.p_lab == p_scheme.p_lab && p_scheme.numbers.IsEqualX(stored.numbers)) {
            stored.p_number += p_scheme.p_number;
            return;
        }
    }
    schemes.emplace_back(p_scheme);
    index_current_ = false;
}

void TSchemes::SortUtilization() {
    index_current_ = false;
    for (TPacket& layout : schemes) {
        layout.rFastUtil = layout.UtRateShape();
    }
    // Neighbours swap only when the first is strictly smaller, so equal values (and values that
    // do not compare, such as those of a layout without area) keep their order.
    std::vector<size_t> order(schemes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t pass = 0; pass < order.size(); ++pass) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            if (schemes[order[i]].rFastUtil < schemes[order[i + 1]].rFastUtil) {
                std::swap(order[i], order[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
    std::vector<TPacket> sorted;
    sorted.reserve(schemes.size());
    for (size_t index : order) {
        sorted.push_back(std::move(schemes[index]));
    }
    schemes = std::move(sorted);
    index_current_ = false;
}

double TSchemes::GetWaste() const {
    double sum = 0.0;
    for (const TPacket& layout : schemes) {
        sum += layout.p_number * layout.GetWaste();
    }
    return sum;
}

namespace {

// Material used and sheet area, each counted as often as the layout is cut.
std::pair<double, double> UsedAndSheetArea(const std::vector<TPacket>& layouts) {
    double used = 0.0;
    double total = 0.0;
    for (const TPacket& layout : layouts) {
        const double sheet = layout.area();
        used += (sheet - layout.GetWaste()) * layout.p_number;
        total += sheet * layout.p_number;
    }
    return {used, total};
}

} // namespace

double TSchemes::GetURate() const {
    const auto [used, total] = UsedAndSheetArea(schemes);
    return used * 100.0 / (total + 0.000001);
}

double TSchemes::GetURateIncludeOffcuts(int32_t m_XMin, int32_t m_YMin) const {
    const auto [used, total] = UsedAndSheetArea(schemes);
    return (used + GetAllUsableOffcutArea(m_XMin, m_YMin)) * 100.0 / (total + 0.000001);
}

double TSchemes::GetAllUsableOffcutArea(int32_t m_XMin, int32_t m_YMin) const {
    const JobOptions& options = CurrentJobOptions();
    double sum = 0.0;
    for (const TPacket& layout : schemes) {
        for (const T2DStock& piece : layout.used_parts) {
            if (!IsPrefixedOffcut(piece.p_lab, options.OFFCUTS_PREFIX)) {
                continue;
            }
            const bool as_is = piece.p_cx >= m_XMin && piece.p_cy >= m_YMin;
            const bool turned =
                options.OFFCUT_LEN_ROTATABLE && piece.p_cx >= m_YMin && piece.p_cy >= m_XMin;
            if (as_is || turned) {
                sum += piece.area() * layout.p_number;
            }
        }
    }
    return sum;
}

double TSchemes::GetTotalSheetArea() const {
    double sum = 0.0;
    for (const TPacket& layout : schemes) {
        sum += layout.real_area() * layout.p_number;
    }
    return sum;
}

double TSchemes::GetTotalCost() const {
    double sum = 0.0;
    for (const TPacket& layout : schemes) {
        sum += static_cast<double>(layout.p_cost) * layout.p_number;
    }
    return sum;
}

} // namespace kerfline
