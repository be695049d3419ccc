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

// The rectangles of a free list as four columns of coordinates, searched for those that hold a
// new rectangle or lie inside it several at a time. Empty rectangles are stored so that they meet
// nothing. Behind the last rectangle the columns hold padding or rectangles of an earlier use:
// they are read, but a search never reports what lies at or past the count.
class RectColumns {
public:
    static constexpr size_t kBlock = 8;
    static constexpr size_t kPadding = 2 * kBlock;

    // Keeps the storage for the next use.
    void Clear() { count_ = 0; }

    size_t Count() const { return count_; }

    void Append(const TRect& rect) {
        // Two whole blocks of padding stay behind the last rectangle, so that a search may read
        // up to two blocks from any position before the count. The columns grow by half again.
        if (left_.size() < count_ + 1 + kPadding) [[unlikely]] {
            Widen();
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

    // Finds the first rectangle at or after `from` that holds `c` (not empty) or lies inside it,
    // or the count; the widest form this processor runs. Rectangles that only share area with
    // `c` are passed over: an insertion leaves them as they are.
    static Search NextRelated() {
#if defined(__x86_64__) && defined(__GNUC__)
        static const Search search =
            __builtin_cpu_supports("avx2") ? &NextRelatedAvx2 : &NextRelatedPortable;
        return search;
#else
        return &NextRelatedPortable;
#endif
    }

private:
    static constexpr int32_t kApart = std::numeric_limits<int32_t>::max();

    void Widen() {
        const size_t size = std::max(count_ + 1 + kPadding, left_.size() + left_.size() / 2);
        left_.resize(size, kApart);
        top_.resize(size, kApart);
        right_.resize(size, -kApart);
        bottom_.resize(size, -kApart);
    }

    // Bit k of a block's mask is set when rectangle first + k holds c or lies inside it; bits
    // below `from` are cleared in the first block. Each form tests that as: the rectangle shares
    // area with c (which no empty one does), and it is not the case that it both reaches past c
    // somewhere and leaves part of c uncovered.
    static size_t FirstInMask(size_t first, unsigned mask, size_t from, size_t count) {
        if (first < from) {
            mask &= ~0u << (from - first);
        }
        if (mask == 0) {
            return count;
        }
        return std::min(first + static_cast<size_t>(std::countr_zero(mask)), count);
    }

    static size_t NextRelatedPortable(const Columns& in, size_t from, const TRect& c) {
        for (size_t first = from - from % kBlock; first < in.count; first += kBlock) {
            unsigned mask = 0;
#if defined(__SSE2__)
            for (size_t half = 0; half < kBlock; half += 4) {
                const size_t i = first + half;
                auto load = [i](const int32_t* column) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + i));
                };
                const __m128i l = load(in.left);
                const __m128i t = load(in.top);
                const __m128i r = load(in.right);
                const __m128i b = load(in.bottom);
                const __m128i cl = _mm_set1_epi32(c.left);
                const __m128i ct = _mm_set1_epi32(c.top);
                const __m128i cr = _mm_set1_epi32(c.right);
                const __m128i cb = _mm_set1_epi32(c.bottom);
                const __m128i meets =
                    _mm_and_si128(_mm_and_si128(_mm_cmplt_epi32(l, cr), _mm_cmpgt_epi32(r, cl)),
                                  _mm_and_si128(_mm_cmplt_epi32(t, cb), _mm_cmpgt_epi32(b, ct)));
                const __m128i reaches_past =
                    _mm_or_si128(_mm_or_si128(_mm_cmplt_epi32(l, cl), _mm_cmplt_epi32(t, ct)),
                                 _mm_or_si128(_mm_cmpgt_epi32(r, cr), _mm_cmpgt_epi32(b, cb)));
                const __m128i leaves_part =
                    _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(l, cl), _mm_cmpgt_epi32(t, ct)),
                                 _mm_or_si128(_mm_cmplt_epi32(r, cr), _mm_cmplt_epi32(b, cb)));
                const __m128i related =
                    _mm_andnot_si128(_mm_and_si128(reaches_past, leaves_part), meets);
                mask |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(related))) << half;
            }
