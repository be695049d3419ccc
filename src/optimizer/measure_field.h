#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerfline {

// A measure edit of the Settings page read as a length: trimmed, fractions such as 12 3/4 allowed,
// an empty text is 0. Lengths cannot be negative.
struct MeasureFieldReading {
    std::optional<int32_t> value;
    std::string error; // the converter's message; empty for a negative value
};

MeasureFieldReading ReadMeasureField(std::string_view text);

// The text a refused field is reported with: "[" + error + "]" + the field's message.
std::string FieldErrorText(std::string_view error, std::string_view message);

} // namespace kerfline
