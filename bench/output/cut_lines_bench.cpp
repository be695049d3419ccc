#include "core/job_options.h"
#include "engine/packet.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace kerfline {
namespace {

// A 3210 x 2250 sheet in internal units (three decimals), cut with a 4 mm blade.
constexpr int32_t kBlade = 4'000;
constexpr int32_t kSheetX = 3'210'000 + kBlade;
constexpr int32_t kSheetY = 2'250'000 + kBlade;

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

struct Box {
    int32_t x, y, cx, cy;
};

// A guillotine layout of `pieces` parts: the largest rectangle is cut in two across its longer
// side until there are enough, then one part in three is made smaller than its rectangle, so
// the layout also has waste and cuts that do not run through.
TPacket MakeLayout(int pieces) {
    Lcg random(7 + static_cast<uint64_t>(pieces));
    std::vector<Box> boxes{{0, 0, kSheetX, kSheetY}};
    while (static_cast<int>(boxes.size()) < pieces) {
        const auto largest =
            std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
                return int64_t{a.cx} * a.cy < int64_t{b.cx} * b.cy;
            });
        Box box = *largest;
        boxes.erase(largest);
        if (box.cx >= box.cy) {
            const int32_t first = box.cx / 4 + random.Below(box.cx / 2);
            boxes.push_back({box.x, box.y, first, box.cy});
            boxes.push_back({box.x + first, box.y, box.cx - first, box.cy});
        } else {
            const int32_t first = box.cy / 4 + random.Below(box.cy / 2);
            boxes.push_back({box.x, box.y, box.cx, first});
            boxes.push_back({box.x, box.y + first, box.cx, box.cy - first});
        }
    }
    TPacket layout;
    layout.p_cx = kSheetX;
    layout.p_cy = kSheetY;
    for (const Box& box : boxes) {
        T2DStock part;
        part.p_lab = "P";
        part.p_offset = {box.x, box.y};
        part.p_cx = box.cx;
        part.p_cy = box.cy;
        if (random.Below(3) == 0) {
            part.p_cx -= random.Below(box.cx / 3);
            part.p_cy -= random.Below(box.cy / 3);
        }
        layout.used_parts.AddPanel(part);
    }
    return layout;
}

void BM_MergeAndSequence(benchmark::State& state) {
    JobOptions options;
    options.BLADE_WIDTH = kBlade;
    ScopedJobOptions installed(options);
    const TPacket layout = MakeLayout(static_cast<int>(state.range(0)));
    TMergeLine engine;
    for (auto _ : state) {
        BuildLayoutCutLines(engine, layout); // the edges of every piece, then Merge
        engine.GenCutSeqence();
        benchmark::DoNotOptimize(engine.GetCutCount());
    }
    state.counters["cuts"] = engine.GetCutCount();
}
BENCHMARK(BM_MergeAndSequence)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// The merge alone, for comparison.
void BM_Merge(benchmark::State& state) {
    JobOptions options;
    options.BLADE_WIDTH = kBlade;
    ScopedJobOptions installed(options);
    const TPacket layout = MakeLayout(static_cast<int>(state.range(0)));
    TMergeLine engine;
    for (auto _ : state) {
        BuildLayoutCutLines(engine, layout);
        benchmark::DoNotOptimize(engine.GetCutCount());
    }
}
BENCHMARK(BM_Merge)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kerfline
