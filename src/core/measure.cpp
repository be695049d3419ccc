#include "core/measure.h"

#include "core/number_text.h"

#include <optional>

namespace kerfline {

namespace {

using Int128 = __int128;

// Divides with rounding to nearest, ties to even; `divisor` > 0.
Int128 DivideHalfEven(Int128 dividend, Int128 divisor) {
    Int128 quotient = dividend / divisor;
    Int128 remainder = dividend % divisor;
    if (remainder < 0) { // floor division
        remainder += divisor;
        --quotient;
    }
    const Int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

// A decimal number read exactly: its value rounded to four decimals, times 10 000.
struct FourDecimals {
    Int128 scaled = 0;
};

constexpr Int128 kLimit = Int128(1) << 100; // far above anything that fits a measure

// Reads an optional sign, digits with at most one decimal separator and an optional exponent.
// The value is rounded to four decimals, ties to even. Returns nothing on a malformed text or a
// value too large to be a measure.
std::optional<FourDecimals> ReadFourDecimals(std::string_view text, char separator) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    int scale = 0; // digits after the separator
    bool seen_separator = false;
    bool seen_digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            seen_digit = true;
            if (digits.empty() && c == '0') {
                if (seen_separator) {
                    ++scale;
                }
                continue; // leading zeros carry no value
            }
            digits.push_back(c);
            if (seen_separator) {
                ++scale;
            }
        } else if (c == separator && !seen_separator) {
            seen_separator = true;
        } else {
            break;
        }
    }
    if (!seen_digit) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i >= text.size()) {
            return std::nullopt;
        }
        long exponent = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
        }
        scale += static_cast<int>(exponent_negative ? exponent : -exponent);
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    FourDecimals result;
    if (digits.empty()) {
        return result;
    }
    // value = digits / 10^scale; keep the digits that are at or above the fourth decimal.
    const long shift = 4L - scale; // multiply digits by 10^shift
    Int128 kept = 0;
    if (shift >= 0) {
        if (static_cast<long>(digits.size()) + shift > 30) {
            return std::nullopt;
        }
        for (char c : digits) {
            kept = kept * 10 + (c - '0');
        }
        for (long k = 0; k < shift; ++k) {
            kept *= 10;
        }
    } else {
        const long dropped = -shift;
        const long keep_count = static_cast<long>(digits.size()) - dropped;
        if (keep_count > 30) {
            return std::nullopt;
        }
        for (long k = 0; k < keep_count; ++k) {
            kept = kept * 10 + (digits[k] - '0');
        }
        // Compare the dropped digits with one half of the last kept place.
        int comparison = 0; // <0 below half, 0 exactly half, >0 above half
        if (keep_count < 0) {
            comparison = -1; // the first dropped digit is an implied zero
        } else {
            const char first = digits[keep_count];
            if (first != '5') {
                comparison = first < '5' ? -1 : 1;
            } else {
                for (size_t k = keep_count + 1; k < digits.size(); ++k) {
                    if (digits[k] != '0') {
                        comparison = 1;
                        break;
                    }
                }
            }
        }
        if (comparison > 0 || (comparison == 0 && kept % 2 != 0)) {
            ++kept;
        }
    }
    if (kept > kLimit) {
        return std::nullopt;
    }
    result.scaled = negative ? -kept : kept;
    return result;
}

std::string QuotedMessage(std::string_view text, const char* what) {
    return "'" + std::string(text) + "' is not a valid " + what + " value";
}

} // namespace

int32_t TPubFunc::ExtStrToInt(std::string_view sSrc) const {
    std::string_view text = TrimBlanks(sSrc);
    if (text.empty()) {
        text = "0";
    }
    const auto read = ReadFourDecimals(text, DecimalSeparator());
    if (!read) {
        throw ConversionError(QuotedMessage(sSrc, "floating point"));
    }
    const Int128 product = read->scaled * p_decimal;
    const Int128 value = DivideHalfEven(product, 10000);
    if (value > INT32_MAX || value < INT32_MIN) {
        throw ConversionError(QuotedMessage(sSrc, "floating point"));
    }
    return static_cast<int32_t>(value);
}