#else
            for (size_t k = 0; k < kBlock; ++k) {
                const size_t i = first + k;
                const int32_t l = in.left[i], t = in.top[i], r = in.right[i], b = in.bottom[i];
                const bool meets = (l < c.right) & (r > c.left) & (t < c.bottom) & (b > c.top);
                const bool reaches_past =
                    (l < c.left) | (t < c.top) | (r > c.right) | (b > c.bottom);
                const bool leaves_part =
                    (l > c.left) | (t > c.top) | (r < c.right) | (b < c.bottom);
                mask |= static_cast<unsigned>(meets & !(reaches_past & leaves_part)) << k;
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
    __attribute__((target("avx2"))) static size_t NextRelatedAvx2(const Columns& in, size_t from,
                                                                  const TRect& c) {
        const __m256i right = _mm256_set1_epi32(c.right);
        const __m256i left = _mm256_set1_epi32(c.left);
        const __m256i bottom = _mm256_set1_epi32(c.bottom);
        const __m256i top = _mm256_set1_epi32(c.top);
        auto block = [&](size_t first) __attribute__((target("avx2"))) {
            auto load = [first](const int32_t* column) __attribute__((target("avx2"))) {
                return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + first));
            };
            const __m256i l = load(in.left);
            const __m256i t = load(in.top);
            const __m256i r = load(in.right);
            const __m256i b = load(in.bottom);
            const __m256i meets = _mm256_and_si256(
                _mm256_and_si256(_mm256_cmpgt_epi32(right, l), _mm256_cmpgt_epi32(r, left)),
                _mm256_and_si256(_mm256_cmpgt_epi32(bottom, t), _mm256_cmpgt_epi32(b, top)));
            const __m256i reaches_past = _mm256_or_si256(
                _mm256_or_si256(_mm256_cmpgt_epi32(left, l), _mm256_cmpgt_epi32(top, t)),
                _mm256_or_si256(_mm256_cmpgt_epi32(r, right), _mm256_cmpgt_epi32(b, bottom)));
            const __m256i leaves_part = _mm256_or_si256(
                _mm256_or_si256(_mm256_cmpgt_epi32(l, left), _mm256_cmpgt_epi32(t, top)),
                _mm256_or_si256(_mm256_cmpgt_epi32(right, r), _mm256_cmpgt_epi32(bottom, b)));
            const __m256i related =
                _mm256_andnot_si256(_mm256_and_si256(reaches_past, leaves_part), meets);
            return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(related)));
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

// Inserts rectangles into a free list with the containment rules: a new rectangle that a
// rectangle of the list holds is not inserted (the first holder in list order takes its split
// counter); every rectangle before it that lies inside the new one grows into it, and the new one
// is then still appended. Only rectangles that hold the new one or lie inside it act, and the list
// is searched for them through its coordinate columns.
//
// A free list made by these rules from an empty list never holds a rectangle strictly inside
// another: an insertion either changes no rectangle, or makes everything inside the new one equal
// to it. Equal rectangles arise only there, and they stay equal. When a panel is placed, most of
// the old list lies apart from it and is inserted unchanged; if the old list is the list made last
// (compared rectangle by rectangle as far as it has been read), such a rectangle can only hold or
// lie inside an earlier copy of an equal rectangle, or one of the few rectangles that are pieces
// or have grown. Those are all that is searched for it, which gives what searching the whole list
// gives.
class FreeListBuilder {
public:
    // The first `kept` records of `list` are rectangles of it, taken as they are; any records
    // behind them are storage for the rectangles appended (`Finish` drops what is not used). The
    // old list, if any, has `old_count` rectangles.
    FreeListBuilder(TPanels& list, size_t kept, FreeListUpdate update, size_t old_count)
        : list_(list.items()), count_(kept), stored_(list_.size()), state_(Scratch()),
          last_count_(state_.last.size()), incremental_(update == FreeListUpdate::kIncremental) {
        State& s = state_;
        s.all.Clear();
        s.changed.Clear();
        s.changed_bounds = kNoBounds;
        s.changed_entry.clear();
        s.entries.clear();
        s.entry_of_old.assign(old_count, -1);
        for (size_t i = 0; i < count_; ++i) {
            const TRect rect = list_[i].myrect();
            s.all.Append(rect);
            s.entries.push_back({rect, -1, -1, -1});
        }
    }

