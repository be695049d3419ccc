// Free-rectangle bookkeeping of a packet. The order of the list and the equal rectangles it may
// hold are part of its behaviour: the search picks rectangles by position, so the steps below are
// kept exactly as they are.

#include "core/job_options.h"
#include "engine/free_list.h"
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
        // up to two blocks from any position before the count. The columns grow by half again.
        const size_t needed = count_ + 1 + kPadding;
        if (left_.size() < needed) {
            const size_t size = std::max(needed, left_.size() + left_.size() / 2);
            left_.resize(size, kApart);
            top_.resize(size, kApart);
            right_.resize(size, -kApart);
            bottom_.resize(size, -kApart);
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

// The rectangles of the last free list made on this thread, and for each the position of the
// nearest earlier one equal to it (-1 for none).
struct MadeList {
    std::vector<TRect> rects;
    std::vector<int32_t> previous_equal;
};

// Inserts rectangles into a free list with the containment rules: a new rectangle that a
// rectangle of the list holds is not inserted (the first holder in list order takes its split
// counter); every rectangle before it that lies inside the new one grows into it, and the new one
// is then still appended. Only rectangles that share area with the new one can act, so the list is
// searched through its coordinate columns.
//
// A free list made by these rules from an empty list never holds a rectangle strictly inside
// another: an insertion either changes no rectangle, or makes everything inside the new one equal
// to it. Equal rectangles arise only there, and they stay equal. When a panel is placed, most of
// the old list lies apart from it and is inserted unchanged; if the old list is the list made last
// (compared rectangle by rectangle as far as it has been read), such a rectangle can only meet an
// earlier copy of an equal rectangle, or one of the few rectangles that are pieces or have grown.
// Those are all that is searched for it, which gives what searching the whole list gives.
class FreeListBuilder {
public:
    // `list` may already hold rectangles; they are taken as they are.
    FreeListBuilder(TPanels& list, FreeListUpdate update)
        : list_(list), state_(Scratch()), incremental_(update == FreeListUpdate::kIncremental) {
        State& s = state_;
        s.all.Clear();
        s.all.Reserve(2 * static_cast<size_t>(list_.Count()) + 8);
        s.changed.Clear();
        s.changed_entry.clear();
        s.made.clear();
        s.previous_equal.clear();
        s.old_of_entry.clear();
        s.slot_of_entry.clear();
        s.entry_of_old.clear();
        for (const T2DStock& existing : list_) {
            const TRect rect = existing.myrect();
            s.all.Append(rect);
            s.made.push_back(rect);
            s.previous_equal.push_back(-1);
            s.old_of_entry.push_back(-1);
            s.slot_of_entry.push_back(-1);
        }
    }

    // Inserts `c`, the rectangle of `source`: appended (as a copy of `source` with split counter
    // `counter`) unless a rectangle of the list holds it.
    void Add(const T2DStock& source, const TRect c, int32_t counter) {
        AddAt(source, c, counter, -1);
    }

    // Inserts rectangle `old_index` of the old list, which the placed panel does not meet.
    void AddUntouched(const T2DStock& free, size_t old_index) {
        State& s = state_;
        const TRect c = free.myrect();
        if (s.entry_of_old.size() <= old_index) {
            s.entry_of_old.resize(old_index + 1, -1);
        }
        const int32_t old = static_cast<int32_t>(old_index);
        incremental_ =
            incremental_ && old_index < s.last.rects.size() && s.last.rects[old_index] == c;
        if (!incremental_ || c.IsEmpty()) {
            AddAt(free, c, free.count_available_offcut, old);
            return;
        }
        // The pieces and grown rectangles that meet it, and the first copy of an equal rectangle
        // still in the list, in list order.
        std::vector<uint32_t>& candidates = s.candidates;
        candidates.clear();
        const RectColumns::Columns changed = s.changed.View();
        const RectColumns::Search next = RectColumns::NextMeeting();
        for (size_t i = next(changed, 0, c); i < changed.count; i = next(changed, i + 1, c)) {
            candidates.push_back(s.changed_entry[i]);
        }
        int32_t equal_copy = -1;
        for (int32_t k = s.last.previous_equal[old_index]; k >= 0; k = s.last.previous_equal[k]) {
            if (s.entry_of_old[static_cast<size_t>(k)] >= 0) {
                equal_copy = s.entry_of_old[static_cast<size_t>(k)];
            }
        }
        if (equal_copy >= 0) {
            candidates.push_back(static_cast<uint32_t>(equal_copy));
        }
        std::sort(candidates.begin(), candidates.end());
        for (const uint32_t i : candidates) {
            if (Visit(i, c, free.count_available_offcut)) {
                return;
            }
        }
        Append(free, c, free.count_available_offcut, old);
    }

    // Remembers the list as the one made last, for the next placement.
    void Finish() {
        State& s = state_;
        std::swap(s.last.rects, s.made);
        std::swap(s.last.previous_equal, s.previous_equal);
    }

private:
    struct State {
        // The list's rectangles, as columns and as they are (empty ones included).
        RectColumns all;
        std::vector<TRect> made;
        std::vector<int32_t> previous_equal;
        // Entry -> position in the old list while it is an unchanged copy from there, or -1.
        std::vector<int32_t> old_of_entry;
        // Old list position -> entry while that entry is an unchanged copy, or -1.
        std::vector<int32_t> entry_of_old;
        // The pieces and grown rectangles, as columns, with their entries (slot -> entry, and
        // entry -> slot or -1).
        RectColumns changed;
        std::vector<uint32_t> changed_entry;
        std::vector<int32_t> slot_of_entry;
        std::vector<uint32_t> candidates;
        std::vector<uint32_t> grown;
        MadeList last;
    };

    static State& Scratch() {
        thread_local State state;
        return state;
    }

    // The whole list searched in order.
    void AddAt(const T2DStock& source, const TRect c, int32_t counter, int32_t old_index) {
        const RectColumns::Columns columns = state_.all.View();
        const RectColumns::Search next = RectColumns::NextMeeting();
        const size_t count = c.IsEmpty() ? 0 : columns.count;
        for (size_t i = next(columns, 0, c); i < count; i = next(columns, i + 1, c)) {
            if (Visit(static_cast<uint32_t>(i), c, counter)) {
                return;
            }
        }
        Append(source, c, counter, old_index);
    }

    // One step of an insertion at entry `i`, which meets `c`: true when it holds `c`, which
    // ends the insertion.
    bool Visit(uint32_t i, const TRect c, int32_t counter) {
        State& s = state_;
        const TRect e = s.all.At(i);
        const TRect common = Intersection(e, c);
        if (common == c) {
            list_.items()[i].count_available_offcut = counter;
            LinkEqual(-1);
            return true;
        }
        if (common == e) {
            // The smaller rectangle grows into the new one, and the new one is still appended.
            T2DStock& existing = list_.items()[i];
            existing.set_myrect(c);
            existing.count_available_offcut = counter;
            s.all.Set(i, c);
            s.made[i] = c;
            s.grown.push_back(i);
            if (const int32_t old = s.old_of_entry[i]; old >= 0) {
                s.entry_of_old[static_cast<size_t>(old)] = -1;
                s.old_of_entry[i] = -1;
            }
            if (const int32_t slot = s.slot_of_entry[i]; slot >= 0) {
                s.changed.Set(static_cast<size_t>(slot), c);
            } else {
                s.slot_of_entry[i] = static_cast<int32_t>(s.changed.Count());
                s.changed.Append(c);
                s.changed_entry.push_back(i);
            }
        }
        return false;
    }

    void Append(const T2DStock& source, const TRect c, int32_t counter, int32_t old_index) {
        State& s = state_;
        const uint32_t entry = static_cast<uint32_t>(list_.items().size());
        list_.AddPanel(source);
        list_.items().back().count_available_offcut = counter;
        s.all.Append(c);
        s.made.push_back(c);
        s.previous_equal.push_back(-1);
        s.old_of_entry.push_back(old_index);
        if (old_index >= 0) {
            s.entry_of_old[static_cast<size_t>(old_index)] = static_cast<int32_t>(entry);
            s.slot_of_entry.push_back(-1);
        } else {
            s.slot_of_entry.push_back(static_cast<int32_t>(s.changed.Count()));
            s.changed.Append(c);
            s.changed_entry.push_back(entry);
        }
        LinkEqual(static_cast<int32_t>(entry));
    }

    // The rectangles grown in this insertion, and `appended` (or -1), are now equal: each
    // links to the one before it.
    void LinkEqual(int32_t appended) {
        State& s = state_;
        if (s.grown.empty()) {
            return;
        }
        std::sort(s.grown.begin(), s.grown.end());
        int32_t previous = -1;
        for (const uint32_t i : s.grown) {
            s.previous_equal[i] = previous;
            previous = static_cast<int32_t>(i);
        }
        if (appended >= 0) {
            s.previous_equal[static_cast<size_t>(appended)] = previous;
        }
        s.grown.clear();
    }

    TPanels& list_;
    State& state_;
    bool incremental_;
};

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
    std::swap(p_old_available_rects.items(), available_rects.items());
    CutFreeList(p_old_available_rects, occupied, CurrentJobOptions().IsGuillotine(),
                available_rects);
}

void TPacket::AddAvailableRect(const T2DStock& p_panel) {
    AddFreeRect(available_rects, p_panel);
}

void CutFreeList(const TPanels& old_list, const TRect& occupied, bool guillotine, TPanels& new_list,
                 FreeListUpdate update) {
    new_list.RemoveAll();
    FreeListBuilder builder(new_list, update);
    for (size_t index = 0; index < old_list.items().size(); ++index) {
        const T2DStock& free = old_list.items()[index];
        const TRect f = free.myrect();
        const TRect common = Intersection(f, occupied);
        if (common.IsEmpty()) {
            builder.AddUntouched(free, index);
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
            builder.Add(piece, rect, counter);
        }
    }
    builder.Finish();
}

void AddFreeRect(TPanels& list, const T2DStock rect) {
    FreeListBuilder builder(list, FreeListUpdate::kFullScan);
    builder.Add(rect, rect.myrect(), rect.count_available_offcut);
}

} // namespace kerfline
