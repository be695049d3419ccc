#include "core/part_edge.h"
#include "engine/free_list.h"
#include "tests/engine/engine_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kerfline::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// The incremental update of a free list against the full search, over whole random fills: each
// fill runs once with each update, and after every placement both lists must be the same
// rectangles, in the same order, with the same split counters. Each fill picks its positions
// from its own list, so the same lists also mean the same placements.

enum class Placing {
    kFirstFit, // the first free rectangle that takes the part, turned if need be, top-left corner
    kAnywhere, // anywhere on the sheet, across free rectangles and other panels alike
};

// How the list is changed by hand between placements, as other steps of a search may do.
enum class Meddling {
    kNone,
    kAddFreeRect,   // a rectangle inside another inserted with the containment rules
    kNestedByHand,  // a copy of a rectangle, shrunk, put in front of it without any rules
    kEqualByHand,   // a copy of a rectangle appended without any rules
    kOtherListFirst // another list is updated in between on the same thread
};

struct FillCase {
    std::string name;
    bool guillotine;
    Placing placing;
    Meddling meddling;
    int32_t sheet_cx, sheet_cy;
    int32_t part_min, part_max; // sides of the parts
    int steps;
    uint64_t seed;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

struct Snapshot {
    TRect occupied;
    std::vector<FreeRect> list;
};

T2DStock FreeRectangle(const TRect& rect, int32_t counter) {
    T2DStock free;
    free.set_myrect(rect);
    free.count_available_offcut = counter;
    return free;
}

// Where the next part goes, from the list; false when no free rectangle takes it.
bool NextPosition(const FillCase& c, const TPanels& list, Lcg& random, TRect& occupied) {
    const int32_t cx = c.part_min + random.Below(c.part_max - c.part_min + 1);
    const int32_t cy = c.part_min + random.Below(c.part_max - c.part_min + 1);
    if (c.placing == Placing::kAnywhere) {
        const int32_t x = random.Below(c.sheet_cx - cx + 1);
        const int32_t y = random.Below(c.sheet_cy - cy + 1);
        occupied = {x, y, x + cx, y + cy};
        return true;
    }
    for (const T2DStock& free : list) {
        if (free.p_cx >= cx && free.p_cy >= cy) {
            occupied = {free.p_offset.x, free.p_offset.y, free.p_offset.x + cx,
                        free.p_offset.y + cy};
            return true;
        }
        if (free.p_cx >= cy && free.p_cy >= cx) {
            occupied = {free.p_offset.x, free.p_offset.y, free.p_offset.x + cy,
                        free.p_offset.y + cx};
            return true;
        }
    }
    return false;
}

void Meddle(const FillCase& c, TPanels& list, Lcg& random) {
    if (c.meddling == Meddling::kNone || list.empty()) {
        return;
    }
    const int index = random.Below(list.Count());
    const TRect r = list[index].myrect();
    const TRect inner{r.left, r.top, r.left + std::max(1, r.Width() / 2),
                      r.top + std::max(1, r.Height() / 2)};
    switch (c.meddling) {
    case Meddling::kAddFreeRect:
        AddFreeRect(list, FreeRectangle(inner, 5));
        break;
    case Meddling::kNestedByHand:
        list.items().insert(list.items().begin() + index, FreeRectangle(inner, 6));
        break;
    case Meddling::kEqualByHand:
        list.AddPanel(FreeRectangle(r, 7));
        break;
    case Meddling::kOtherListFirst: {
        TPanels other;
        other.AddPanel(FreeRectangle({0, 0, c.sheet_cx, c.sheet_cy}, 0));
        TPanels cut;
        CutFreeList(other, inner, c.guillotine, cut);
        break;
    }
    case Meddling::kNone:
        break;
    }
}

std::vector<Snapshot> Fill(const FillCase& c, FreeListUpdate update) {
    TPanels list;
    list.AddPanel(FreeRectangle({0, 0, c.sheet_cx, c.sheet_cy}, 0));
    TPanels old;
    Lcg random(c.seed);
    std::vector<Snapshot> snapshots;
    for (int step = 0; step < c.steps; ++step) {
        if (step % 7 == 3) {
            Meddle(c, list, random);
        }
        TRect occupied;
        if (!NextPosition(c, list, random, occupied)) {
            continue;
        }
        std::swap(old, list);
        CutFreeList(old, occupied, c.guillotine, list, update);
        snapshots.push_back({occupied, FreeList(list)});
    }
    return snapshots;
}

class IncrementalFreeList : public EngineTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(IncrementalFreeList, MakesTheSameListAsTheFullSearchAfterEveryPlacement) {
    const FillCase& c = GetParam();
    // One fill after the other, so that the incremental one finds its own lists from step to step.
    const std::vector<Snapshot> incremental = Fill(c, FreeListUpdate::kIncremental);
    const std::vector<Snapshot> full = Fill(c, FreeListUpdate::kFullScan);
    ASSERT_EQ(incremental.size(), full.size());
    size_t longest = 0;
    for (size_t step = 0; step < full.size(); ++step) {
        ASSERT_EQ(incremental[step].occupied, full[step].occupied) << "placement " << step;
        ASSERT_EQ(incremental[step].list, full[step].list) << "after placement " << step;
        longest = std::max(longest, full[step].list.size());
    }
    // The fills are meant to break the free space into many rectangles.
    EXPECT_GT(longest, 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, IncrementalFreeList,
    ::testing::Values(FillCase{"FirstFitOfSmallPartsNested", false, Placing::kFirstFit,
                               Meddling::kNone, 3210, 2250, 60, 110, 700, 11},
                      FillCase{"FirstFitOfSmallPartsGuillotine", true, Placing::kFirstFit,
                               Meddling::kNone, 3210, 2250, 60, 110, 700, 12},
                      FillCase{"FirstFitOfMixedPartsNested", false, Placing::kFirstFit,
                               Meddling::kNone, 2000, 1000, 10, 300, 500, 13},
                      FillCase{"PanelsAnywhereNested", false, Placing::kAnywhere, Meddling::kNone,
                               1000, 800, 5, 60, 300, 14},
                      FillCase{"PanelsAnywhereGuillotine", true, Placing::kAnywhere,
                               Meddling::kNone, 1000, 800, 5, 60, 300, 15},
                      // Tiny sheets and parts: many equal rectangles and rectangles of one unit.
                      FillCase{"UnitGridNested", false, Placing::kAnywhere, Meddling::kNone, 40, 30,
                               1, 3, 250, 16},
                      FillCase{"ContainedRectangleAddedWithTheRules", false, Placing::kFirstFit,
                               Meddling::kAddFreeRect, 2000, 1000, 20, 120, 400, 17},
                      FillCase{"NestedRectangleAppendedByHand", false, Placing::kFirstFit,
                               Meddling::kNestedByHand, 2000, 1000, 20, 120, 400, 18},
                      FillCase{"EqualRectangleAppendedByHand", false, Placing::kAnywhere,
                               Meddling::kEqualByHand, 1000, 800, 5, 60, 300, 19},
                      FillCase{"AnotherListUpdatedInBetween", true, Placing::kFirstFit,
                               Meddling::kOtherListFirst, 2000, 1000, 20, 120, 400, 20}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A packet makes each new list in the storage of the list of two placements before. Whatever that
// storage holds, the records must come out as a list made anew has them: a rectangle left alone
// keeps every field of its old record but the rack slot text (a copy never takes it), a piece is a
// plain record, and nothing the storage held before is left in the list.

// Every field of a record, as values (the edge type by identity).
auto Fields(const T2DStock& r) {
    return std::make_tuple(
        r.p_id, r.p_cx, r.p_cy, r.p_can_rotate, r.p_offset.x, r.p_offset.y, r.p_lab, r.p_number,
        r.p_cost, r.p_utli, r.p_single, r.p_shape, r.p_profile_id, r.p_profile_rm, r.disp_XSize,
        r.disp_YSize, r.disp_SlotNO, r.disp_Comment, r.MatType, r.Priority, r.owner,
        static_cast<const void*>(r.pPartEdge.get()), r.bReverse, r.count_available_offcut);
}
using Record = decltype(Fields(T2DStock{}));

std::vector<Record> Records(const TPanels& list) {
    std::vector<Record> records;
    for (const T2DStock& r : list) {
        records.push_back(Fields(r));
    }
    return records;
}

// What the storage holds when the list is made in it, besides the list of two placements before.
enum class Storage {
    kListBefore,
    kMoreRecords,  // records with texts and an edge type of their own behind it
    kFewerRecords, // only its first half
};

struct StorageCase {
    std::string name;
    bool guillotine;
    Storage storage;
    uint64_t seed;
};

void PrintTo(const StorageCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeListStorage : public EngineTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(FreeListStorage, RecordsAreThoseOfAListMadeAnew) {
    const StorageCase& c = GetParam();
    const FillCase fill{
        c.name, c.guillotine, Placing::kFirstFit, Meddling::kNone, 3210, 2250, 60, 110,
        400,    c.seed};
    // The sheet starts as six regions, each a record of its own with texts, an edge type and a
    // split counter: first fit fills them one after the other, so most of them stay untouched
    // copies for many placements while pieces, plain records, take the places before them.
    const auto edge = std::make_shared<const TPartEdge>();
    TPanels list;
    for (int32_t region = 0; region < 6; ++region) {
        const int32_t x = region % 3 * 1070;
        const int32_t y = region / 3 * 1125;
        T2DStock free = FreeRectangle({x, y, x + 1070, y + 1125}, region % 3);
        free.p_id = region;
        free.p_number = 1;
        free.p_lab = "offcut " + std::to_string(region);
        free.disp_XSize = "1070";
        free.disp_YSize = "1125";
        free.disp_Comment = "kept for the next job";
        free.MatType = "float glass 4";
        free.pPartEdge = edge;
        free.owner = owOffcut;
        free.Priority = region;
        free.p_cost = 3;
        free.p_utli = 0.5;
        list.AddPanel(free);
        // Set on the stored record: a copy never takes the slot text.
        list.items().back().disp_SlotNO = "R" + std::to_string(region);
    }
    const auto storage_edge = std::make_shared<const TPartEdge>();
    T2DStock leftover = FreeRectangle({1, 2, 30, 40}, 9);
    leftover.p_lab = "a label long enough to be kept outside the record";
    leftover.MatType = "laminated";
    leftover.pPartEdge = storage_edge;

    TPanels old;
    Lcg random(fill.seed);
    int placements = 0;
    size_t leftovers_met = 0;
    for (int step = 0; step < fill.steps; ++step) {
        TRect occupied;
        if (!NextPosition(fill, list, random, occupied)) {
            continue;
        }
        TPanels anew;
        CutFreeList(list, occupied, fill.guillotine, anew);

        std::swap(old, list);
        if (c.storage == Storage::kMoreRecords) {
            for (int k = 0; k < 40; ++k) {
                list.AddPanel(leftover);
                list.items().back().disp_SlotNO = "S9";
            }
        } else if (c.storage == Storage::kFewerRecords) {
            list.items().resize(list.items().size() / 2);
        }
        leftovers_met +=
            static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const T2DStock& r) {
                return r.pPartEdge == storage_edge;
            }));
        CutFreeList(old, occupied, fill.guillotine, list);
        ASSERT_EQ(Records(list), Records(anew)) << "after placement " << placements;
        ++placements;
    }
    EXPECT_GT(placements, 100);
    if (c.storage == Storage::kMoreRecords) {
        EXPECT_GT(leftovers_met, 0u);
        leftover.pPartEdge.reset();
        EXPECT_EQ(storage_edge.use_count(), 1) << "a record of the storage was left in a list";
    }
    // Some region must still be an untouched copy at the end, texts and all.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [&](const T2DStock& r) { return r.pPartEdge == edge; }));
}

INSTANTIATE_TEST_SUITE_P(
    Storages, FreeListStorage,
    ::testing::Values(
        StorageCase{"ListOfTwoPlacementsBeforeNested", false, Storage::kListBefore, 21},
        StorageCase{"ListOfTwoPlacementsBeforeGuillotine", true, Storage::kListBefore, 22},
        StorageCase{"MoreRecordsThanTheListNeeds", false, Storage::kMoreRecords, 23},
        StorageCase{"FewerRecordsThanTheListNeeds", true, Storage::kFewerRecords, 24}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kerfline::testing
