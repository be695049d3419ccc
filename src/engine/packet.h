#pragma once

#include "core/geometry_types.h"
#include "core/panel.h"
#include "core/panels.h"
#include "core/part_counts.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace kerfline {

// The part types a count vector holds (count above 0) as a fixed-size bit set: type i sets bit
// i mod 256. When the counts of A are all at most those of B, every bit of A is also a bit of B;
// two layouts whose bits are not nested either way cannot be compared, without reading a count.
struct CountBits {
    std::array<uint64_t, 4> words{};
    // Some count is below 0 (never so in a layout the search made).
    bool negative = false;

    void Set(size_t type) { words[(type / 64) % 4] |= uint64_t{1} << (type % 64); }
    // No bit of this set is missing from `other`.
    bool Within(const CountBits& other) const {
        return ((words[0] & ~other.words[0]) | (words[1] & ~other.words[1]) |
                (words[2] & ~other.words[2]) | (words[3] & ~other.words[3])) == 0;
    }
    // Calls `f` with every index below `length` whose bit is set: every part type counted, and
    // those that share a bit with one (more than 256 types). In increasing order up to 256 types.
    template <class F> void ForEachType(size_t length, F f) const {
        for (size_t w = 0; w < words.size(); ++w) {
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                for (size_t k = w * 64 + static_cast<size_t>(std::countr_zero(bits)); k < length;
                     k += 256) {
                    f(k);
                }
            }
        }
    }
};

// A rectangle with panels placed in it: a layout (one stock sheet, cut `p_number` times), a seed
// block, or a scratch copy of either. It keeps the placed panels, a count vector over the job's
// part types and the free rectangles left over. It does not choose positions; the search asks
// `WhichSide` for a corner position and then adds the panel or block.
//
// Copies are deep but flat (three lists of small records). The scratch list and the debugging tag
// are not copied. `Copy(const TPacket&)` copies the packet; the inherited `Copy(const T2DStock&)`
// takes only the panel fields (how a scratch layout takes the data of its sheet).
class TPacket : public T2DStock {
public:
    // The free rectangles as they were before the last update.
    TPanels p_old_available_rects;
    // Cached utilization used for sorting.
    double rFastUtil = 0.0;
    int32_t p_debugInt = 0;
    bool IsFullLayout = true;
    // Entry i counts the pieces of part type i placed here (offcut pieces are not counted).
    PartCounts numbers;
    // Placed panels in placement order, positioned relative to this packet's origin.
    TPanels used_parts;
    // Free rectangles relative to the same origin, each with its split counter.
    TPanels available_rects;

    // Panel defaults, nothing placed, free list reset (a 0 x 0 rectangle until a size is set).
    TPacket();
    // The panel's fields; nothing placed; the free list is the panel's own rectangle.
    explicit TPacket(const T2DStock& p_panel);
    // As the plain packet, with a count vector parallel to `p_numbers`, every count 0.
    explicit TPacket(const TPanels& p_numbers);
    explicit TPacket(const PartCounts& p_numbers);
    // Deep copy (`Copy`).
    TPacket(const TPacket& p_packet);
    // The same three, also tagging the packet for debugging.
    explicit TPacket(int32_t m_debugInt);
    TPacket(const TPanels& p_numbers, int32_t m_debugInt);
    TPacket(const PartCounts& p_numbers, int32_t m_debugInt);
    TPacket(const TPacket& p_packet, int32_t m_debugInt);
    TPacket(TPacket&&) noexcept = default;
    TPacket& operator=(const TPacket& p_packet);
    TPacket& operator=(TPacket&&) noexcept = default;
    ~TPacket() = default;

    using T2DStock::Copy;
    void Copy(const TPacket& p_packet);
    // Counts to 0 (entries stay), nothing placed, free list reset, scratch list emptied.
    void RemoveAll();

    // Adding.
    void AddPanel(const T2DStock& p_panel);
    void AddOffcutPanel(const T2DStock& p_panel);
    void AddPanelNoAvail(const T2DStock& p_panel);
    // Places every panel of the block, moved by the block's offset. The block is not changed.
    void AddPacket(const TPacket& p_packet);
    // Adds every panel of the block moved by `m_offset`, without updating the free list.
    void AddPacketOffset(const TPacket& p_packet, TPoint m_offset);
    // This packet becomes the two blocks stacked along y (`m_is_x`) or side by side along x. The
    // free list covers the first block only.
    void MergePacket(bool m_is_x, const TPacket& p_src_packet1, const TPacket& p_src_packet2);

    // Positioning: the start corner WHICH_CORNER of free rectangle `m_index` (1 top left, 2
    // bottom left, 3 top right, 4 bottom right; always 1 in rolling mode, and for any other
    // value). The index must name a free rectangle (std::out_of_range otherwise).
    void WhichSide(const T2DStock& p_panel, int m_index, T2DStock& p_tmp_panel) const;
    bool WhichSidePacket(TPacket& p_packet, int m_index) const;
    bool CantLoad(const T2DStock& p_panel) const;

    // Figures.
    double UtRate() const;
    double UtRateShape() const;
    // Ranking by utilization per cost; a cost of 0 is first set to 1.
    double UtRateCost(double m_costrate);
    double UtRateX(bool b_cost_optimize, double m_costrate);
    double GetWaste() const;
    double MaxAvailableArea() const;
    double TotalAvailableArea() const;
    int64_t TotalOffset() const;
    // Size and content signature, e.g. "2400 1200 3x2 7x1"; empty when nothing is counted.
    std::string SeekString() const;
    // The only part type present, or -1.
    int32_t pure() const;
    int32_t totalnumber() const;

    // Rearranging.
    void SortUsedParts();
    void ReverseAll();
    void MoveCutEdge(int32_t m_cl);

    // Free-rectangle bookkeeping.
    void availRemoveAll();
    void GenAllAvailableRects();
    void CutAvailableRects(const T2DStock& p_panel);
    void AddAvailableRect(const T2DStock& p_panel);

    // The counts of `numbers`, and the bits of the part types counted. Candidate sets compare
    // every stored layout with each layout offered by those bits first. The bits are made on
    // first use and kept, and copied with the counts: every change of the counts made through
    // this packet forgets them; a change written into `numbers` directly must call ForgetCounts.
    // Not for use by two threads at once.
    const std::vector<int32_t>& CountArray() const { return numbers.Numbers(); }
    const CountBits& CountedTypes() const;
    void ForgetCounts() { types_current_ = false; }

private:
    const T2DStock& AvailableRect(int m_index) const;

    mutable CountBits counted_types_;
    mutable bool types_current_ = false;
};

} // namespace kerfline
