#include "app/lists/cell_values.h"

#include "core/captions.h"
#include "core/measure.h"
#include "core/number_text.h"

namespace kerfline {

int32_t CellInteger(std::string_view text) {
    const auto value = ParseInt32(text);
    if (!value) {
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    }
    return *value;
}

int32_t NonNegativeInteger(std::string_view text) {
    const int32_t value = CellInteger(text);
    if (value < 0) {
        throw ConversionError("");
    }
    return value;
}

int32_t PositiveMeasure(std::string_view text) {
    const int32_t value = MeasureTextToInt(text);
    if (value <= 0) {
        throw ConversionError("");
    }
    return value;
}

int32_t NonNegativeMeasure(std::string_view text) {
    const int32_t value = MeasureTextToInt(text);
    if (value < 0) {
        throw ConversionError("");
    }
    return value;
}

std::string BracketMessage(std::string_view error, std::string_view key,
                           std::string_view default_text) {
    return "[" + std::string(error) + "]" + Captions().Text(key, default_text);
}

std::string FloatText(double value) {
    const std::string text = FormatSignificant(value, 15, DecimalSeparator());
    return text == "-0" ? "0" : text;
}

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text));
}

} // namespace kerfline