    // Inserts `c`, the rectangle of `source`: appended (as a copy of `source` with split counter
    // `counter`) unless a rectangle of the list holds it.
    void Add(const T2DStock& source, const TRect c, int32_t counter) {
        AddAt(source, c, counter, -1);
    }

    // Inserts rectangle `old_index` of the old list, `c`, which the placed panel does not meet.
    void AddUntouched(const T2DStock& free, const TRect& c, size_t old_index) {
        State& s = state_;
        const int32_t old = static_cast<int32_t>(old_index);
        incremental_ = incremental_ && old_index < last_count_ && s.last[old_index].rect == c;
        if (!incremental_ || c.IsEmpty()) {
            AddAt(free, c, free.count_available_offcut, old);
            return;
        }
        // The pieces and grown rectangles that hold it or lie inside it, and the first copy of an
        // equal rectangle still in the list, in list order.
        std::vector<uint32_t>& candidates = s.candidates;
        candidates.clear();
        if (Meet(s.changed_bounds, c)) {
            const RectColumns::Columns changed = s.changed.View();
            const RectColumns::Search next = RectColumns::NextRelated();
            for (size_t i = next(changed, 0, c); i < changed.count; i = next(changed, i + 1, c)) {
                candidates.push_back(s.changed_entry[i]);
            }
        }
        int32_t equal_copy = -1;
        for (int32_t k = s.last[old_index].previous_equal; k >= 0;
             k = s.last[static_cast<size_t>(k)].previous_equal) {
            if (s.entry_of_old[static_cast<size_t>(k)] >= 0) {
                equal_copy = s.entry_of_old[static_cast<size_t>(k)];
            }
        }
        if (equal_copy >= 0) {
            candidates.push_back(static_cast<uint32_t>(equal_copy));
        }
        if (candidates.size() > 1) {
            std::sort(candidates.begin(), candidates.end());
        }
        for (const uint32_t i : candidates) {
            if (Visit(i, c, free.count_available_offcut)) {
                return;
            }
        }
        Append(free, c, free.count_available_offcut, old);
    }

    // Drops the storage not used. With `remember`, the list is kept as the one made last, for the
    // next placement.
    void Finish(bool remember) {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(count_), list_.end());
        if (remember) {
            std::swap(state_.last, state_.entries);
        }
    }

