/*
 * Times seed generation and the search for schemes on generated jobs of 10, 40 or 150 part types,
 * nested or guillotine, with the job options installed for each benchmark's whole run. MakeJob
 * fills the parts, one sheet and the bounds; GenAllSeeds is then timed repeatedly on the same
 * object, while FindAllSchemes runs after one GenAllSeeds made outside the timing. Counters report
 * the seed list's size and the schemes gained in the last iteration.
 */
#include "core/job_options.h"
#include "engine/schemes.h"
#include "optimizer/seeds.h"

#include <benchmark/benchmark.h>
#include <random>

namespace kerfline {
namespace {

// A generated job: part types of 100..1200 x 100..800 with quantities 1..20 and one
// 3210 x 2250 sheet (stored sizes, no blade).
void MakeJob(TSeeds& seeds, int part_types) {
    // Same seed, distributions and draw order as GeneratedJob in run_jobs.cpp, so equal part
    // counts give equal parts.
    std::mt19937 generator(1234u + static_cast<unsigned>(part_types));
    std::uniform_int_distribution<int32_t> length(100, 1200);
    std::uniform_int_distribution<int32_t> width(100, 800);
    std::uniform_int_distribution<int32_t> quantity(1, 20);
    seeds.RemoveAll();
    for (int i = 0; i < part_types; ++i) {
        T2DStock part;
        part.p_id = i;
        part.p_lab = "P" + std::to_string(i);
        part.p_cx = length(generator) * 1000;
        part.p_cy = width(generator) * 1000;
        part.p_number = quantity(generator);
        part.owner = owPart;
        seeds.parts.AddPanel(part);
    }
    T2DStock sheet;
    sheet.p_id = 0;
    sheet.p_lab = "sheet";
    sheet.p_cx = 3210 * 1000;
    sheet.p_cy = 2250 * 1000;
    sheet.owner = owSheet;
    seeds.sheets.AddPanel(sheet);
    // The bounds are the sheet's own size.
    seeds.p_max_x = sheet.p_cx;
    seeds.p_max_y = sheet.p_cy;
}

JobOptions OptionsFor(int64_t guillotine) {
    JobOptions options;
    options.cut_mode = guillotine ? CUT_MODE::cmGuillotine : CUT_MODE::cmNested;
    return options;
}

void BM_GenAllSeeds(benchmark::State& state) {
    JobOptions options = OptionsFor(state.range(1));
    ScopedJobOptions scope(options);
    TSeeds seeds;
    MakeJob(seeds, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        seeds.GenAllSeeds();
    }
    state.counters["seeds"] = static_cast<double>(seeds.seedlist.size());
}

void BM_FindAllSchemes(benchmark::State& state) {
    JobOptions options = OptionsFor(state.range(1));
    ScopedJobOptions scope(options);
    TSeeds seeds;
    MakeJob(seeds, static_cast<int>(state.range(0)));
    seeds.GenAllSeeds();
    const TPacket frame(seeds.sheets[0]);
    int gained = 0;
    for (auto _ : state) {
        // A fresh set each iteration, so schemes from earlier iterations do not pile up.
        TSchemes schemes;
        gained = seeds.FindAllSchemes(seeds.parts, frame, schemes, false, 0);
        benchmark::DoNotOptimize(schemes);
    }
    state.counters["seeds"] = static_cast<double>(seeds.seedlist.size());
    state.counters["schemes"] = gained;
}

// Arguments: part types, guillotine (0 nested, 1 guillotine).
BENCHMARK(BM_GenAllSeeds)->ArgsProduct({{10, 40, 150}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllSchemes)->ArgsProduct({{10, 40, 150}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kerfline
