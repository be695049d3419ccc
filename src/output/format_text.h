#pragma once

#include <string>

namespace kerfline {

// printf-style formatting into a string, for the fixed-width texts of the layout block and the
// G-code lines. "%s" takes a C string (pass `.c_str()`).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A real value with `decimals` places and the decimal separator of the user's number texts.
std::string FormatReal(double value, int decimals);

} // namespace kerfline