private:
    struct Entry {
        TRect rect;             // as it is, empty or not
        int32_t previous_equal; // the nearest earlier entry with an equal rectangle, or -1
        int32_t old_index;      // the old list's position while it is an unchanged copy, or -1
        int32_t slot;           // its place among the changed rectangles, or -1
    };

    struct State {
        // The list's rectangles as columns, and what is known of each.
        RectColumns all;
        std::vector<Entry> entries;
        // Old list position -> entry while that entry is an unchanged copy, or -1.
        std::vector<int32_t> entry_of_old;
        // The pieces and grown rectangles, as columns, with their entries.
        RectColumns changed;
        TRect changed_bounds; // holds every one of them
        std::vector<uint32_t> changed_entry;
        std::vector<uint32_t> candidates;
        std::vector<uint32_t> grown;
        // The entries of the list made last on this thread.
        std::vector<Entry> last;
    };

    static constexpr TRect kNoBounds{
        std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

    static bool Meet(const TRect& a, const TRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    static State& Scratch() {
        thread_local State state;
        return state;
    }

    // The whole list searched in order.
    void AddAt(const T2DStock& source, const TRect c, int32_t counter, int32_t old_index) {
        const RectColumns::Columns columns = state_.all.View();
        const RectColumns::Search next = RectColumns::NextRelated();
        const size_t count = c.IsEmpty() ? 0 : columns.count;
        for (size_t i = next(columns, 0, c); i < count; i = next(columns, i + 1, c)) {
            if (Visit(static_cast<uint32_t>(i), c, counter)) {
                return;
            }
        }
        Append(source, c, counter, old_index);
    }

    // One step of an insertion at entry `i`, which holds `c` or lies inside it: true when it
    // holds `c`, which ends the insertion.
    bool Visit(uint32_t i, const TRect c, int32_t counter) {
        State& s = state_;
        const TRect e = s.all.At(i);
        const TRect common = Intersection(e, c);
        if (common == c) {
            list_[i].count_available_offcut = counter;
            if (!s.grown.empty()) {
                LinkEqual(-1);
            }
            return true;
        }
        if (common == e) {
            // The smaller rectangle grows into the new one, and the new one is still appended.
            T2DStock& existing = list_[i];
            existing.set_myrect(c);
            existing.count_available_offcut = counter;
            s.all.Set(i, c);
            s.grown.push_back(i);
            Entry& entry = s.entries[i];
            entry.rect = c;
            if (entry.old_index >= 0) {
                s.entry_of_old[static_cast<size_t>(entry.old_index)] = -1;
                entry.old_index = -1;
            }
            if (entry.slot >= 0) {
                s.changed.Set(static_cast<size_t>(entry.slot), c);
                AddToChangedBounds(c);
            } else {
                entry.slot = static_cast<int32_t>(s.changed.Count());
                AddChanged(i, c);
            }
        }
        return false;
    }

    // `c` by reference: a copy passed in registers is stored in halves and read back whole,
    // which stalls every call.
    void Append(const T2DStock& source, const TRect& c, int32_t counter, int32_t old_index) {
        State& s = state_;
        const uint32_t entry = static_cast<uint32_t>(count_); // one entry per record
        // A record appended is a copy of its source, as the copy constructor makes it: a record
        // left in the storage is overwritten instead of freed and made anew.
        if (count_ < stored_) {
            T2DStock& record = list_[count_];
            record = source;
            record.disp_SlotNO.clear();
            record.count_available_offcut = counter;
        } else {
            list_.push_back(source);
            list_.back().count_available_offcut = counter;
            ++stored_;
        }
        ++count_;
        s.all.Append(c);
        Entry& added = s.entries.emplace_back();
        added.rect = c;
        added.previous_equal = -1;
        if (old_index >= 0) {
            s.entry_of_old[static_cast<size_t>(old_index)] = static_cast<int32_t>(entry);
            added.old_index = old_index;
            added.slot = -1;
        } else {
            added.old_index = -1;
            added.slot = static_cast<int32_t>(s.changed.Count());
            AddChanged(entry, c);
        }
        if (!s.grown.empty()) {
            LinkEqual(static_cast<int32_t>(entry));
        }
    }

    void AddChanged(uint32_t entry, const TRect c) {
        state_.changed.Append(c);
        state_.changed_entry.push_back(entry);
        AddToChangedBounds(c);
    }

    void AddToChangedBounds(const TRect c) {
        if (c.IsEmpty()) {
            return;
        }
        TRect& b = state_.changed_bounds;
        b = {std::min(b.left, c.left), std::min(b.top, c.top), std::max(b.right, c.right),
             std::max(b.bottom, c.bottom)};
    }

    // The rectangles grown in this insertion, and `appended` (or -1), are now equal: each
    // links to the one before it.
    void LinkEqual(int32_t appended) {
        State& s = state_;
        std::sort(s.grown.begin(), s.grown.end());
        int32_t previous = -1;
        for (const uint32_t i : s.grown) {
            s.entries[i].previous_equal = previous;
            previous = static_cast<int32_t>(i);
        }
        if (appended >= 0) {
            s.entries[static_cast<size_t>(appended)].previous_equal = previous;
        }
        s.grown.clear();
    }

    std::vector<T2DStock>& list_;
    size_t count_;  // records of the list; those behind them are storage
    size_t stored_; // records and storage (the sizes are kept: taking a vector's size divides)
    State& state_;
    size_t last_count_; // entries of the list made last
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
    const std::vector<T2DStock>& old_items = old_list.items();
    const size_t old_count = old_items.size();
    FreeListBuilder builder(new_list, 0, update, old_count);
    for (size_t index = 0; index < old_count; ++index) {
        const T2DStock& free = old_items[index];
        const TRect f = free.myrect();
        const TRect common = Intersection(f, occupied);
        if (common.IsEmpty()) {
            builder.AddUntouched(free, f, index);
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
    builder.Finish(true);
}

void AddFreeRect(TPanels& list, const T2DStock rect) {
    FreeListBuilder builder(list, list.items().size(), FreeListUpdate::kFullScan, 0);
    builder.Add(rect, rect.myrect(), rect.count_available_offcut);
    builder.Finish(false);
}

} // namespace kerfline
