/*
 * Benchmarks copying a list of 1000 panels, by Copy into an existing list and by copy
 * construction, each with and without a shared part edge, and two conversions of measurement text
 * to integers. Items processed count panels copied or texts converted.
 */
#include "core/measure.h"
#include "core/panels.h"
#include "core/part_edge.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace kerfline {
namespace {

// Parts share their edge type with the list (argument 1), or have none (0).
TPanels ThousandPanels(bool with_edge_type) {
    TPanels panels;
    T2DStock panel;
    panel.owner = owPart;
    if (with_edge_type) {
        // One edge object is made before the loop, so all 1000 entries are built from a panel
        // holding the same pointer.
        panel.pPartEdge = std::make_shared<const TPartEdge>();
    }
    panel.MatType = "float 4mm";
    // The same T2DStock is reused: each pass overwrites id, label, sizes and offset before
    // AddPanel, e.g. i = 7 gives 300007 x 200007 at (70, 35).
    for (int i = 0; i < 1000; ++i) {
        panel.p_id = i;
        panel.p_lab = "P" + std::to_string(i);
        panel.p_cx = 300000 + i;
        panel.p_cy = 200000 + i;
        panel.p_offset = {i * 10, i * 5};
        panel.p_number = 1;
        panels.AddPanel(panel);
    }
    return panels;
}

void BM_CopyPanels1000(benchmark::State& state) {
    const TPanels source = ThousandPanels(state.range(0) != 0);
    // Declared outside the loop, so from the second iteration on Copy overwrites a list that
    // already holds 1000 panels.
    TPanels target;
    for (auto _ : state) {
        target.Copy(source);
        benchmark::DoNotOptimize(target);
    }
    state.SetItemsProcessed(state.iterations() * source.Count());
}
BENCHMARK(BM_CopyPanels1000)->Arg(0)->Arg(1);

void BM_ConstructPanels1000(benchmark::State& state) {
    const TPanels source = ThousandPanels(state.range(0) != 0);
    for (auto _ : state) {
        TPanels copy(source);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * source.Count());
}
BENCHMARK(BM_ConstructPanels1000)->Arg(0)->Arg(1);

void BM_ExtStrToInt(benchmark::State& state) {
    const TPubFunc converter;
    const std::vector<std::string> texts = {"3210", "2250.5", "12.3456", "0.0015", "-250.25", ""};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.ExtStrToInt(texts[i]));
        // Cycles through the six texts in order.
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtStrToInt);

void BM_MeasureTextToIntFraction(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureTextToInt("12 3/4"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureTextToIntFraction);

} // namespace
} // namespace kerfline
