/*
 * Checks the export of cutting layouts to DXF. ExportLayoutDXF writes a file named from the base
 * and the layout's number, BuildLayoutDXF returns the drawing without saving it, DXFDraw adds one
 * piece, and ExportLayoutsDXF writes one file per layout. Written files are compared byte for byte
 * with checked copies and read back with the ezdxf library, which reports the code page, limits,
 * entities per layer and undeclared names. The fixture's settings, options, captions and result
 * are changed before each build, because the builders read them through Context().
 */
#include "output/dxf/layout_dxf.h"
#include "tests/output/sample_layout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kerfline {
namespace {

using testing::DxfReading;
using testing::Layout;
using testing::OutputTest;
using testing::Piece;
using testing::ReadBytes;
using testing::ReadWithEzdxf;
using testing::SampleLayoutTest;
using testing::ScratchFolder;

// Index of the value line that follows the first `code` line after `from`.
size_t ValueAfter(const std::vector<std::string>& lines, size_t from, const std::string& code) {
    // Steps two lines at a time from `from`, so `from` must be a code position and values are
    // never mistaken for codes. Without a match it returns lines.size().
    for (size_t i = from; i + 1 < lines.size(); i += 2) {
        if (lines[i] == code) {
            return i + 1;
        }
    }
    return lines.size();
}

// Layout index 0 is written as job_1.dxf, with offcuts and positions shown, as in the checked
// file.
TEST_F(SampleLayoutTest, LayoutDrawingMatchesTheCheckedFileAndReadsBack) {
    settings.show_offcuts = true;
    settings.show_position = true;
    const ScratchFolder folder;
    const ExportOutcome outcome = ExportLayoutDXF(Context(), (folder / "job").string(), 0);
    ASSERT_TRUE(outcome) << outcome.error;
    EXPECT_EQ(outcome.file_name, (folder / "job_1.dxf").string());
    ExpectSameAsChecked(ReadBytes(outcome.file_name), "layout_1.dxf");

    const DxfReading dxf = ReadWithEzdxf(outcome.file_name);
    ASSERT_TRUE(dxf.loaded) << dxf.output;
    EXPECT_EQ(dxf.audit_errors, 0) << dxf.output;
    EXPECT_TRUE(dxf.undeclared.empty()) << dxf.output;
    EXPECT_EQ(dxf.codepage, "ANSI_1252");
    EXPECT_EQ(dxf.limmax, "1020.0 910.0"); // the sheet plus room for 100 text heights
    // Full sheet and usable area (the blade is not 0).
    EXPECT_EQ(dxf.Count("raw panels", "POLYLINE"), 2);
    EXPECT_EQ(dxf.Count("parts", "POLYLINE"), 1); // the door
    EXPECT_EQ(dxf.Count("parts", "CIRCLE"), 1);   // the disc
    EXPECT_EQ(dxf.Count("parts", "LINE"), 3);     // the profile's straight edges
    EXPECT_EQ(dxf.Count("parts", "ARC"), 1);      // and its arc
    EXPECT_EQ(dxf.Count("scraps", "POLYLINE"), 1);
    // Labels of the door, the disc, the profile and the offcut; no kerf strip anywhere.
    EXPECT_EQ(dxf.Count("parts name", "TEXT"), 4);
    EXPECT_EQ(dxf.Count("parts origin", "TEXT"), 2);    // rectangles only
    EXPECT_EQ(dxf.Count("parts dimension", "TEXT"), 2); // rectangles only
    EXPECT_EQ(dxf.Count("Layout Report", "TEXT"), 9);
    // The total equals the sum of the per-layer counts, so no entity lands on any other layer.
    EXPECT_EQ(dxf.Total(), 2 + 1 + 1 + 3 + 1 + 1 + 4 + 2 + 2 + 9);
    // Every polyline that ReadWithEzdxf describes must end in " 4 1".
    EXPECT_TRUE(std::all_of(dxf.polylines.begin(), dxf.polylines.end(), [](const std::string& p) {
        return p.ends_with(" 4 1");
    })) << dxf.output;
    // Some text on the report layer must contain "Float 4mm".
    const auto report = std::find_if(dxf.texts.begin(), dxf.texts.end(), [](const auto& t) {
        return t.first == "Layout Report" && t.second.find("Float 4mm") != std::string::npos;
    });
    EXPECT_NE(report, dxf.texts.end()) << dxf.output;
}

// With offcuts hidden, neither the scrap layer nor an offcut label appears. The door's label still
// appears once as a whole line.
TEST_F(SampleLayoutTest, HiddenOffcutsAreNotDrawn) {
    settings.show_offcuts = false;
    const TDXFOut drawing = BuildLayoutDXF(Context(), 0);
    const auto& lines = drawing.StringList;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "scraps"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scrap_1"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZEROOFFCUT_1"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Door"), 1);
}

// Each outline counts 6 times and the table once more: 6 + 1 = 7 for one outline and 2 * 6 + 1 =
// 13 for two.
TEST_F(OutputTest, WithoutBladeOnlyTheUsableAreaIsOutlined) {
    options.DXF_FONT_SIZE = 4.0;
    result.AddToResult(Layout(1000000, 500000, {Piece("A", 0, 0, 100000, 100000)}));
    for (const int32_t blade : {0, 2000}) {
        options.BLADE_WIDTH = blade;
        const TDXFOut drawing = BuildLayoutDXF(Context(), 0);
        const auto& lines = drawing.StringList;
        // One polyline is a head, four vertices and an end; the layer table names the layer once.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "raw panels"), blade == 0 ? 7 : 13)
            << "blade " << blade;
    }
}

// The centre comes from the position, half the size and the offset: x = 30 + 50 + 10 = 90 and y =
// -(40 + 30) - 20 = -90.
TEST_F(OutputTest, ALabelIsCentredByItsLengthInTextHeights) {
    options.DXF_FONT_SIZE = 4.0;
    options.WIDTH_EDGE = 10000;
    options.LENGTH_EDGE = 20000;
    TDXFOut out(0, 0, 0, 0, 0, 0, 1, 1, 4, 3);
    // A 100 x 60 piece at (30, 40): its centre is at (90, -90) in the drawing.
    DXFDraw(Piece("Shelf", 30000, 40000, 100000, 60000), {10000, -20000}, out, "parts", true, false,
            false);
    const auto& lines = out.StringList;
    // The label is the first entity, so lines[0] is "0" and code lines sit at even indices, as
    // ValueAfter needs.
    ASSERT_EQ(lines[1], "TEXT");
    EXPECT_EQ(lines[3], "parts name");
    // Five characters at height 4: 5 * 4 * 3 div 8 = 7 units to the left; the upward shift of
    // half a text height is applied in thousandths.
    EXPECT_EQ(lines[ValueAfter(lines, 0, "10")], "83.000");
    // -90 plus 4 / 2 thousandths gives -89.998.
    EXPECT_EQ(lines[ValueAfter(lines, 0, "20")], "-89.998");
    EXPECT_EQ(lines[ValueAfter(lines, 0, "1")], "Shelf");
}

// One script case. name becomes the test's name, label is the piece's name, layer replaces the
// parts layer caption, and codepage is the $DWGCODEPAGE expected back.
struct TextCase {
    const char* name;
    const char* label;
    const char* layer;
    const char* codepage;
};

class DrawingTextTest : public OutputTest, public ::testing::WithParamInterface<TextCase> {};

// The piece's outline must land on the translated layer, while its label stays on "parts name".
TEST_P(DrawingTextTest, LabelsAndLayersReadBackExactly) {
    const TextCase& c = GetParam();
    options.DXF_FONT_SIZE = 4.0;
    Captions().Set("DXF Layer Parts", c.layer);
    result.AddToResult(Layout(1000000, 500000, {Piece(c.label, 0, 0, 400000, 300000)}));
    const ScratchFolder folder;
    const ExportOutcome outcome = ExportLayoutDXF(Context(), (folder / "texts").string(), 0);
    ASSERT_TRUE(outcome) << outcome.error;
    const DxfReading dxf = ReadWithEzdxf(outcome.file_name);
    ASSERT_TRUE(dxf.loaded) << dxf.output;
    EXPECT_EQ(dxf.audit_errors, 0) << dxf.output;
    EXPECT_TRUE(dxf.undeclared.empty()) << dxf.output;
    EXPECT_EQ(dxf.codepage, c.codepage);
    EXPECT_EQ(dxf.Count(c.layer, "POLYLINE"), 1) << dxf.output;
    EXPECT_NE(std::find(dxf.texts.begin(), dxf.texts.end(),
                        std::pair<std::string, std::string>{"parts name", c.label}),
              dxf.texts.end())
        << dxf.output;
}

// Each script that one Windows ANSI code page covers gets that code page. Ü, Ø and ½ all fit in
// 1252.
INSTANTIATE_TEST_SUITE_P(Scripts, DrawingTextTest,
                         ::testing::Values(TextCase{"Ascii", "Door 1", "parts", "ANSI_1252"},
                                           TextCase{"Western", "TÜR Ø600 ½", "Türen", "ANSI_1252"},
                                           TextCase{"CentralEuropean", "DVEŘE", "Dveře",
                                                    "ANSI_1250"},
                                           TextCase{"Cyrillic", "ДВЕРЬ", "Двери", "ANSI_1251"},
                                           TextCase{"Greek", "ΠΟΡΤΑ", "Πόρτες", "ANSI_1253"},
                                           TextCase{"Japanese", "ガラス戸", "部品", "ANSI_932"},
                                           TextCase{"Chinese", "玻璃门", "零件", "ANSI_936"}),
                         [](const auto& info) { return std::string(info.param.name); });

// When no single code page holds every character, the file stays ANSI_1252. Ü is written as its
// one byte, while Д and Π become \U+ escapes of their code points.
TEST_F(OutputTest, TextsNoCodePageHoldsTogetherAreEscaped) {
    // Cyrillic and Greek in one drawing: Western, with the escapes CAD programs read.
    TDXFOut out(0, 0, 0, 0, 0, 0, 1, 1, 4, 3);
    out.Header();
    out.DText(0, 0, 0, 4, 0, "Д-Ü-Π");
    out.Trailer();
    const std::string text = out.Text();
    EXPECT_NE(text.find("ANSI_1252"), std::string::npos);
    EXPECT_NE(text.find("\\U+0414-\xDC-\\U+03A0\r\n"), std::string::npos);
}

// A second, smaller layout is added, so the batch writes all_1.dxf and all_2.dxf, each with its
// own limits and parts.
TEST_F(SampleLayoutTest, ExportingEveryLayoutStopsAtTheFirstFailure) {
    settings.show_offcuts = true;
    result.AddToResult(Layout(504000, 304000, {Piece("Small", 0, 0, 104000, 104000)}, "Off"));
    const ScratchFolder folder;
    const ExportAllOutcome written = ExportLayoutsDXF(Context(), (folder / "all").string());
    ASSERT_TRUE(written) << written.error;
    ASSERT_EQ(written.file_names.size(), 2u);
    EXPECT_EQ(written.file_names[1], (folder / "all_2.dxf").string());
    // Each file holds its own layout's sheet and block.
    const DxfReading second = ReadWithEzdxf(written.file_names[1]);
    ASSERT_TRUE(second.loaded) << second.output;
    EXPECT_EQ(second.limmax, "520.0 710.0");
    EXPECT_EQ(second.Count("parts", "POLYLINE"), 1);
    EXPECT_EQ(second.Count("parts name", "TEXT"), 1);

    // When the first file cannot be created, no names are returned and the error carries the
    // system's message.
    const ExportAllOutcome failed = ExportLayoutsDXF(Context(), "/nonexistent-folder/all");
    EXPECT_TRUE(failed.file_names.empty());
    EXPECT_NE(failed.error.find("No such file or directory"), std::string::npos) << failed.error;

    // With no layouts left, the export returns the message and writes no file.
    result.RemoveAll();
    const ExportAllOutcome empty = ExportLayoutsDXF(Context(), (folder / "none").string());
    EXPECT_EQ(empty.error, "layout list is empty, please click optimize button in Toolsbar");
    EXPECT_FALSE(std::filesystem::exists(folder / "none_1.dxf"));
}

} // namespace
} // namespace kerfline