std::string TPubFunc::IntToExtStr(int32_t nSrc) const {
    // value = nSrc / p_decimal, rounded to four decimals: scaled = nSrc * 10000 / p_decimal.
    Int128 dividend = Int128(nSrc) * 10000;
    Int128 divisor = p_decimal;
    if (divisor < 0) {
        dividend = -dividend;
        divisor = -divisor;
    }
    if (divisor == 0) {
        divisor = 1;
    }
    const Int128 scaled = DivideHalfEven(dividend, divisor);
    const bool negative = scaled < 0;
    const Int128 magnitude = negative ? -scaled : scaled;
    std::string text = std::to_string(static_cast<long long>(magnitude / 10000));
    const int fraction = static_cast<int>(magnitude % 10000);
    if (fraction != 0) {
        std::string decimals = std::to_string(10000 + fraction).substr(1); // four digits
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += DecimalSeparator();
        text += decimals;
    }
    return negative ? "-" + text : text;
}

std::string TPubFunc::IntToExtStrWide(Int128 nSrc) const {
    if (nSrc < 0) {
        return "-" + IntToExtStrWide(-nSrc);
    }
    // Whole units as digits, the part below one unit as IntToExtStr writes it ("0.25" -> ".25").
    const Int128 unit = p_decimal > 0 ? p_decimal : 1;
    Int128 whole = nSrc / unit;
    const std::string below = IntToExtStr(static_cast<int32_t>(nSrc % unit));
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    return digits + below.substr(1);
}

std::string TPubFunc::IntToExtStr2(double nSrc) const {
    const double unit = static_cast<double>(p_decimal);
    return FormatTrimmed(nSrc / (unit * unit), 4, DecimalSeparator());
}

std::string TPubFunc::IntToExtStr3(double nSrc) const {
    return FormatTrimmed(nSrc / static_cast<double>(p_decimal), 4, DecimalSeparator());
}

int TPubFunc::decimal() const {
    switch (p_decimal) {
    case 1:
        return 0;
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return -1;
    }
}

void TPubFunc::set_decimal(int places) {
    static constexpr int32_t kMultipliers[] = {1, 10, 100, 1000};
    p_decimal = (places >= 0 && places <= 3) ? kMultipliers[places] : -1;
}

TPubFunc& MeasureConverter() {
    static TPubFunc converter;
    return converter;
}

std::string FracStrToExtStr(std::string_view input) {
    const std::string_view text = TrimBlanks(input);
    const size_t space = text.find(' ');
    const size_t slash = text.find('/');
    if (space == std::string_view::npos && slash == std::string_view::npos) {
        return std::string(text);
    }
    if (slash == std::string_view::npos) {
        return {};
    }
    if (space != std::string_view::npos && slash < space) {
        return {};
    }
    constexpr size_t kMaxPiece = 9999;
    const std::string_view whole_text =
        space == std::string_view::npos ? std::string_view("0") : text.substr(0, space);
    const std::string_view fraction =
        space == std::string_view::npos ? text : text.substr(space + 1, kMaxPiece);
    const size_t fraction_slash = fraction.find('/');
    const std::string_view numerator_text = fraction.substr(0, fraction_slash);
    const std::string_view denominator_text = fraction.substr(fraction_slash + 1, kMaxPiece);

    const auto whole = ParseInt32(whole_text);
    if (!whole) {
        return "[" + QuotedMessage(whole_text, "integer") + "]";
    }
    const auto numerator = ParseInt32(numerator_text);
    if (!numerator) {
        return "[" + QuotedMessage(numerator_text, "integer") + "]";
    }
    const auto denominator = ParseInt32(denominator_text);
    if (!denominator) {
        return "[" + QuotedMessage(denominator_text, "integer") + "]";
    }
    if (*denominator == 0) {
        return "[]";
    }
    const double value =
        static_cast<double>(*whole) + static_cast<double>(*numerator) / *denominator;
    return FormatSignificant(value, 15, DecimalSeparator());
}

int32_t MeasureTextToInt(std::string_view text) {
    return MeasureConverter().ExtStrToInt(FracStrToExtStr(text));
}

} // namespace kerfline
