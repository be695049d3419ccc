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
// using `separator`. Never yields "-0". Like every number text of the program it ignores the C
// library's locale, which a window toolkit sets from the user's (a comma there must not turn
// "90.5" into "90,5" behind the separator setting's back).
std::string FormatTrimmed(double value, int decimals, char separator);

// Text of `value` with at most `significant` significant digits, in plain or exponent form
// whichever is shorter (printf's "%g" in the C locale), using `separator`.
std::string FormatSignificant(double value, int significant, char separator);

// Leading and trailing characters up to and including the blank removed, as the shop program has
// always trimmed typed texts (control characters count as blanks).
std::string_view TrimBlanks(std::string_view text);

// Integer text as the shop program has always read it: leading blanks, a sign, decimal digits or
// "$"/"0x" hexadecimal, nothing after, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

} // namespace kerfline
