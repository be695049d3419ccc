#include "output/cut_lines/cut_sequence_marks.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>

namespace kerfline {

namespace {

int32_t Scaled(double m_rate, int32_t value) {
    return static_cast<int32_t>(RoundHalfEven(m_rate * value));
}

} // namespace

CutColor CutSequenceColor(int k) {
    // blue, teal, fuchsia, green, maroon, lime, purple, red, black
    static constexpr std::array<CutColor, 9> kColors{{{0, 0, 255},
                                                      {0, 128, 128},
                                                      {255, 0, 255},
                                                      {0, 128, 0},
                                                      {128, 0, 0},
                                                      {0, 255, 0},
                                                      {128, 0, 128},
                                                      {255, 0, 0},
                                                      {0, 0, 0}}};
    const int index = ((k - 1) % 9 + 9) % 9;
    return kColors[static_cast<size_t>(index)];
}

std::vector<CutSequenceMark> CutSequenceMarks(const TMergeLine& engine, double m_rate,
                                              int font_height, TPoint m_offset) {
    std::vector<CutSequenceMark> marks;
    const auto& lines = engine.Lines();
    marks.reserve(lines.size());
    int k = 0;
    for (const TExtLine& line : lines) {
        ++k;
        CutSequenceMark mark;
        mark.number = k;
        mark.color = CutSequenceColor(k);
        mark.from = {m_offset.x + Scaled(m_rate, line.pt1.x),
                     m_offset.y + Scaled(m_rate, line.pt1.y)};
        mark.to = {m_offset.x + Scaled(m_rate, line.pt2.x),
                   m_offset.y + Scaled(m_rate, line.pt2.y)};
        const int32_t minX = std::min(line.pt1.x, line.pt2.x);
        const int32_t minY = std::min(line.pt1.y, line.pt2.y);
        const int32_t maxX = std::max(line.pt1.x, line.pt2.x);
        const int32_t maxY = std::max(line.pt1.y, line.pt2.y);
        mark.first_number = {m_offset.x + Scaled(m_rate, minX), m_offset.y + Scaled(m_rate, minY)};
        mark.second_number = {m_offset.x + Scaled(m_rate, maxX) - (minX == maxX ? 0 : font_height),
                              m_offset.y + Scaled(m_rate, maxY) - (minY == maxY ? 0 : font_height)};
        marks.push_back(mark);
    }
    return marks;
}

} // namespace kerfline
