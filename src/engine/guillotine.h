#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kerfline {

class TPacket;

// State of a grid point.
enum TPointStatus : uint8_t {
    tsInt = 0, // strictly inside a panel
    tsExt = 1, // free area
    tsEdg = 2, // on a panel's edge or corner, not yet cut
    tsCut = 3, // on a cut line
};

// Whether a cut line may pass a point in one direction.
enum TRBStatus : uint8_t {
    tsNever = 0,
    tsPass = 1,
    tsDone = 2,
};

// One grid point packed into a byte, so that large layouts need little memory.
struct TPointunit {
    uint8_t m_point : 2 = tsExt;
    uint8_t m_xEdge : 2 = tsPass; // for cuts running along x (horizontal lines)
    uint8_t m_yEdge : 2 = tsPass; // for cuts running along y (vertical lines)
};
static_assert(sizeof(TPointunit) == 1);

// Decides whether the placed panels of a packet can all be separated by straight cuts running
// from edge to edge of the piece being cut. The grid has one point per distinct x by distinct y
// edge coordinate and is sized per test; the buffers are kept for the next test. Not shared
// between threads: use one per thread (ThreadGuillotine) or pass one in.
class TGuillotine {
public:
    // The largest grid a test builds (one byte a point). Any layout of up to 4095 panels fits;
    // a layout whose grid would be larger is refused (reported as not cuttable).
    static constexpr size_t kMaxGridPoints = size_t{8193} * 8193;
    // Buffers larger than this are released after a test instead of being kept.
    static constexpr size_t kKeptGridPoints = size_t{1} << 22;

    bool bCanGuillotine(const TPacket& pPacket);

    // The sorted distinct coordinates of the last test.
    const std::vector<int32_t>& xArray() const { return m_xArray; }
    const std::vector<int32_t>& yArray() const { return m_yArray; }

    void ReleaseScratch();

private:
    bool Propagate(size_t nx, size_t ny);

    std::vector<int32_t> m_xArray;
    std::vector<int32_t> m_yArray;
    std::vector<TPointunit> m_map; // row-major: row = position in m_yArray
    // Cut points still to look at: grid index << 2, and whether to look along the row through
    // the point and/or down its column (the index of the largest grid fits in 30 bits).
    static constexpr uint32_t kAcross = 1;
    static constexpr uint32_t kDown = 2;
    static_assert(kMaxGridPoints < (size_t{1} << 30));
    std::vector<uint32_t> m_pending;
};

// This thread's checker.
TGuillotine& ThreadGuillotine();

} // namespace kerfline
