/*
 * Checks the DXF writer TDXFOut, whose calls append alternating group-code and value lines to
 * StringList. It covers number formatting, the header, layer table and trailer, entities on the
 * current layer, scaling between coordinate ranges, rectangles and ellipses, and saving. Most
 * tests compare StringList with an exact expected list, so they pin down the order of codes and
 * values as well as their text. The last constructor argument sets the number of decimals: 3
 * prints "12.500", 2 prints "1.00" and 1 prints "1.0". The layer table read after Trailer lists
 * the layers the entities used since Header.
 */
#include "output/dxf/dxf_writer.h"
#include "tests/output/output_test_support.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace kerfline {
namespace {

using testing::OutputTest;

// Copies the lines from index `from` to the end; `from` must not exceed the list's size.
std::vector<std::string> Tail(const TDXFOut& out, size_t from) {
    return {out.StringList.begin() + static_cast<std::ptrdiff_t>(from), out.StringList.end()};
}

// Values round half to even on their exact binary value, and the text never grows beyond 32
// characters.
TEST(DxfNumbers, FixedDecimalsWithAPointAtMost32Characters) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 0, 0, 4, 3);
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.500"},
        {-0.25, "-0.250"},
        {0, "0.000"},
        {1.0005, "1.000"},  // the binary value lies just below the half
        {2.0625, "2.062"},  // an exact tie goes to even
        {-0.0004, "0.000"}, // no sign on a value that rounds to zero
        {123456789.125, "123456789.125"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(out.FToA(value), text) << value;
    }
    // With no decimals there is no point either: 2.5 is a tie and goes to the even 2.
    out.Decimals = 0;
    EXPECT_EQ(out.FToA(2.5), "2");
    // Thirty decimals would make 7 + 1 + 30 = 38 characters for 1234567.5, so the decimals shrink
    // to 24 to fit the 32-character limit.
    out.Decimals = 30;
    EXPECT_EQ(out.FToA(1234567.5), "1234567.500000000000000000000000");
    EXPECT_EQ(out.FToA(1234567.5).size(), 32u);
    // Past sixteen digits before the point: scientific notation.
    EXPECT_EQ(out.FToA(1e17), "1.000000000000000E+17");
}

// The writer's numbers must follow neither the program's decimal separator setting nor the C
// library's LC_NUMERIC locale.
TEST(DxfNumbers, APointWhateverTheSeparatorSettings) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 0, 0, 4, 3);
    SetDecimalSeparator(',');
    // A C library locale with a decimal comma, when the machine has one.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Tries a few common names and keeps the first the system accepts. If none exists, the locale
    // stays as it was and only the separator setting is exercised.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    EXPECT_EQ(out.FToA(-1234.5), "-1234.500");
    // A LINE begins "0", "LINE", "8", the layer, "10", so index 5 holds the x of its start.
    out.Line(1.25, 2.5, 0, 3, 4, 0);
    EXPECT_EQ(out.StringList[5], "1.250");
    // Both settings are process-wide, so they are put back for the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
    SetDecimalSeparator('.');
}

