#pragma once

#include "engine/packet.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kerfline {

class TGuillotine;

// An ordered list of layouts owning deep copies: the candidate set of a search (AddScheme keeps
// only layouts no other layout of the same sheet type dominates) or a result (AddToResult merges
// repeated layouts) with its totals.
class TSchemes {
public:
    // Program-wide: off at start; a normal optimization and a re-layout switch it on, nothing
    // switches it off. With it on, a layout with the same counts as a stored one replaces it when
    // it leaves its free space in larger pieces.
    static inline std::atomic<bool> bFreeSpaceTieBreak{false};

    TSchemes() = default;
    TSchemes(const TSchemes& p_schemes) = default;
    TSchemes(TSchemes&&) noexcept = default;
    TSchemes& operator=(const TSchemes& p_schemes) = default;
    TSchemes& operator=(TSchemes&&) noexcept = default;

    void Copy(const TSchemes& p_schemes);
    void AppendSchemes(const TSchemes& p_Schemes);
    void RemoveAll() {
        schemes.clear();
        index_current_ = false;
    }

    // Offers a layout to the candidate set; true when the set holds a copy of it afterwards.
    // `b_1line`: the layout must pass the guillotine check. `m_brescan`: a layout whose counts
    // are contained in a stored one's is still considered. `m_nLevel` has no effect.
    bool AddScheme(const TPacket& p_scheme, bool b_1line, int m_nLevel, bool m_brescan);
    bool AddScheme(const TPacket& p_scheme, bool b_1line, int m_nLevel, bool m_brescan,
                   TGuillotine& p_checker);
    // Adds a layout cut `p_number` times to a result; an equal layout already there is cut more
    // often instead.
    void AddToResult(const TPacket& p_scheme);
    // Best utilization (UtRateShape, cached in rFastUtil) first; equal values keep their order.
    void SortUtilization();

    double GetWaste() const;
    double GetURate() const;
    double GetURateIncludeOffcuts(int32_t m_XMin, int32_t m_YMin) const;
    double GetAllUsableOffcutArea(int32_t m_XMin, int32_t m_YMin) const;
    double GetTotalSheetArea() const;
    double GetTotalCost() const;

    int Count() const { return static_cast<int>(schemes.size()); }
    bool empty() const { return schemes.empty(); }
    // Access that may change a layout (its counts, its sheet type) or the list makes AddScheme
    // read every layout anew; a layout must not be changed through a reference kept from before
    // the last AddScheme.
    TPacket& operator[](int index) {
        index_current_ = false;
        return schemes[static_cast<size_t>(index)];
    }
    const TPacket& operator[](int index) const { return schemes[static_cast<size_t>(index)]; }
    // std::out_of_range for an index outside the list.
    void Delete(int index);
    auto begin() {
        index_current_ = false;
        return schemes.begin();
    }
    auto end() {
        index_current_ = false;
        return schemes.end();
    }
    auto begin() const { return schemes.begin(); }
    auto end() const { return schemes.end(); }
    std::vector<TPacket>& items() {
        index_current_ = false;
        return schemes;
    }
    const std::vector<TPacket>& items() const { return schemes; }

    // Whether layout `index` counts a part type whose bit is not in `types` (TPacket::
    // CountedTypes), read from the set's own list of the bits, which lies in far fewer cache lines
    // than the layouts. False for a count vector that is not `length` long.
    bool CountsTypesOutside(int index, const CountBits& types, int32_t length) {
        MakeIndex();
        const IndexEntry& entry = index_[static_cast<size_t>(index)];
        return entry.length == length && !entry.types.Within(types);
    }

private:
    // What AddScheme reads of every stored layout before it looks at its counts, side by side
    // so that passing over the layouts that cannot compare with an offer stays in a few cache
    // lines: the sheet type, the length of the count vector and the part-type bits.
    struct IndexEntry {
        int32_t sheet = 0;
        int32_t length = 0;
        CountBits types;
    };
    static IndexEntry EntryOf(const TPacket& layout);
    void MakeIndex();

    std::vector<TPacket> schemes;
    // Parallel to `schemes` while `index_current_`.
    std::vector<IndexEntry> index_;
    bool index_current_ = false;
};

} // namespace kerfline
