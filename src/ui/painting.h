#pragma once

#include "core/measure.h"
#include "core/number_text.h"

#include <QPainter>
#include <QString>
#include <cstdint>
#include <string>

namespace kerfline::ui {

// Helpers shared by the screen drawing and the printout.

// A measure in pixels, rounded half to even as every placement of a drawing is.
inline int Px(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

inline QString QText(const std::string& text) {
    return QString::fromStdString(text);
}

// "(x,y)" with both as measure texts.
inline std::string PointText(int64_t x, int64_t y) {
    TPubFunc& converter = MeasureConverter();
    return "(" + converter.IntToExtStr(static_cast<int32_t>(x)) + "," +
           converter.IntToExtStr(static_cast<int32_t>(y)) + ")";
}

// Saves the painter's pen, font and transformation and restores them however the drawing ends.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterState() { painter_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& painter_;
};

} // namespace kerfline::ui
