#pragma once

#include "core/panels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerfline {

// A count vector as panel records: entry i has p_id i, label "Pi", material "glass" or "board"
// in turn, size 100 (i + 1) x 10 and the given count.
inline TPanels Counts(const std::vector<int32_t>& counts) {
    TPanels panels;
    for (size_t i = 0; i < counts.size(); ++i) {
        T2DStock panel;
        panel.p_id = static_cast<int32_t>(i);
        panel.p_lab = "P" + std::to_string(i);
        panel.MatType = i % 2 == 0 ? "glass" : "board";
        panel.p_cx = 100 * static_cast<int32_t>(i + 1);
        panel.p_cy = 10;
        panel.p_number = counts[i];
        panels.AddPanel(panel);
    }
    return panels;
}

inline std::vector<int32_t> CountsOf(const TPanels& panels) {
    std::vector<int32_t> counts;
    for (const T2DStock& panel : panels) {
        counts.push_back(panel.p_number);
    }
    return counts;
}

} // namespace kerfline
