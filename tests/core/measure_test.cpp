/*
 * Tests the fixed-point measure conversions of TPubFunc, which read decimal text into int32
 * thousandths (by default) with ties to even and write values back as the shortest text. It also
 * covers the free helpers behind them: fraction rewriting, integer parsing, half-even rounding and
 * trimmed or significant-digit formatting. The decimal separator is a process-wide setting these
 * conversions read, so a test that changes it restores it through SeparatorGuard. The last test
 * repeats conversions under a C-library decimal-comma locale to show that the output follows the
 * program's own separator only.
 */
#include "core/measure.h"
#include "core/number_text.h"
#include "tests/support/comma_locale.h"

#include <cfloat>
#include <cstdio>
#include <gtest/gtest.h>

namespace kerfline {
namespace {

// Restores the process-wide separator whatever a test did with it.
class SeparatorGuard {
public:
    // The separator is read once here and written back in the destructor, so it is restored even
    // when an ASSERT ends the test early.
    SeparatorGuard() : saved_(DecimalSeparator()) {}
    ~SeparatorGuard() { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

struct TextToMeasure {
    const char* text;
    int32_t expected;
};

TEST(ExtStrToInt, ReadsDecimalsRoundingTiesToEven) {
    const TPubFunc converter;
    // At the default scale of 1000 the expected values are those of rounding to four decimals
    // first and then to thousandths, ties to even each time. For example, 0.00051 becomes 0.0005,
    // then 0.5, then 0, while 0.00061 becomes 0.0006 and then 1. The last two rows are the int32
    // limits; INT32_MIN is written as -2147483647 - 1 because 2147483648 is not an int literal.
    const TextToMeasure cases[] = {
        {"", 0},
        {"   ", 0},
        {"12.5", 12500},
        {" 3 ", 3000},
        {"-0.25", -250},
        {"12.3456", 12346},
        {"1.2345", 1234},
        {"0.0005", 0},
        {"0.0015", 2},
        {"0.0025", 2},
        {"2.0035", 2004},
        {"0.00049", 0},
        {"0.00051", 0},
        {"0.00061", 1},
        {"0.00005", 0},
        {"0.00015", 0},
        {"+7", 7000},
        {".5", 500},
        {"1.", 1000},
        {"1e3", 1000000},
        {"2.5E-2", 25},
        {"2147483.647", 2147483647},
        {"-2147483.648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converter.ExtStrToInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The refused texts include a comma while the separator is '.', an exponent without digits, a lone
// separator, one thousandth past INT32_MAX and a number far past any int32. The message must quote
// the text exactly.
TEST(ExtStrToInt, RefusesWhatIsNotANumberWithTheTextInTheMessage) {
    const TPubFunc converter;
    for (const char* text : {"abc", "12,5", "1.2.3", "1 2", "--1", "1e", "e5", ".", "2147483.648",
                             "99999999999999999999999999999999999"}) {
        try {
            converter.ExtStrToInt(text);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as uncaught.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(ExtStrToInt, FollowsTheDecimalSeparatorSetting) {
    SeparatorGuard guard;
    // Under ',' the dot is no longer a separator, and IntToExtStr writes a comma as well.
    SetDecimalSeparator(',');
    const TPubFunc converter;
    EXPECT_EQ(converter.ExtStrToInt("12,75"), 12750);
    EXPECT_THROW(converter.ExtStrToInt("12.75"), ConversionError);
    EXPECT_EQ(converter.IntToExtStr(12750), "12,75");
}

TEST(ExtStrToInt, UsesTheConfiguredDecimalPlaces) {
    TPubFunc converter;
    converter.set_decimal(1);
    // With one decimal place the scale is 10, so 12.35 gives 123.5, which rounds to the even 124.
    EXPECT_EQ(converter.ExtStrToInt("12.25"), 122); // 122.5, tie to even
    EXPECT_EQ(converter.ExtStrToInt("12.35"), 124);
    EXPECT_EQ(converter.IntToExtStr(125), "12.5");
}

// Trailing zeros and a bare separator are dropped; the sign is kept even when only thousandths
// remain, as in -0.001.
TEST(IntToExtStr, ShowsTheFewestDigits) {
    const TPubFunc converter;
    const std::pair<int32_t, const char*> cases[] = {
        {12500, "12.5"}, {3000, "3"}, {-250, "-0.25"}, {1, "0.001"},
        {-1000, "-1"},   {0, "0"},    {-1, "-0.001"},  {2147483647, "2147483.647"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(converter.IntToExtStr(value), text) << value;
    }
}

TEST(IntToExtStr, SumsBeyondSixtyFourBitsAreWrittenExactly) {
    const TPubFunc converter;
    // The product is 4611686014132420609; three of them make 13835058042397261827 thousandths.
    // That is above INT64_MAX but fits __int128.
    const __int128 price = 2147483647;    // 2147483.647
    const __int128 quantity = 2147483647; // sheets
    const struct {
        __int128 value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {250, "0.25"},
        {-1000, "-1"},
        {int64_t{INT32_MAX} * 1000 + 5, "2147483647.005"},
        // Three such rows: beyond 2^63, which a 64-bit sum turned negative.
        {3 * price * quantity, "13835058042397261.827"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converter.IntToExtStrWide(c.value), c.text);
    }
}

TEST(IntToExtStr, AreasAndDoubleLengthsRoundToFourDecimals) {
    const TPubFunc converter;
    // IntToExtStr2 reads square thousandths: 1500000 / 1000^2 gives 1.5. 123 gives 0.000123, which
    // shows as 0.0001. -10 rounds to zero and shows without a sign. IntToExtStr3 divides by 1000
    // once, so 1234.56789 becomes 1.2346.
    EXPECT_EQ(converter.IntToExtStr2(1500000.0), "1.5");
    EXPECT_EQ(converter.IntToExtStr2(7222500000000.0), "7222500");
    EXPECT_EQ(converter.IntToExtStr2(123.0), "0.0001");
    EXPECT_EQ(converter.IntToExtStr2(-10.0), "0");
    EXPECT_EQ(converter.IntToExtStr3(1234.56789), "1.2346");
    EXPECT_EQ(converter.IntToExtStr3(-2500.0), "-2.5");
}

TEST(Decimal, MapsPlacesAndMultipliers) {
    TPubFunc converter;
    for (int places = 0; places <= 3; ++places) {
        // Places 0 to 3 map to multipliers 1, 10, 100 and 1000, and decimal() reads the places
        // back from p_decimal.
        converter.set_decimal(places);
        EXPECT_EQ(converter.decimal(), places);
    }
    converter.set_decimal(2);
    EXPECT_EQ(converter.p_decimal, 100);
    converter.set_decimal(4);
    // A place count out of range stores -1, and any multiplier that is not one of the four powers
    // reads back as -1.
    EXPECT_EQ(converter.p_decimal, -1);
    EXPECT_EQ(converter.decimal(), -1);
    converter.p_decimal = 25;
    EXPECT_EQ(converter.decimal(), -1);
}

TEST(FracStrToExtStr, RewritesFractionsAndLeavesOtherTexts) {
    // A text with neither blank nor slash is only trimmed. A whole part and a fraction become a
    // decimal with 15 significant digits. A blank with no slash, or a slash before the blank,
    // gives an empty text. Integer errors are returned in brackets, and a zero denominator returns
    // "[]". A denominator past int32 range is refused as an integer.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.5"}, // no space, no slash: unchanged
        {"  7  ", "7"},   // trimmed
        {"12 3/4", "12.75"},
        {"3/8", "0.375"},
        {"1/3", "0.333333333333333"},
        {"12 5", ""},  // a space but no slash
        {"4/2 1", ""}, // slash before the space
        {"-3/4", "-0.75"},
        {"2  1/2", "2.5"}, // blanks before an integer are read over
        {"1/0", "[]"},
        {"a 1/2", "['a' is not a valid integer value]"},
        {"1 x/2", "['x' is not a valid integer value]"},
        {"1 1/2 ", "1.5"},
        {"1 1/2x", "['2x' is not a valid integer value]"},
        {"3/99999999999", "['99999999999' is not a valid integer value]"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FracStrToExtStr(text), expected) << '"' << text << '"';
    }
}

TEST(MeasureTextToInt, ConvertsThroughTheFractionRule) {
    // The fraction rewrite runs first and its result goes to ExtStrToInt. An empty rewrite
    // therefore reads as 0, and 1/3 becomes 0.333333333333333, which rounds to 333.
    EXPECT_EQ(MeasureTextToInt("3/4"), 750);
    EXPECT_EQ(MeasureTextToInt("12 3/4"), 12750);
    EXPECT_EQ(MeasureTextToInt("12 5"), 0);
    EXPECT_EQ(MeasureTextToInt("4/2 1"), 0);
    EXPECT_EQ(MeasureTextToInt("1/3"), 333);
    try {
        MeasureTextToInt("1/0");
        ADD_FAILURE() << "a zero denominator was accepted";
    } catch (const ConversionError& error) {
        // The bracketed text that the rewrite returns for 1/0 is what the conversion then refuses
        // and quotes.
        EXPECT_EQ(std::string(error.what()), "'[]' is not a valid floating point value");
    }
}

TEST(ParseInt32, ReadsIntegersAsTyped) {
    // Leading blanks and a sign are accepted, and '$' or "0x" selects hexadecimal. Trailing
    // blanks, fractions, values outside int32, a prefix with no digits and blank texts all give no
    // value.
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32("  -7"), -7);
    EXPECT_EQ(ParseInt32("$1F"), 31);
    EXPECT_EQ(ParseInt32("0x10"), 16);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    for (const char* bad : {"", "  ", "7 ", "1.5", "2147483648", "-2147483649", "0x", "x1"}) {
        EXPECT_FALSE(ParseInt32(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(RoundHalfEven, RoundsTiesToEven) {
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, 0},
                                               {-1.5, -2}, {2.49, 2}, {2.51, 3}, {-2.6, -3}};
    for (const auto& [value, expected] : cases) {
        // Only exact halves go to the even neighbour; other values round to the nearest integer in
        // either sign.
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

TEST(FormatTrimmed, RoundsTiesToEvenAndDropsTrailingZeros) {
    const struct {
        double value;
        int decimals;
        char separator;
        const char* expected;
    } cases[] = {
        {90.0, 2, '.', "90"},
        {87.456, 2, '.', "87.46"},
        {0.125, 2, '.', "0.12"},
        {0.375, 2, '.', "0.38"},
        {-0.001, 2, '.', "0"},
        {12.5, 4, ',', "12,5"},
        {1e15, 4, '.', "1000000000000000"},
        {2.0, 0, '.', "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTrimmed(c.value, c.decimals, c.separator), c.expected) << c.value;
    }
    // The largest double has room too.
    EXPECT_EQ(FormatTrimmed(DBL_MAX, 4, '.').size(), 309u);
    EXPECT_EQ(FormatTrimmed(-DBL_MAX, 4, '.').size(), 310u);
}

TEST(FormatSignificant, WritesAsPrintfsGeneralFormInTheCLocale) {
    EXPECT_EQ(FormatSignificant(12.75, 15, '.'), "12.75");
    EXPECT_EQ(FormatSignificant(1.0 / 3.0, 15, '.'), "0.333333333333333");
    // 0.1 + 0.2 is 0.30000000000000004 in double, which 15 significant digits write as 0.3. The
    // given separator replaces the point.
    EXPECT_EQ(FormatSignificant(0.1 + 0.2, 15, ','), "0,3");
    EXPECT_EQ(FormatSignificant(1e-5, 15, '.'), "1e-05");
    EXPECT_EQ(FormatSignificant(1e20, 15, '.'), "1e+20");
}

// A window toolkit sets the C library's locale from the user's. Under a decimal comma, measures
// and figures must read and show exactly as under the C locale: the separator is the program's
// own setting, never the locale's.
TEST(NumberTexts, IgnoreADecimalCommaInTheCLibrarysLocale) {
    const test::CommaLocale german;
    ASSERT_TRUE(german.active()) << german.error();
    // Checks that the comma locale is in force before the checks below. Without it, the dotted
    // results would prove nothing about the locale.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 12.75);
    ASSERT_STREQ(printed, "12,75") << "the comma locale is not in force";

    EXPECT_EQ(FracStrToExtStr("12 3/4"), "12.75");
    EXPECT_EQ(FracStrToExtStr("1/3"), "0.333333333333333");
    EXPECT_EQ(MeasureTextToInt("12 3/4"), 12750);
    EXPECT_EQ(MeasureTextToInt("3/8"), 375);
    EXPECT_EQ(MeasureTextToInt("12.5"), 12500);
    const TPubFunc converter;
    EXPECT_EQ(converter.IntToExtStr(12750), "12.75");
    EXPECT_EQ(converter.IntToExtStr2(1500000.0), "1.5");
    EXPECT_EQ(converter.IntToExtStr3(1234.56789), "1.2346");
    EXPECT_EQ(FormatTrimmed(90.0, 2, '.'), "90");
    EXPECT_EQ(FormatTrimmed(87.456, 2, '.'), "87.46");
    EXPECT_EQ(FormatSignificant(0.1 + 0.2, 15, '.'), "0.3");
}

} // namespace
} // namespace kerfline
