#pragma once

#include "core/job_options.h"

#include <QColor>

namespace kerfline::ui {

// Option colours are stored as 0x00BBGGRR, the order the option file has always used.
inline QColor ToQColor(OptionColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

inline OptionColor ToOptionColor(const QColor& color) {
    return static_cast<OptionColor>(color.red()) | (static_cast<OptionColor>(color.green()) << 8) |
           (static_cast<OptionColor>(color.blue()) << 16);
}

} // namespace kerfline::ui
