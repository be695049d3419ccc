// Free-rectangle bookkeeping of a packet. The order of the list and the equal rectangles it may
// hold are part of its behaviour: the search picks rectangles by position, so the steps below are
// kept exactly as they are.

#include "core/job_options.h"
#include "engine/packet.h"
#include "engine/rect_ops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kerfline {

namespace {

using Pieces = std::array<TRect, 4>;

// The largest rectangles of F that avoid I: left, right, top, bottom (they overlap).
Pieces MaximalPieces(const TRect& f, const TRect& i) {
    return {{{f.left, f.top, i.left, f.bottom},
             {i.right, f.top, f.right, f.bottom},
             {f.left, f.top, f.right, i.top},
             {f.left, i.bottom, f.right, f.bottom}}};
}

double LargestArea(const Pieces& pieces) {
    double largest = 0.0;
    for (const TRect& piece : pieces) {
        if (!piece.IsEmpty()) {
            largest = std::max(largest, RectArea(piece));
        }
    }
    return largest;
}

// F minus I as four disjoint pieces along one straight cut. Of the two ways, the one whose largest
// piece is not the larger is taken; on a tie the columns.
Pieces GuillotinePieces(const TRect& f, const TRect& i) {
    const Pieces columns{{{f.left, f.top, i.left, f.bottom},
                          {i.right, f.top, f.right, f.bottom},
                          {i.left, f.top, i.right, i.top},
                          {i.left, i.bottom, i.right, f.bottom}}};
    const Pieces rows{{{f.left, f.top, f.right, i.top},
                       {f.left, i.bottom, f.right, f.bottom},
                       {f.left, i.top, i.left, i.bottom},
                       {i.right, i.top, f.right, i.bottom}}};
    return LargestArea(columns) > LargestArea(rows) ? rows : columns;
}

// The rectangles of a free list as four columns of coordinates, searched for those that share
// area with a new rectangle several at a time. Empty rectangles (and the padding at the end) are
// stored so that they meet nothing.
class RectColumns {
public:
    static constexpr size_t kBlock = 8;
    static constexpr size_t kPadding = 2 * kBlock;

    void Clear() {
        count_ = 0;
        left_.clear();
        top_.clear();
        right_.clear();
        bottom_.clear();
    }

    size_t Count() const { return count_; }

    void Reserve(size_t count) {
        for (std::vector<int32_t>* column : {&left_, &top_, &right_, &bottom_}) {
            column->reserve(count + kPadding);
        }
    }

    void Append(const TRect& rect) {
        // Two whole blocks of padding stay behind the last rectangle, so that a search may read
        // up to two blocks from any position before the count.
        const size_t needed = count_ + 1 + kPadding;
        if (left_.size() < needed) {
            left_.resize(needed, kApart);
            top_.resize(needed, kApart);
            right_.resize(needed, -kApart);
            bottom_.resize(needed, -kApart);
        }
        Set(count_++, rect);
    }

    void Set(size_t index, const TRect& rect) {
        const bool empty = rect.IsEmpty();
        left_[index] = empty ? kApart : rect.left;
        top_[index] = empty ? kApart : rect.top;
        right_[index] = empty ? -kApart : rect.right;
        bottom_[index] = empty ? -kApart : rect.bottom;
    }

    // The rectangle of an entry that is not empty.
    TRect At(size_t index) const {
        return {left_[index], top_[index], right_[index], bottom_[index]};
    }

    struct Columns {
        const int32_t* left;
        const int32_t* top;
        const int32_t* right;
        const int32_t* bottom;
        size_t count;
    };
    using Search = size_t (*)(const Columns&, size_t, const TRect&);

    Columns View() const {
        return {left_.data(), top_.data(), right_.data(), bottom_.data(), count_};
    }

    // Finds the first rectangle at or after `from` that shares area with `c` (not empty), or the
    // count; the widest form this processor runs.
    static Search NextMeeting() {
#if defined(__x86_64__) && defined(__GNUC__)
        static const Search search =
            __builtin_cpu_supports("avx2") ? &NextMeetingAvx2 : &NextMeetingPortable;
        return search;
#else
        return &NextMeetingPortable;
#endif
    }

private:
    static constexpr int32_t kApart = std::numeric_limits<int32_t>::max();

    // Bit k of a block's mask is set when rectangle first + k meets c; bits below `from` are
    // cleared in the first block.
    static size_t FirstInMask(size_t first, unsigned mask, size_t from, size_t count) {
        if (first < from) {
            mask &= ~0u << (from - first);
        }
        if (mask == 0) {
            return count;
        }
        return std::min(first + static_cast<size_t>(std::countr_zero(mask)), count);
    }

    static size_t NextMeetingPortable(const Columns& in, size_t from, const TRect& c) {
        for (size_t first = from - from % kBlock; first < in.count; first += kBlock) {
            unsigned mask = 0;
#if defined(__SSE2__)
            for (size_t half = 0; half < kBlock; half += 4) {
                const size_t i = first + half;
                auto load = [i](const int32_t* column) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + i));
                };
                const __m128i across =
                    _mm_and_si128(_mm_cmplt_epi32(load(in.left), _mm_set1_epi32(c.right)),
                                  _mm_cmpgt_epi32(load(in.right), _mm_set1_epi32(c.left)));
                const __m128i down =
                    _mm_and_si128(_mm_cmplt_epi32(load(in.top), _mm_set1_epi32(c.bottom)),
                                  _mm_cmpgt_epi32(load(in.bottom), _mm_set1_epi32(c.top)));
                mask |= static_cast<unsigned>(
                            _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(across, down))))
                        << half;
            }
