#include "core/job_options.h"
#include "engine/guillotine.h"
#include "engine/offcut_extraction.h"
#include "engine/packet.h"
#include "engine/schemes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kerfline {
namespace {

// A 3210 x 2250 sheet in internal units (three decimals).
constexpr int32_t kSheetX = 3'210'000;
constexpr int32_t kSheetY = 2'250'000;
constexpr int kPartTypes = 12;

class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    int32_t Below(int32_t n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int32_t>((state_ >> 33) % static_cast<uint64_t>(n));
    }

private:
    uint64_t state_;
};

TPanels PartTypes() {
    TPanels types;
    for (int i = 0; i < kPartTypes; ++i) {
        T2DStock part;
        part.p_id = i;
        part.p_cx = 100'000;
        part.p_cy = 100'000;
        part.p_lab = "P" + std::to_string(i);
        types.AddPanel(part);
    }
    return types;
}

TPacket EmptySheet() {
    TPacket sheet(PartTypes());
    sheet.p_cx = kSheetX;
    sheet.p_cy = kSheetY;
    sheet.p_id = 0;
    sheet.RemoveAll();
    return sheet;
}

// Parts of mixed sizes whose total area is about 90 % of the sheet.
std::vector<T2DStock> SmallParts(int count) {
    Lcg random(11);
    const double side = std::sqrt(0.9 * kSheetX * double{kSheetY} / count);
    std::vector<T2DStock> parts;
    for (int i = 0; i < count; ++i) {
        T2DStock part;
        part.p_id = i % kPartTypes;
        part.p_number = 1;
        part.p_cx = static_cast<int32_t>(side * (80 + random.Below(40)) / 100);
        part.p_cy = static_cast<int32_t>(side * (80 + random.Below(40)) / 100);
        parts.push_back(part);
    }
    return parts;
}

// First fit: the first free rectangle that takes the part as it is or turned, top-left corner.
int FillSheet(TPacket& sheet, const std::vector<T2DStock>& parts) {
    int placed_count = 0;
    T2DStock placed;
    for (T2DStock part : parts) {
        for (int i = 0; i < sheet.available_rects.Count(); ++i) {
            const T2DStock& free = sheet.available_rects[i];
            const bool fits = free.p_cx >= part.p_cx && free.p_cy >= part.p_cy;
            const bool fits_turned = free.p_cx >= part.p_cy && free.p_cy >= part.p_cx;
            if (!fits && fits_turned) {
                part.reverse();
            }
            if (fits || fits_turned) {
                sheet.WhichSide(part, i, placed);
                sheet.AddPanel(placed);
                ++placed_count;
                break;
            }
        }
    }
    return placed_count;
}

// Rows: the parts by decreasing height, each at the top-most (then left-most) free position that
// takes it, as a cutting layout in strips looks.
int FillSheetInRows(TPacket& sheet, const std::vector<T2DStock>& parts) {
    int placed_count = 0;
    T2DStock placed;
    for (const T2DStock& part : parts) {
        int best = -1;
        for (int i = 0; i < sheet.available_rects.Count(); ++i) {
            const T2DStock& free = sheet.available_rects[i];
            if (free.p_cx < part.p_cx || free.p_cy < part.p_cy) {
                continue;
            }
            if (best < 0 || free.p_offset.y < sheet.available_rects[best].p_offset.y ||
                (free.p_offset.y == sheet.available_rects[best].p_offset.y &&
                 free.p_offset.x < sheet.available_rects[best].p_offset.x)) {
                best = i;
            }
        }
        if (best >= 0) {
            sheet.WhichSide(part, best, placed);
            sheet.AddPanel(placed);
            ++placed_count;
        }
    }
    return placed_count;
}

// Third argument: 0 first fit in list order (the free space breaks up into many small gaps), 1
// rows.
void BM_FillSheet(benchmark::State& state) {
    JobOptions options;
    options.cut_mode = state.range(1) != 0 ? CUT_MODE::cmGuillotine : CUT_MODE::cmNested;
    const ScopedJobOptions installed(options);
    std::vector<T2DStock> parts = SmallParts(static_cast<int>(state.range(0)));
    const bool rows = state.range(2) != 0;
    if (rows) {
        for (T2DStock& part : parts) {
            if (part.p_cy > part.p_cx) {
                part.reverse();
            }
        }
        std::stable_sort(parts.begin(), parts.end(),
                         [](const T2DStock& a, const T2DStock& b) { return a.p_cy > b.p_cy; });
    }
    TPacket sheet = EmptySheet();
    int placed = 0;
    size_t longest_list = 0;
    for (auto _ : state) {
        sheet.RemoveAll();
        placed = rows ? FillSheetInRows(sheet, parts) : FillSheet(sheet, parts);
        longest_list = std::max(longest_list, static_cast<size_t>(sheet.available_rects.Count()));
        benchmark::DoNotOptimize(sheet.available_rects.items().data());
    }
    state.counters["placed"] = placed;
    state.counters["free_rects_at_end"] = static_cast<double>(longest_list);
}
BENCHMARK(BM_FillSheet)
    ->ArgNames({"parts", "guillotine", "rows"})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A guillotine layout of `count` panels: the sheet is split by through-cuts into `count` pieces
