#include "core/number_text.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kerfline {

namespace {
std::atomic<char> g_separator{'.'};
}

char DecimalSeparator() {
    return g_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
    g_separator.store(separator, std::memory_order_relaxed);
}

double RoundHalfEven(double value) {
    // std::nearbyint honours the current rounding mode; the default mode is to-nearest-even,
    // but a library could have changed it, so compute explicitly.
    const double floor_value = std::floor(value);
    const double diff = value - floor_value;
    if (diff > 0.5) {
        return floor_value + 1.0;
    }
    if (diff < 0.5) {
        return floor_value;
    }
    return std::fmod(floor_value, 2.0) == 0.0 ? floor_value : floor_value + 1.0;
}

namespace {

// The point std::to_chars always writes, replaced by `separator`.
void UseSeparator(std::string& text, char separator) {
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = separator;
    }
}

} // namespace

std::string FormatTrimmed(double value, int decimals, char separator) {
    // std::to_chars rounds the exact binary value to nearest, ties to even, which is what every
    // measure text of the program wants; its room is the largest double's digits and the
    // decimals.
    std::string text(static_cast<size_t>(std::numeric_limits<double>::max_exponent10 + 8 +
                                         std::max(decimals, 0)),
                     '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, std::max(decimals, 0));
    text.resize(result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : 0);
    const auto point = text.find('.');
    if (point != std::string::npos) {
        auto last = text.find_last_not_of('0');
        if (last == point) {
            --last;
        }
        text.erase(last + 1);
    }
    UseSeparator(text, separator);
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::string FormatSignificant(double value, int significant, char separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    UseSeparator(text, separator);
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Integer text as the shop program has always read it: leading blanks, a sign, decimal digits
// or "$"/"0x" hexadecimal, nothing after, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > int64_t(INT32_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace kerfline
