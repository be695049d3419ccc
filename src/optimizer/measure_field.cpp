#include "optimizer/measure_field.h"

#include "core/measure.h"

namespace kerfline {

MeasureFieldReading ReadMeasureField(std::string_view text) {
    MeasureFieldReading reading;
    try {
        const int32_t value = MeasureTextToInt(text);
        if (value >= 0) {
            reading.value = value;
        }
    } catch (const ConversionError& error) {
        reading.error = error.what();
    }
    return reading;
}

std::string FieldErrorText(std::string_view error, std::string_view message) {
    std::string text = "[";
    text += error;
    text += ']';
    text += message;
    return text;
}

} // namespace kerfline