// (always the largest piece, across its longer side), and each piece holds a panel a little
// smaller than itself, so that nearly every edge has its own coordinate.
TPacket GuillotineLayout(int count, uint64_t seed) {
    Lcg random(seed);
    std::vector<TRect> pieces{{0, 0, kSheetX, kSheetY}};
    while (static_cast<int>(pieces.size()) < count) {
        auto largest =
            std::max_element(pieces.begin(), pieces.end(), [](const TRect& a, const TRect& b) {
                return static_cast<double>(a.Width()) * a.Height() <
                       static_cast<double>(b.Width()) * b.Height();
            });
        TRect first = *largest;
        TRect second = *largest;
        if (first.Width() >= first.Height()) {
            first.right = second.left = first.left + first.Width() * (30 + random.Below(40)) / 100;
        } else {
            first.bottom = second.top = first.top + first.Height() * (30 + random.Below(40)) / 100;
        }
        *largest = first;
        pieces.push_back(second);
    }
    TPacket layout = EmptySheet();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TRect& piece = pieces[i];
        T2DStock panel;
        panel.p_id = static_cast<int32_t>(i % kPartTypes);
        panel.p_number = 1;
        panel.p_offset = {piece.left, piece.top};
        panel.p_cx = piece.Width() - piece.Width() * random.Below(15) / 100;
        panel.p_cy = piece.Height() - piece.Height() * random.Below(15) / 100;
        layout.AddPanel(panel);
    }
    return layout;
}

void BM_CanGuillotine(benchmark::State& state) {
    JobOptions options;
    const ScopedJobOptions installed(options);
    const TPacket layout = GuillotineLayout(static_cast<int>(state.range(0)), 5);
    TGuillotine checker;
    if (!checker.bCanGuillotine(layout)) {
        state.SkipWithError("layout is not guillotine-cuttable");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker.bCanGuillotine(layout));
    }
    state.counters["grid_points"] =
        static_cast<double>(checker.xArray().size() * checker.yArray().size());
}
BENCHMARK(BM_CanGuillotine)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1000 stored layouts that do not dominate each other (counts (i, 999 - i, ...)), each with a
// realistic number of placed panels and free rectangles.
TSchemes ThousandLayouts() {
    const TPacket base = GuillotineLayout(30, 9);
    TSchemes set;
    for (int i = 0; i < 1000; ++i) {
        TPacket layout = base;
        layout.numbers.Zero();
        layout.numbers.SetNumber(0, i);
        layout.numbers.SetNumber(1, 999 - i);
        set.items().push_back(layout);
    }
    return set;
}

// 0: refused by the last layout visited (contained in it); 1: incomparable with all, appended
// (and taken out again outside the timing); 2: equal counts to the last layout visited with the
// free-space tie-break on, so that the four figures of both are compared (the first offer wins
// and takes that place, the later ones tie with it and are refused).
void BM_AddScheme(benchmark::State& state) {
    JobOptions options;
    const ScopedJobOptions installed(options);
    TSchemes set = ThousandLayouts();
    TPacket offered = set[0];
    const int variant = static_cast<int>(state.range(0));
    const bool tie_break = TSchemes::bFreeSpaceTieBreak;
    if (variant == 0) {
        offered.numbers.SetNumber(1, offered.numbers.Number(1) - 1);
    } else if (variant == 1) {
        offered.numbers.SetNumber(0, 0);
        offered.numbers.SetNumber(1, 0);
        offered.numbers.SetNumber(2, 1);
    } else {
        TSchemes::bFreeSpaceTieBreak = true;
        offered.available_rects.RemoveAll();
        offered.available_rects.AddPanel(offered);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.AddScheme(offered, false, 0, false));
        if (variant == 1) {
            state.PauseTiming();
            set.items().pop_back();
            state.ResumeTiming();
        }
    }
    TSchemes::bFreeSpaceTieBreak = tie_break;
    if (set.Count() != 1000) {
        state.SkipWithError("the set did not keep its size");
    }
}
BENCHMARK(BM_AddScheme)
    ->ArgName("refused_appended_tiebreak")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

void BM_GenLayoutOffcuts(benchmark::State& state) {
    JobOptions options;
    options.cut_mode = state.range(1) != 0 ? CUT_MODE::cmGuillotine : CUT_MODE::cmNested;
    const ScopedJobOptions installed(options);
    const TPacket layout = GuillotineLayout(static_cast<int>(state.range(0)), 5);
    TGuillotine checker;
    TPacket work = layout;
    bool by_the_rules = true;
    for (auto _ : state) {
        state.PauseTiming();
        work = layout;
        state.ResumeTiming();
        by_the_rules = GenLayoutOffcuts(work, checker);
    }
    state.counters["pieces"] = work.used_parts.Count() - layout.used_parts.Count();
    state.counters["by_the_rules"] = by_the_rules;
}
BENCHMARK(BM_GenLayoutOffcuts)
    ->ArgNames({"panels", "guillotine"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kerfline