// Header resets the layer to "0" even after SetLayer and declares the code page. It takes $LIMMAX
// from the seventh and eighth constructor arguments, writes a layer table holding only layer 0,
// and leaves the ENTITIES section open.
TEST_F(OutputTest, HeaderDeclaresTheCodePageTheLimitsAndLayerZero) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 1000.5, 900, 4, 3);
    out.SetLayer("parts");
    out.Header();
    EXPECT_EQ(out.LayerName, "0");
    EXPECT_EQ(out.StringList,
              (std::vector<std::string>{
                  "0",  "SECTION",    "2",  "HEADER",  "9",  "$DWGCODEPAGE", "3",  "ANSI_1252",
                  "9",  "$LIMMIN",    "10", "0.000",   "20", "0.000",        "9",  "$LIMMAX",
                  "10", "1000.500",   "20", "900.000", "0",  "ENDSEC",       "0",  "SECTION",
                  "2",  "TABLES",     "0",  "TABLE",   "2",  "LAYER",        "70", "1",
                  "0",  "LAYER",      "2",  "0",       "70", "64",           "62", "7",
                  "6",  "CONTINUOUS", "0",  "ENDTAB",  "0",  "ENDSEC",       "0",  "SECTION",
                  "2",  "ENTITIES"}));
    // Trailer closes ENTITIES and ends the file with EOF.
    out.Trailer();
    EXPECT_EQ(Tail(out, out.StringList.size() - 4),
              (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
    // Text ends every line with CR LF, the last one included.
    EXPECT_EQ(out.Text().substr(0, 18), "0\r\nSECTION\r\n2\r\nHEA");
    EXPECT_EQ(out.Text().substr(out.Text().size() - 5), "EOF\r\n");
}

// Five uses of four spellings give three entries. A name's first spelling is kept, later names
// that differ only in case reuse it, and the "0" that Header declares is not repeated.
TEST_F(OutputTest, TheLayerTableDeclaresEveryLayerUsed) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 10, 10, 4, 1);
    out.Header();
    for (const char* layer : {"parts", "0", "Parts", "scraps", "parts"}) {
        out.SetLayer(layer);
        out.Point(1, 1, 0);
    }
    out.Trailer();
    const std::vector<std::string>& lines = out.StringList;
    // The search matches whole lines, so it finds the "TABLE" value line that opens the layer
    // table.
    const auto table = std::find(lines.begin(), lines.end(), "TABLE");
    const auto end = std::find(lines.begin(), lines.end(), "ENDTAB");
    std::vector<std::string> declared;
    for (auto it = table; it != end; ++it) {
        // Each entry is "LAYER" followed by code "2" and the name. The table head's "LAYER" is
        // followed by "70", so it is skipped.
        if (*it == "LAYER" && it[1] == "2") {
            declared.push_back(it[2]);
        }
    }
    // Names are the same layer whatever their case; "0" is declared once.
    EXPECT_EQ(declared, (std::vector<std::string>{"0", "parts", "scraps"}));
    // table[4] is the value after code 70 in the sequence "TABLE", "2", "LAYER", "70", count.
    EXPECT_EQ(table[4], "3"); // the number of entries
}

// SetLayer cuts a name to its first 32 characters, while DText writes its text whole.
TEST_F(OutputTest, EntitiesAreWrittenOnTheCurrentLayer) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 10, 10, 4, 2);
    out.SetLayer("a layer name that is longer than thirty-two characters");
    EXPECT_EQ(out.LayerName, "a layer name that is longer than");
    // Characters, not bytes: a cut never splits one.
    out.SetLayer("Glasscheiben für die Außentüren im Erdgeschoss");
    // These 32 characters end in a space and take more than 32 bytes in UTF-8, since ü and ß need
    // two bytes each.
    EXPECT_EQ(out.LayerName, "Glasscheiben für die Außentüren ");
    out.SetLayer("L");
    // Arc writes its angles in degrees under codes 50 and 51. Its coordinates, like those of Point
    // and DText, go out as given, while DCircle divides its centre and radius by 1000, so 1500
    // becomes "1.50".
    out.Arc(1, 2, 0, 3, 90, 180);
    out.DText(1, 2, 0, 4, 0, "a text longer than thirty-two characters is kept whole");
    out.DCircle(1500, -2500, 0, 750);
    out.Point(1, 1, 0);
    EXPECT_EQ(out.StringList,
              (std::vector<std::string>{
                  "0",      "ARC",   "8",
                  "L",      "10",    "1.00",
                  "20",     "2.00",  "30",
                  "0.00",   "40",    "3.00",
                  "50",     "90.00", "51",
                  "180.00", "0",     "TEXT",
                  "8",      "L",     "10",
                  "1.00",   "20",    "2.00",
                  "30",     "0.00",  "40",
                  "4.00",   "1",     "a text longer than thirty-two characters is kept whole",
                  "50",     "0.00",  "0",
                  "CIRCLE", "8",     "L",
                  "10",     "1.50",  "20",
                  "-2.50",  "30",    "0.00",
                  "40",     "0.75",  "0",
                  "POINT",  "8",     "L",
                  "10",     "1.00",  "20",
                  "1.00",   "30",    "0.00"}));
}

