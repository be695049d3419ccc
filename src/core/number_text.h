#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerfline {

// The decimal separator of number texts shown to the user and typed by the user. DXF files
// always use "." and do not go through this setting.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Rounds to the nearest integer, ties to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
double RoundHalfEven(double value);

// Text of `value` rounded to `decimals` places with trailing zeros (and a bare point) removed,
// using `separator`. Never yields "-0".
std::string FormatTrimmed(double value, int decimals, char separator);

// Leading and trailing characters up to and including the blank removed, as the shop program has
// always trimmed typed texts (control characters count as blanks).
std::string_view TrimBlanks(std::string_view text);

// Integer text as the shop program has always read it: leading blanks, a sign, decimal digits or
// "$"/"0x" hexadecimal, nothing after, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

} // namespace kerfline
