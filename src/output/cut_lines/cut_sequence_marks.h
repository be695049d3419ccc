#pragma once

#include "core/geometry_types.h"
#include "output/cut_lines/merge_line.h"

#include <cstdint>
#include <vector>

namespace kerfline {

// Colour of the k-th cut (counting from 1) of the drawn sequence; nine colours in turn.
struct CutColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const CutColor&, const CutColor&) = default;
};
CutColor CutSequenceColor(int k);

// One cut of the sequence as a canvas draws it at scale `m_rate` (pixels per fixed-point unit):
// its number, written twice, its colour and its ends in pixels.
struct CutSequenceMark {
    int number = 0; // from 1
    CutColor color;
    TPoint from; // pt1
    TPoint to;   // pt2
    // Where the number is written: at the smaller end, and at the larger end moved back by the
    // font height on each axis along which the line runs.
    TPoint first_number;
    TPoint second_number;
};

// The marks of the engine's current sequence. `font_height` is the absolute font height in
// pixels; `m_offset` (pixels) shifts everything, as the printed page does.
std::vector<CutSequenceMark> CutSequenceMarks(const TMergeLine& engine, double m_rate,
                                              int font_height, TPoint m_offset = {});

} // namespace kerfline
