#pragma once

#include "core/job_options.h"
#include "core/panel.h"
#include "core/panels.h"
#include "engine/packet.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kerfline::testing {

// Every test runs with its own options, installed on the test's thread.
class EngineTest : public ::testing::Test {
protected:
    JobOptions options;

private:
    ScopedJobOptions installed_{options};
};

// A rectangle with its split counter, as the free list holds it.
struct FreeRect {
    int32_t x, y, cx, cy;
    int32_t counter = 0;
    friend bool operator==(const FreeRect&, const FreeRect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const FreeRect& r) {
        return out << "(" << r.x << "," << r.y << ") " << r.cx << "x" << r.cy << " #" << r.counter;
    }
};

inline std::vector<FreeRect> FreeList(const TPanels& rects) {
    std::vector<FreeRect> list;
    for (const T2DStock& r : rects) {
        list.push_back({r.p_offset.x, r.p_offset.y, r.p_cx, r.p_cy, r.count_available_offcut});
    }
    return list;
}

inline std::vector<FreeRect> FreeList(const TPacket& packet) {
    return FreeList(packet.available_rects);
}

inline T2DStock Panel(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t id = 0,
                      std::string label = {}) {
    T2DStock panel;
    panel.p_offset = {x, y};
    panel.p_cx = cx;
    panel.p_cy = cy;
    panel.p_id = id;
    panel.p_number = 1;
    panel.p_lab = std::move(label);
    return panel;
}

// A count vector of `types` part types (entry i has p_id i), every count 0.
inline TPanels PartTypes(int types, int32_t cx = 100, int32_t cy = 100) {
    TPanels list;
    for (int i = 0; i < types; ++i) {
        T2DStock part = Panel(0, 0, cx, cy, i, "P" + std::to_string(i));
        part.p_number = 0;
        list.AddPanel(part);
    }
    return list;
}

// An empty layout of the given size over `types` part types.
inline TPacket Sheet(int32_t cx, int32_t cy, int types = 1) {
    TPacket sheet(PartTypes(types));
    sheet.p_cx = cx;
    sheet.p_cy = cy;
    sheet.p_id = 0;
    sheet.p_lab = "Sheet";
    sheet.RemoveAll();
    return sheet;
}

// A layout holding the given panels, placed through the free-list update.
inline TPacket Layout(int32_t cx, int32_t cy, const std::vector<TRect>& rects) {
    TPacket sheet = Sheet(cx, cy);
    for (const TRect& r : rects) {
        sheet.AddPanel(Panel(r.left, r.top, r.Width(), r.Height()));
    }
    return sheet;
}

inline std::vector<int32_t> Counts(const TPacket& packet) {
    std::vector<int32_t> counts;
    for (const T2DStock& entry : packet.numbers.ToPanels()) {
        counts.push_back(entry.p_number);
    }
    return counts;
}

// Deterministic generator for the randomized cases (the same cases on every run).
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

} // namespace kerfline::testing
