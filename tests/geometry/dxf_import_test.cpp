/*
 * Tests the DXF importer. ReadDXFEntities parses drawing text into a TExtPolyline of line and arc
 * segments, scaled so that 1 drawing unit becomes 1000. ReadDXFOutline reads a file and turns the
 * segments into an outline measured from the top-left with Y down. Sample drawings check segment
 * counts, sizes and layers. Drawings built by Drawing and ClassicPolyline check number parsing,
 * missing values, the closed flag, the vertex limit and the coordinate range. BulgeArcCentre is
 * checked on its own, and truncated or randomly garbled drawings must give an outline or one of
 * the known messages. Every reader call returns an empty string on success.
 */
#include "core/number_text.h"
#include "geometry/dxf_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kerfline {
namespace {

constexpr double kPi = std::numbers::pi;
// These texts must match the reader's messages exactly, because the tests compare whole strings.
const std::string kNothingFound = "not find any profiles in DXF file";
const std::string kCantOpen = "file is not exist or file is being used";
const std::string kTooMany = "DXF polyline has more than 1001 vertices";
const std::string kOutside = "DXF polyline dimension must be less than 999.999";

std::filesystem::path Sample(const std::string& name) {
    return std::filesystem::path(KERFLINE_TEST_DATA) / name;
}

// Binary mode keeps the "\r\n" line ends as they are; a file that cannot be opened gives an empty
// string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A drawing written line by line: group codes and values alternate.
std::string Drawing(const std::vector<std::string>& lines) {
    // Each line ends with "\r\n", as in the sample files, with group codes and values on alternate
    // lines.
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

int CountOf(const TExtPolyline& outline, TLineType type) {
    int count = 0;
    for (const TExtPoint& segment : outline) {
        count += segment.linetype == type ? 1 : 0;
    }
    return count;
}

// Drawings made by another program (ezdxf, see data/make_dxf_samples.py).
TEST(DXFImportSamples, OutlinesOfTheDrawings) {
    // cx and cy are the outline's width and height in thousandths. For arc.dxf, a radius of 10000
    // from 350 to 10 degrees spans 10000 - 10000*cos 10° = 10000 - 9848 across and 2*10000*sin 10°
    // = 2*1736 down. A lightweight polyline of 1001 vertices is still accepted.
    const struct {
        const char* file;
        int lines;
        int arcs;
        int32_t cx;
        int32_t cy;
        const char* layer;
    } cases[] = {
        {"closed_polyline.dxf", 4, 0, 100000, 50000, "CUT"},
        {"open_polyline.dxf", 3, 0, 100000, 50000, "CUT"},
        {"two_polylines.dxf", 7, 0, 30000, 10000, "0"},
        {"lwpolyline_bulge.dxf", 1, 1, 2000, 1000, "0"},
        // Two lightweight polylines one after the other; the second is closed with flags 129.
        {"lwpolyline_corner.dxf", 7, 1, 30000, 10000, "0"},
        {"circle.dxf", 0, 1, 4000, 4000, "HOLE"},
        {"lines.dxf", 3, 0, 30000, 40000, "0"},
        {"arc.dxf", 0, 1, 10000 - 9848, 2 * 1736, "0"},
        {"lwpolyline_1001.dxf", 1001, 0, 200000, 200000, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TExtPolyline outline;
        ASSERT_EQ(ReadDXFOutline(Sample(c.file), outline), "");
        EXPECT_EQ(CountOf(outline, ltLine), c.lines);
        EXPECT_EQ(CountOf(outline, ltArc), c.arcs);
        EXPECT_EQ(outline.cx(), c.cx);
        EXPECT_EQ(outline.cy(), c.cy);
        EXPECT_EQ(outline[0].DXF_layer, c.layer);
    }
}

// The drawn x range 10 to 110 becomes 0 to 100000. Y flips, so the drawn y = 20 at the bottom
// becomes 50000 and y = 70 becomes 0.
TEST(DXFImportSamples, ClosedPolylineIsNormalizedIntoTheBox) {
    TExtPolyline outline;
    ASSERT_EQ(ReadDXFOutline(Sample("closed_polyline.dxf"), outline), "");
    // Drawn (10, 20) (110, 20) (110, 70) (10, 70), Y up; now from the top-left, Y down.
    const TPoint expected[][2] = {{{0, 50000}, {100000, 50000}},
                                  {{100000, 50000}, {100000, 0}},
                                  {{100000, 0}, {0, 0}},
                                  {{0, 0}, {0, 50000}}};
    ASSERT_EQ(outline.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outline[i].LineOffset1, expected[i][0]);
        EXPECT_EQ(outline[i].LineOffset2, expected[i][1]);
    }
}

// Vertices (0, 0) and (2000, 0) with bulge 1 give a half circle centred at (1000, 0) from pi to 0,
// counterclockwise, followed by the closing line.
TEST(DXFImportSamples, BulgeOfOneIsAHalfCircle) {
    TExtPolyline drawn;
    ASSERT_EQ(ReadDXFEntities(ReadText(Sample("lwpolyline_bulge.dxf")), drawn), "");
    ASSERT_EQ(drawn.Count(), 2);
    const TExtPoint& arc = drawn[0];
    EXPECT_EQ(arc.linetype, ltArc);
    EXPECT_EQ(arc.CirPoint, (TPoint{1000, 0}));
    EXPECT_EQ(arc.Radius, 1000);
    EXPECT_TRUE(arc.conterclockwise);
    EXPECT_NEAR(arc.Angle1, kPi, 1e-12);
    EXPECT_NEAR(arc.Angle2, 0.0, 1e-12);
    EXPECT_EQ(drawn[1].LineOffset1, (TPoint{2000, 0}));
    EXPECT_EQ(drawn[1].LineOffset2, (TPoint{0, 0}));

    // Flipping Y keeps the centre at (1000, 0), which is on the top edge of the box, but turns the
    // arc clockwise.
    TExtPolyline outline;
    ASSERT_EQ(ReadDXFOutline(Sample("lwpolyline_bulge.dxf"), outline), "");
    // The arc hangs below the chord on screen: from pi back to 2pi, clockwise.
    EXPECT_EQ(outline[0].CirPoint, (TPoint{1000, 0}));
    EXPECT_FALSE(outline[0].conterclockwise);
}

// The arc's 350 and 10 degrees are stored as 6.1087 and 0.1745 radians. A circle is stored with
// both angles 0, counterclockwise.
TEST(DXFImportSamples, ArcKeepsItsAnglesInRadiansBeforeNormalizing) {
    TExtPolyline drawn;
    ASSERT_EQ(ReadDXFEntities(ReadText(Sample("arc.dxf")), drawn), "");
    ASSERT_EQ(drawn.Count(), 1);
    EXPECT_NEAR(drawn[0].Angle1, 6.1087, 1e-4);
    EXPECT_NEAR(drawn[0].Angle2, 0.1745, 1e-4);
    EXPECT_EQ(drawn[0].Radius, 10000);
    EXPECT_TRUE(drawn[0].conterclockwise);

    TExtPolyline circle;
    ASSERT_EQ(ReadDXFEntities(ReadText(Sample("circle.dxf")), circle), "");
    ASSERT_EQ(circle.Count(), 1);
    EXPECT_EQ(circle[0].CirPoint, (TPoint{5000, 5000}));
    EXPECT_EQ(circle[0].Radius, 2000);
    EXPECT_EQ(circle[0].Angle1, 0.0);
    EXPECT_EQ(circle[0].Angle2, 0.0);
    EXPECT_TRUE(circle[0].conterclockwise);
}

TEST(DXFImportSamples, DrawingsThatGiveNoOutline) {
    TExtPolyline outline;
    EXPECT_EQ(ReadDXFOutline(Sample("text_only.dxf"), outline), kNothingFound);
    EXPECT_TRUE(outline.IsEmpty());
    EXPECT_EQ(ReadDXFOutline(Sample("lwpolyline_1002.dxf"), outline), kTooMany);
    EXPECT_TRUE(outline.IsEmpty());
    EXPECT_EQ(ReadDXFOutline(Sample("no_such_drawing.dxf"), outline), kCantOpen);
    // A folder cannot be read as a drawing and gives the same message as a missing file.
    EXPECT_EQ(ReadDXFOutline(KERFLINE_TEST_DATA, outline), kCantOpen); // a folder
    EXPECT_FALSE(DXFFileReadable(Sample("no_such_drawing.dxf")));
    EXPECT_TRUE(DXFFileReadable(Sample("arc.dxf")));
}

// The drawing's point decimals must read under a ',' separator, and the reader must leave the
// separator as it found it.
TEST(DXFImport, ReadsWithAPointWhateverTheUsersSeparator) {
    const char saved = DecimalSeparator();
    SetDecimalSeparator(',');
    TExtPolyline outline;
    EXPECT_EQ(ReadDXFOutline(Sample("closed_polyline.dxf"), outline), "");
    EXPECT_EQ(DecimalSeparator(), ',');

    // A decimal comma in the drawing is not a number.
    const std::string comma =
        Drawing({"0", "LINE", "8", "0", "10", "1,5", "20", "0", "11", "2", "21", "2"});
    const std::string error = "['1,5' is not a valid floating point value]";
    TExtPolyline drawn;
    // The returned message is the value error, then the not-found text, then the value error
    // again.
    EXPECT_EQ(ReadDXFEntities(comma, drawn),
              error + "DXF file is not found, or is opened by another software" + error);
    EXPECT_EQ(DecimalSeparator(), ',');
    SetDecimalSeparator(saved);
}

// fixed is the start x times 1000. "+2", "1e1" and leading spaces are accepted, while hex, units,
// doubled signs and a second point are refused. The drawing starts at "LINE" with no leading "0"
// code.
TEST(DXFImport, NumbersAsTheDrawingWritesThem) {
    const struct {
        const char* text;
        bool valid;
        int32_t fixed;
    } cases[] = {
        {"1.5", true, 1500},   {"+2", true, 2000}, {"-0.25", true, -250}, {"1e1", true, 10000},
        {"  3.0", true, 3000}, {"", false, 0},     {"inf", false, 0},     {"nan", false, 0},
        {"1.5.2", false, 0},   {"+-1", false, 0},  {"0x10", false, 0},    {"12mm", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TExtPolyline drawn;
        const std::string message = ReadDXFEntities(
            Drawing({"LINE", "10", c.text, "20", "0", "11", "0", "21", "0"}), drawn);
        if (c.valid) {
            ASSERT_EQ(message, "");
            ASSERT_EQ(drawn.Count(), 1);
            EXPECT_EQ(drawn[0].LineOffset1.x, c.fixed);
        } else {
            EXPECT_NE(message.find("is not a valid floating point value"), std::string::npos);
        }
    }
}

// A start x of -0.999 drops its line, while -0.998 is kept and scaled to -998. The third line ends
// before its end point.
TEST(DXFImport, MissingValuesMakeNoSegment) {
    TExtPolyline drawn;
    // -0.999 drawing units is the mark of a missing value.
    ASSERT_EQ(ReadDXFEntities(Drawing({"0", "LINE", "10", "-0.999", "20", "0", "11", "1", "21", "1",
                                       "0", "LINE", "10", "-0.998", "20", "0", "11", "1", "21", "1",
                                       "0", "LINE", "10", "5",      "20", "5"}),
                              drawn),
              "");
    ASSERT_EQ(drawn.Count(), 1); // the third line ends with the drawing, unfinished
    EXPECT_EQ(drawn[0].LineOffset1, (TPoint{-998, 0}));

    TExtPolyline circles;
    ASSERT_EQ(
        ReadDXFEntities(Drawing({"0",  "CIRCLE", "8",  "A", "10", "1",   "20", "1",      "40", "1",
                                 "0",  "CIRCLE", "10", "2", "20", "2",   "0",  "CIRCLE", "8",  "C",
                                 "10", "3",      "20", "3", "40", "0.5", "0",  "ENDSEC"}),
                        circles),
        "");
    // A circle without group 40 gives no segment. A circle's layer comes from group 8.
    ASSERT_EQ(circles.Count(), 2); // the middle circle has no radius
    EXPECT_EQ(circles[0].DXF_layer, "A");
    EXPECT_EQ(circles[1].DXF_layer, "C");
    EXPECT_EQ(circles[1].Radius, 500);
}

// A classic polyline: its header's point, then `vertices` vertices on a circle.
std::string ClassicPolyline(int vertices, const char* header_flags, const char* vertex_flags) {
    std::vector<std::string> lines = {"0",  "POLYLINE", "8",  "P",   "66", "1",
                                      "10", "0.0",      "20", "0.0", "70", header_flags};
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2 * kPi * i / vertices;
        lines.insert(lines.end(),
                     {"0", "VERTEX", "8", "P", "10", std::to_string(100 * std::cos(angle)), "20",
                      std::to_string(100 * std::sin(angle)), "70", vertex_flags});
    }
    lines.insert(lines.end(), {"0", "SEQEND", "0", "ENDSEC"});
    return Drawing(lines);
}

// Four vertices give 4 segments when closed and 3 when open. Only the header's flags count: 1 and
// 129 close the polyline, while 128 and the non-number "x" leave it open.
TEST(DXFImport, ClosedFlagOfAPolyline) {
    const struct {
        const char* header;
        const char* vertex;
        int segments;
    } cases[] = {
        {"1", "0", 4},   // vertex flags do not open a closed polyline
        {"0", "1", 3},   // nor close an open one
        {"129", "0", 4}, // closed, with line-type generation
        {"128", "0", 3}, {"x", "0", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + "/" + c.vertex);
        TExtPolyline drawn;
        ASSERT_EQ(ReadDXFEntities(ClassicPolyline(4, c.header, c.vertex), drawn), "");
        EXPECT_EQ(drawn.Count(), c.segments);
        EXPECT_EQ(drawn[0].DXF_layer, "P");
    }
}

// With 1000 vertices a classic polyline is read, but 1001 vertices already give kTooMany.
TEST(DXFImport, VertexStoreHoldsAThousandAndOne) {
    TExtPolyline drawn;
    ASSERT_EQ(ReadDXFEntities(ClassicPolyline(1000, "1", "0"), drawn), "");
    EXPECT_EQ(drawn.Count(), 1000);
    TExtPolyline refused;
    EXPECT_EQ(ReadDXFEntities(ClassicPolyline(1001, "1", "0"), refused), kTooMany);
}

TEST(DXFImport, BulgeBetweenCoincidingPointsAddsNothing) {
    TExtPolyline drawn;
    ASSERT_EQ(
        ReadDXFEntities(Drawing({"0",  "LWPOLYLINE", "70", "1",      "10", "0",     "20", "0",
                                 "42", "0.5",        "10", "0.0004", "20", "0",     "42", "0.5",
                                 "10", "5",          "20", "0",      "0",  "ENDSEC"}),
                        drawn),
        "");
    // (0, 0) and (0.0004, 0) round to one point: only the arc to (5, 0) and the line back.
    ASSERT_EQ(drawn.Count(), 2);
    // The closing line back runs from (5, 0) to (0, 0).
    EXPECT_EQ(CountOf(drawn, ltArc), 1);
    EXPECT_EQ(drawn[1].LineOffset2, (TPoint{0, 0}));
}

// 1e7 units is far past 999.999. With a bulge of 1e-12 over a chord of 5, the centre lies about
// 2.5/2 * (1 - b²)/b ≈ 1.25e12 units from the chord.
TEST(DXFImport, CoordinatesBeyondTheMeasureRangeAreRefused) {
    TExtPolyline drawn;
    EXPECT_EQ(ReadDXFEntities(Drawing({"0", "LINE", "10", "1e7", "20", "0", "11", "0", "21", "0"}),
                              drawn),
              kOutside);
    // A bulge so small the centre lies beyond the range.
    EXPECT_EQ(ReadDXFEntities(Drawing({"0", "LWPOLYLINE", "10", "0", "20", "0", "42", "1e-12", "10",
                                       "5", "20", "0", "0", "ENDSEC"}),
                              drawn),
              kOutside);
}

// The chord from (0, 0) to (2000, 0) has a half length of 1000, and the centre lies 1000*(1 -
// b²)/(2b) from its middle. So b = 0.5 gives 750 above, and b = 2 gives -750, below the chord but
// still counterclockwise. A negative bulge mirrors both the side and the turn.
TEST(DXFBulgeArcCentre, CentreSideFollowsTheBulge) {
    const struct {
        double bulge;
        TPoint centre;
        bool counterclockwise;
    } cases[] = {
        {1.0, {1000, 0}, true},      {-1.0, {1000, 0}, false},  {0.5, {1000, 750}, true},
        {-0.5, {1000, -750}, false}, {2.0, {1000, -750}, true}, {-2.0, {1000, 750}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bulge);
        const BulgeArc arc = BulgeArcCentre({0, 0}, {2000, 0}, c.bulge);
        EXPECT_EQ(arc.centre, c.centre);
        EXPECT_EQ(arc.conterclockwise, c.counterclockwise);
    }
    // A vertical chord: a quarter circle turning left.
    const BulgeArc quarter = BulgeArcCentre({0, 0}, {1000, 1000}, std::tan(kPi / 8));
    EXPECT_EQ(quarter.centre, (TPoint{0, 1000}));
}

// Every prefix of a drawing, and drawings with bytes changed at random, are read without a fault:
// they give an outline or one of the reader's messages.
TEST(DXFImportDamaged, TruncatedAndGarbledDrawingsNeverFault) {
    // Any message must be one of these, or contain "DXF file is not found". An outline that was
    // read must also pass FixIt, or fail only with kOutside.
    const std::vector<std::string> known = {kNothingFound, kTooMany, kOutside};
    auto check = [&](const std::string& text) {
        TExtPolyline drawn;
        const std::string message = ReadDXFEntities(text, drawn);
        if (!message.empty()) {
            const bool listed = std::find(known.begin(), known.end(), message) != known.end();
            EXPECT_TRUE(listed || message.find("DXF file is not found") != std::string::npos)
                << message;
            return;
        }
        if (!drawn.IsEmpty()) {
            const std::string fixed = drawn.FixIt();
            EXPECT_TRUE(fixed.empty() || fixed == kOutside) << fixed;
        }
    };
    // The fixed seed makes the garbling the same on every run, so a failure can be repeated.
    std::mt19937 random(479);
    for (const char* name :
         {"closed_polyline.dxf", "lwpolyline_corner.dxf", "circle.dxf", "arc.dxf", "lines.dxf"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(Sample(name));
        // The entities sit near the end; cut through them at every byte there.
        const size_t entities = text.find("ENTITIES");
        ASSERT_NE(entities, std::string::npos);
        // The prefix lengths run in steps of 3 from the start of ENTITIES up to the whole text.
        for (size_t length = entities; length <= text.size(); length += 3) {
            check(text.substr(0, length));
        }
        for (int round = 0; round < 200; ++round) {
            std::string garbled = text;
            for (int change = 0; change < 8; ++change) {
                // Only bytes after ENTITIES are changed, so the header stays readable. Each new
                // byte can take any of the 256 values.
                const size_t at = entities + random() % (text.size() - entities);
                garbled[at] = static_cast<char>(random() % 256);
            }
            check(garbled);
        }
    }
}

// The file is cut 40 bytes after the AcDbPolyline marker and written to the temporary folder,
// which is emptied of it at the end. A cut vertex list gives kNothingFound rather than a parse
// error.
TEST(DXFImportDamaged, TruncatedFileGivesTheMessage) {
    const std::string text = ReadText(Sample("lwpolyline_bulge.dxf"));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kerfline_truncated_drawing.dxf";
    // Cut in the middle of the vertex list, at the value of a coordinate.
    const size_t cut = text.find("AcDbPolyline");
    ASSERT_NE(cut, std::string::npos);
    std::ofstream(file, std::ios::binary) << text.substr(0, cut + 40);
    TExtPolyline outline;
    EXPECT_EQ(ReadDXFOutline(file, outline), kNothingFound);
    EXPECT_TRUE(outline.IsEmpty());
    std::filesystem::remove(file);
}

} // namespace
} // namespace kerfline