// ToX and ToY scale by target size over source size: 5 * 100 / 10 = 50 across and 5 * 100 / 20 =
// 25 up. With a source size of zero, values pass through unchanged.
TEST(DxfScale, MapsTheSourceRangeOntoTheTargetRange) {
    const TDXFOut scaled(0, 0, 10, 20, 0, 0, 100, 100, 4, 3);
    EXPECT_DOUBLE_EQ(scaled.ToX(5), 50);
    EXPECT_DOUBLE_EQ(scaled.ToY(5), 25);
    const TDXFOut unscaled(0, 0, 0, 0, 0, 0, 100, 100, 4, 3);
    EXPECT_DOUBLE_EQ(unscaled.ToX(7.5), 7.5);
    EXPECT_DOUBLE_EQ(unscaled.ToY(-3), -3);

    // DCPolyLineArc writes one VERTEX on the current layer "0", with its bulge under code 42.
    TDXFOut bulge(0, 0, 0, 0, 0, 0, 1, 1, 4, 3);
    bulge.DCPolyLineArc(1, 2, 0, 0.5);
    EXPECT_EQ(bulge.StringList,
              (std::vector<std::string>{"0", "VERTEX", "8", "0", "10", "1.000", "20", "2.000", "30",
                                        "0.000", "42", "0.500"}));
}

// By default DRect writes a POLYLINE head with codes 66 and 70 set to 1 and a zero point. It
// follows with four VERTEX entries from values in thousandths, 1000 becoming "1.0", and then
// SEQEND.
TEST_F(OutputTest, RectanglesArePolylinesUnlessTheCaptionSaysOtherwise) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 10, 10, 4, 1);
    out.SetLayer("R");
    out.DRect({1000, -2000, 3000, -4000});
    EXPECT_EQ(
        out.StringList,
        (std::vector<std::string>{
            "0",  "POLYLINE", "8", "R",      "66", "1", "10", "0.0", "20", "0.0",  "30", "0.0",
            "70", "1",        "0", "VERTEX", "8",  "R", "10", "1.0", "20", "-2.0", "30", "0.0",
            "70", "1",        "0", "VERTEX", "8",  "R", "10", "3.0", "20", "-2.0", "30", "0.0",
            "70", "1",        "0", "VERTEX", "8",  "R", "10", "3.0", "20", "-4.0", "30", "0.0",
            "70", "1",        "0", "VERTEX", "8",  "R", "10", "1.0", "20", "-4.0", "30", "0.0",
            "70", "1",        "0", "SEQEND", "8",  "R"}));

    // Answering "N" to this caption switches DRect to four separate LINE entities.
    Captions().Set("DXF Polyline Exporting", "N");
    // Clear empties StringList, so only the second rectangle is compared.
    out.Clear();
    out.DRect({1000, -2000, 3000, -4000});
    const std::vector<std::string> line = {"0",  "LINE", "8",  "R",   "10", "1.0",  "20", "-2.0",
                                           "30", "0.0",  "11", "3.0", "21", "-2.0", "31", "0.0"};
    // Each LINE takes 16 lines: the entity, its layer and two points of three coordinates each.
    ASSERT_EQ(out.StringList.size(), 4 * line.size());
    EXPECT_EQ(Tail(out, 0).front(), "0");
    EXPECT_EQ(std::vector<std::string>(out.StringList.begin(), out.StringList.begin() + 16), line);
    // The fourth line closes the outline back to its start.
    EXPECT_EQ(std::vector<std::string>(out.StringList.end() - 6, out.StringList.end()),
              (std::vector<std::string>{"11", "1.0", "21", "-2.0", "31", "0.0"}));
}