#else
            for (size_t k = 0; k < kBlock; ++k) {
                const size_t i = first + k;
                const bool meets = (in.left[i] < c.right) & (in.right[i] > c.left) &
                                   (in.top[i] < c.bottom) & (in.bottom[i] > c.top);
                mask |= static_cast<unsigned>(meets) << k;
            }
#endif
            const size_t found = FirstInMask(first, mask, from, in.count);
            if (found < in.count) {
                return found;
            }
        }
        return in.count;
    }

#if defined(__x86_64__) && defined(__GNUC__)
    // Two blocks a step (the padding covers the second).
    __attribute__((target("avx2"))) static size_t NextMeetingAvx2(const Columns& in, size_t from,
                                                                  const TRect& c) {
        const __m256i right = _mm256_set1_epi32(c.right);
        const __m256i left = _mm256_set1_epi32(c.left);
        const __m256i bottom = _mm256_set1_epi32(c.bottom);
        const __m256i top = _mm256_set1_epi32(c.top);
        auto block = [&](size_t first) __attribute__((target("avx2"))) {
            auto load = [first](const int32_t* column) __attribute__((target("avx2"))) {
                return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + first));
            };
            const __m256i across = _mm256_and_si256(_mm256_cmpgt_epi32(right, load(in.left)),
                                                    _mm256_cmpgt_epi32(load(in.right), left));
            const __m256i down = _mm256_and_si256(_mm256_cmpgt_epi32(bottom, load(in.top)),
                                                  _mm256_cmpgt_epi32(load(in.bottom), top));
            return static_cast<unsigned>(
                _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(across, down))));
        };
        for (size_t first = from - from % kBlock; first < in.count; first += 2 * kBlock) {
            const unsigned mask = block(first) | (block(first + kBlock) << kBlock);
            const size_t found = FirstInMask(first, mask, from, in.count);
            if (found < in.count) {
                return found;
            }
        }
        return in.count;
    }
#endif

    size_t count_ = 0;
    std::vector<int32_t> left_, top_, right_, bottom_;
};

// Inserts rectangles into a free list with the containment rules. Only rectangles that share
// area with the new one can act, so the list is searched through its coordinate columns (kept in
// step with the list), which is where a placement spends its time.
class FreeListInserter {
public:
    FreeListInserter(TPanels& list, RectColumns& rects) : list_(list), rects_(rects) {
        rects_.Clear();
        rects_.Reserve(2 * static_cast<size_t>(list_.Count()) + 8);
        for (const T2DStock& existing : list_) {
            rects_.Append(existing.myrect());
        }
    }

    // `c` is the rectangle of `source`, which is appended when no rectangle of the list holds it.
    void Add(const T2DStock& source, const TRect c, int32_t counter) {
        const RectColumns::Columns columns = rects_.View();
        const RectColumns::Search next = RectColumns::NextMeeting();
        const size_t count = c.IsEmpty() ? 0 : columns.count;
        for (size_t i = next(columns, 0, c); i < count; i = next(columns, i + 1, c)) {
            const TRect e = rects_.At(i);
            const TRect common = Intersection(e, c);
            if (common == c) {
                list_[static_cast<int>(i)].count_available_offcut = counter;
                return;
            }
            if (common == e) {
                // The smaller rectangle grows into the new one, and the new one is still appended.
                T2DStock& existing = list_[static_cast<int>(i)];
                existing.set_myrect(c);
                existing.count_available_offcut = counter;
                rects_.Set(i, c);
            }
        }
        list_.AddPanel(source);
        list_.items().back().count_available_offcut = counter;
        rects_.Append(c);
    }

private:
    TPanels& list_;
    RectColumns& rects_;
};

RectColumns& ScratchRects() {
    thread_local RectColumns rects;
    return rects;
}

} // namespace

void TPacket::availRemoveAll() {
    available_rects.RemoveAll();
    T2DStock whole;
    whole.set_myrect(myrect());
    whole.p_number = 1;
    whole.p_id = 0;
    whole.count_available_offcut = 0;
    available_rects.AddPanel(whole);
}

void TPacket::GenAllAvailableRects() {
    availRemoveAll();
    for (const T2DStock& part : used_parts) {
        CutAvailableRects(part);
    }
}

void TPacket::CutAvailableRects(const T2DStock& p_panel) {
    // Read the panel first: it may be one of the free rectangles that are about to move.
    const TRect occupied = p_panel.myrect();
    const bool guillotine = CurrentJobOptions().IsGuillotine();

    std::swap(p_old_available_rects.items(), available_rects.items());
    available_rects.RemoveAll();
    FreeListInserter inserter(available_rects, ScratchRects());

    for (const T2DStock& free : p_old_available_rects) {
        const TRect f = free.myrect();
        const TRect common = Intersection(f, occupied);
        if (common.IsEmpty()) {
            inserter.Add(free, f, free.count_available_offcut);
            continue;
        }
        // A panel that lay only partly inside this rectangle was placed across a boundary of it.
        const int32_t counter = CornersInside(occupied, f) ? free.count_available_offcut
                                                           : free.count_available_offcut + 1;
        const Pieces pieces =
            (!guillotine || counter == 0) ? MaximalPieces(f, common) : GuillotinePieces(f, common);
        for (const TRect& rect : pieces) {
            if (rect.IsEmpty()) {
                continue;
            }
            T2DStock piece;
            piece.set_myrect(rect);
            inserter.Add(piece, rect, counter);
        }
    }
}

void TPacket::AddAvailableRect(const T2DStock& p_panel) {
    // Copied first: the panel may be one of the list's own rectangles.
    const T2DStock inserted(p_panel);
    FreeListInserter inserter(available_rects, ScratchRects());
    inserter.Add(inserted, inserted.myrect(), inserted.count_available_offcut);
}

} // namespace kerfline