// WalkEllipse gives x positions rising from the box's left edge, each with the upper and lower y
// of the ellipse inscribed in the box.
TEST(DxfEllipse, TheWalkGoesRoundTheWholeEllipseWhateverItsShape) {
    struct Box {
        double width, height;
    };
    // Wide, round, and tall up to 1:16 (the walk of a 100 x 900 oval used to stop at x = 93.86
    // and close with a straight line across it).
    for (const auto& [width, height] : {Box{200000, 100000}, Box{50000, 49000}, Box{1000, 8000},
                                        Box{100000, 900000}, Box{100000, 1600000}}) {
        // Width-to-height ratios of 2:1, nearly 1:1, 1:8, 1:9 and 1:16.
        const EllipseWalk walk = WalkEllipse(1000, 2000, 1000 + width, 2000 + height);
        ASSERT_GE(walk.x.size(), 2u);
        EXPECT_EQ(walk.x.front(), 1000);
        EXPECT_EQ(walk.upper.front(), 2000 + height / 2);
        const double a = width / 2;
        const double b = height / 2;
        const double cx = 1000 + a;
        const double cy = 2000 + b;
        for (size_t i = 1; i < walk.x.size(); ++i) {
            ASSERT_GT(walk.x[i], walk.x[i - 1]);
            ASSERT_LE(walk.x[i], 1000 + width);
            // Upper and lower points are mirror images close to the ellipse (a point whose
            // chord could not be shortened enough keeps the height of its last try, a step of
            // at most a 1024th of a hundredth of the width further on).
            const double x = walk.x[i] - cx;
            const double y = walk.upper[i] - cy;
            // This is the first-order distance from the point to the ellipse: the implicit
            // function's value divided by the length of its gradient.
            const double off = std::fabs(x * x / (a * a) + y * y / (b * b) - 1) /
                               std::hypot(2 * x / (a * a), 2 * y / (b * b));
            // The allowance is a 50000th of the width, for example 4 units for a width of 200000.
            EXPECT_LE(off, width / 100 / 500) << width << " x " << height << " at x " << x;
            EXPECT_DOUBLE_EQ(walk.upper[i] - cy, cy - walk.lower[i]);
        }
        // The closing line at the far end lies within a 25 000th of the width of the ellipse's
        // rightmost point, so it cuts off nothing of it.
        EXPECT_GE(walk.x.back(), 1000 + width * (1 - 1.0 / 25000)) << width << " x " << height;
    }
    // A box without width has nothing to walk.
    EXPECT_EQ(WalkEllipse(1000, 0, 1000, 500).x.size(), 1u);
}

// DEllipse writes a single POLYLINE with two vertices per walk point, here for a box given with a
// negative height.
TEST_F(OutputTest, AnEllipseIsOneClosedPolylineOverBothHalves) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 10, 10, 4, 3);
    out.DEllipse(0, 0, 0, 300000, -100000, 0);
    const EllipseWalk walk = WalkEllipse(0, 0, 300000, -100000);
    const auto count = [&](const std::string& word) {
        return std::count(out.StringList.begin(), out.StringList.end(), word);
    };
    EXPECT_EQ(count("POLYLINE"), 1);
    EXPECT_EQ(count("SEQEND"), 1);
    EXPECT_EQ(count("VERTEX"), static_cast<long>(2 * walk.x.size()));
}

// SaveToFile returns its failure as text, which carries the operating system's message for the
// missing folder.
TEST_F(OutputTest, AFailedSaveReportsTheSystemsReason) {
    TDXFOut out(0, 0, 0, 0, 0, 0, 10, 10, 4, 3);
    out.Header();
    out.Trailer();
    const std::string error = out.SaveToFile("/nonexistent-folder/drawing.dxf");
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
} // namespace kerfline
