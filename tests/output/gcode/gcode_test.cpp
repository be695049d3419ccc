#include "core/outline.h"
#include "optimizer/settings_controls.h"
#include "output/gcode/gcode.h"
#include "output/outline_output.h"
#include "tests/output/sample_layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>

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

using Lines = std::vector<std::string>;

long CountContaining(const Lines& lines, const std::string& word) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(word) != std::string::npos; });
}

TEST_F(SampleLayoutTest, ProgramAndCutDrawingMatchTheCheckedFiles) {
    const ScratchFolder folder;
    const std::string base = (folder / "job").string();
    const ExportOutcome program = ExportLayoutGCode(Context(), base, "-0.02", "0.02", 0, "!");
    ASSERT_TRUE(program) << program.error;
    EXPECT_EQ(program.file_name, base + "_1.gnc");
    ExpectSameAsChecked(ReadBytes(program.file_name), "layout_1.gnc");

    const ExportOutcome drawing = ExportLayoutCutDXF(Context(), base, "-0.02", "0.02", 0);
    ASSERT_TRUE(drawing) << drawing.error;
    EXPECT_EQ(drawing.file_name, base + "_CNC_1.dxf");
    ExpectSameAsChecked(ReadBytes(drawing.file_name), "layout_CNC_1.dxf");

    const DxfReading dxf = ReadWithEzdxf(drawing.file_name);
    ASSERT_TRUE(dxf.loaded) << dxf.output;
    EXPECT_EQ(dxf.audit_errors, 0) << dxf.output;
    EXPECT_TRUE(dxf.undeclared.empty()) << dxf.output;
    EXPECT_EQ(dxf.limmax, "1020.0 910.0");
    // One line per straight cut: the door's edges, the offcut's bottom and right edges (both
    // trims), the profile's two and its slanted edge.
    EXPECT_EQ(dxf.Count("CNC", "LINE"), 9);
    EXPECT_EQ(dxf.Total(), 9);
}

TEST_F(OutputTest, ARectangleAtTheOriginHasTwoCutsAndNoZMoves) {
    settings.z_axis = false;
    result.AddToResult(Layout(1000000, 500000, {Piece("A", 0, 0, 300000, 200000)}));
    // The outer edges lie on the sheet border; the horizontal cut comes first, each cut starts
    // at its end nearer to the tool.
    EXPECT_EQ(BuildLayoutGCode(Context(), "-0.02", "0.02", 0, ""),
              (Lines{"G0 X0Y300", "G1 X300Y300", "G0 X300Y300", "G1 X300Y500", "G0 X0Y0"}));
}

TEST(QuillonCutLine, OneCutWithAndWithoutTheZAxis) {
    Lines lines;
    TMergeLine::QuillonCutLine(true, lines, nullptr, "0.02", "-0.02", 1500, 2000, 1500, 100000, "",
                               "", "", 0, true);
    EXPECT_EQ(lines, (Lines{"G0 Z0.02", "G0 X1.5Y2", "G1 Z-0.02", "G1 X1.5Y100"}));

    lines.clear();
    TMergeLine::QuillonCutLine(true, lines, nullptr, "5", "-1", 1500, 2000, 1500, 100000, "", "",
                               "", 0, false);
    EXPECT_EQ(lines, (Lines{"G0 X1.5Y2", "G1 X1.5Y100"}));

    // Speeds, a decimal suffix and a shortening at both ends of an axis-parallel cut.
    lines.clear();
    TMergeLine::QuillonCutLine(true, lines, nullptr, "5", "-1", 9000, 7000, 1000, 7000, "F70 ",
                               "F7000 ", ".0", 500, true);
    EXPECT_EQ(lines, (Lines{"G0 Z5.0", "G0 X8.5.0Y7.0", "F70 G1 Z-1.0", "F7000 G1 X1.5.0Y7.0"}));

    TDXFOut dxf(0, 0, 0, 0, 0, 0, 1, 1, 4, 3);
    TMergeLine::QuillonCutLine(false, lines, &dxf, "5", "-1", 1500, 2000, 2500, 4000, "", "", "", 0,
                               true);
    EXPECT_EQ(dxf.StringList, (Lines{"0", "LINE", "8", "0", "10", "1.500", "20", "2.000", "30",
                                     "0.000", "11", "2.500", "21", "4.000", "31", "0.000"}));
}

TEST_F(OutputTest, EachCutStartsAtTheEndNearerToTheTool) {
    engine.SetMaxX(1000000);
    engine.SetMaxY(1000000);
    engine.AddLine({500000, 100000}, {100000, 100000}, 0); // pt2 nearer to (0, 0)
    engine.AddLine({600000, 900000}, {600000, 300000}, 0); // pt2 nearer to (100, 100)
    engine.AddLine({200000, 700000}, {800000, 700000}, 0); // a tie from (600, 300): from pt2
    engine.Merge();
    Lines lines;
    engine.GenGCode(true, lines, nullptr, "-1", "1", false);
    EXPECT_EQ(lines, (Lines{"G0 X100Y100", "G1 X500Y100", "G0 X600Y300", "G1 X600Y900",
                            "G0 X800Y700", "G1 X200Y700"}));
}

TEST_F(OutputTest, ADiscIsOneFullCounterClockwiseMove) {
    options.BLADE_WIDTH = 4000;
    result.AddToResult(
        Layout(1004000, 504000, {Piece("D", 200000, 100000, 104000, 104000, shCirc)}));
    const Lines program = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, "");
    // The kerf-centred box is 198 .. 302 across and 298 .. 402 up (sheet 500 high). The tool is
    // lifted before it moves to the circle.
    EXPECT_EQ(program, (Lines{"G0 Z0.02", "G0 X302Y350", "G1 Z -0.02", "G3 X302Y350I-52J0",
                              "G0 Z 0.02", "G0 Z0.02", "G0 X0Y0"}));
    EXPECT_EQ(CountContaining(program, "G3"), 1);
}

TEST_F(OutputTest, AnOvalIsWalkedOverItsUpperThenItsLowerHalf) {
    SetDecimalSeparator(',');
    settings.z_axis = false;
    result.AddToResult(
        Layout(1000000, 500000, {Piece("E", 100000, 100000, 300000, 100000, shCirc)}));
    const Lines program = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, "");
    // The oval spans 100 .. 400 across and 300 .. 400 up; without a blade its path is the oval
    // itself, from its leftmost point over the top and back.
    ASSERT_GT(program.size(), 50u);
    EXPECT_EQ(program[0], "G0 X100,00000Y350,00000");
    EXPECT_EQ(program[1], "G1 X100,00000Y350,00000");
    EXPECT_EQ(program[program.size() - 2], program[1]); // back where it started
    EXPECT_EQ(program.back(), "G0 X0Y0");
    const auto y_of = [](const std::string& line) {
        std::string y = line.substr(line.find('Y') + 1);
        std::replace(y.begin(), y.end(), ',', '.');
        return std::stod(y);
    };
    EXPECT_GT(y_of(program[program.size() / 4]), 350);
    EXPECT_LT(y_of(program[3 * program.size() / 4]), 350);
    EXPECT_EQ(CountContaining(program, "G1 X"), static_cast<long>(program.size()) - 2);
}

TEST_F(OutputTest, ProfileArcsTurnTheOtherWayInTheMachineFrame) {
    // A quarter arc centred at (100, 100) from angle 0 to 90 degrees (down on screen) and back.
    TExtPolyline outline;
    outline.AddArc({100000, 100000}, 50000, 0.0, std::numbers::pi / 2, true);
    outline.AddArc({100000, 100000}, 50000, std::numbers::pi / 2, 0.0, false);
    outline.AddLine({0, 0}, {100000, 0});
    std::vector<CurvedCut> curves;
    GCodeTarget target{engine, curves, 1000000, 500000};
    GCodeDraw(outline, 500000, {10000, 20000}, target, "P", "-1", "2");
    // Start (150, 100) and end (100, 150) on screen are (160, 380) and (110, 330) for the
    // machine, 500 high, with the outline at (10, 20).
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].moves, (Lines{"G0 X160Y380", "G2 X110Y330I-50.000J0.000"}));
    EXPECT_EQ(curves[1].moves, (Lines{"G0 X110Y330", "G3 X160Y380I0.000J50.000"}));
    EXPECT_NEAR(curves[0].length, 50000 * std::numbers::pi / 2, 1e-6);
    // The program lifts the tool before its first rapid move, plunges and retracts round each.
    Lines lines;
    WriteCurvedCuts(curves, lines, true, "-1", "2");
    EXPECT_EQ(lines,
              (Lines{"G0 Z2", "G0 X160Y380", "G1 Z -1", "G2 X110Y330I-50.000J0.000", "G0 Z 2",
                     "G0 X110Y330", "G1 Z -1", "G3 X160Y380I0.000J50.000", "G0 Z 2"}));
    // Straight segments go to the cut-line engine.
    ASSERT_EQ(engine.InputLines().size(), 1u);
    EXPECT_EQ(engine.InputLines()[0], (TExtLine{{10000, 480000}, {110000, 480000}, 0}));
}

TEST_F(SampleLayoutTest, TheCommentSignalPrefixesTheLayoutBlock) {
    for (const std::string signal : {"", "   "}) {
        const Lines program = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, signal);
        EXPECT_EQ(CountContaining(program, "Layouts"), 0) << "'" << signal << "'";
        // The program starts with the profile's arc, so the tool is lifted first.
        EXPECT_EQ(program.front(), "G0 Z0.02");
    }
    const Lines program = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, "; ");
    EXPECT_EQ(program[0], ";     01/02/24   10:20:30");
    EXPECT_EQ(program[8], "; Layouts");
}

TEST_F(SampleLayoutTest, PrefixAndSuffixLinesFrameEveryProgram) {
    const Lines plain = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, ";");
    settings.gcode_prefix = {"%", "G21 G90", ""};
    settings.gcode_suffix = {"M5", "M30", "%"};
    const Lines framed = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, ";");
    ASSERT_EQ(framed.size(), plain.size() + 6);
    EXPECT_EQ(Lines(framed.begin(), framed.begin() + 3), settings.gcode_prefix);
    EXPECT_EQ(Lines(framed.begin() + 3, framed.end() - 3), plain);
    EXPECT_EQ(Lines(framed.end() - 3, framed.end()), settings.gcode_suffix);
    // The memos of the Settings page.
    SettingsControls controls;
    controls.MemoGCodePrefix = {"G21"};
    controls.MemoGCodeSuffix = {"M30"};
    const OutputSettings from_page = OutputSettingsFrom(controls, "T");
    EXPECT_EQ(from_page.gcode_prefix, Lines{"G21"});
    EXPECT_EQ(from_page.gcode_suffix, Lines{"M30"});
}

TEST_F(SampleLayoutTest, OffcutsAreCutWhetherTheViewShowsThemOrNot) {
    // The layout view's switch decides what is drawn, not what is cut: the program holds the
    // cuts its header counts, with offcuts shown or hidden.
    settings.show_offcuts = false;
    const Lines hidden = BuildLayoutGCode(Context(), "-0.02", "0.02", 0, "!");
    settings.show_offcuts = true;
    EXPECT_EQ(BuildLayoutGCode(Context(), "-0.02", "0.02", 0, "!"), hidden);
    // Nine straight cuts (the offcut adds its bottom and right edges, both trims) and two
    // curved ones (the disc, the profile's arc), as the header says.
    EXPECT_EQ(CountContaining(hidden, "G1 X"), 9);
    EXPECT_EQ(CountContaining(hidden, "G3 X"), 2);
    EXPECT_EQ(CountContaining(hidden, "cut sequence: 11 "), 1);
}

TEST_F(SampleLayoutTest, ExportingEveryLayoutWritesProgramsAndCutDrawings) {
    result.AddToResult(Layout(504000, 304000, {Piece("Small", 100000, 0, 104000, 104000)}, "B"));
    const ScratchFolder folder;
    const std::string base = (folder / "all").string();
    const ExportAllOutcome written = ExportLayoutsGCode(Context(), base, true);
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(written.file_names,
              (Lines{base + "_1.gnc", base + "_CNC_1.dxf", base + "_2.gnc", base + "_CNC_2.dxf"}));
    // Each program holds its own layout.
    const std::string second = ReadBytes(base + "_2.gnc");
    EXPECT_NE(second.find("!           Name: B "), std::string::npos);
    EXPECT_EQ(second.find("Float"), std::string::npos);
    const DxfReading cuts = ReadWithEzdxf(base + "_CNC_2.dxf");
    ASSERT_TRUE(cuts.loaded) << cuts.output;
    EXPECT_EQ(cuts.Count("CNC", "LINE"), 4); // the trims keep all four edges off the border
    EXPECT_EQ(cuts.limmax, "520.0 710.0");

    // Batch mode writes the programs only.
    const ScratchFolder batch;
    const ExportAllOutcome programs = ExportLayoutsGCode(Context(), (batch / "b").string(), false);
    EXPECT_EQ(programs.file_names.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(batch / "b_CNC_1.dxf"));

    const ExportAllOutcome failed = ExportLayoutsGCode(Context(), "/nonexistent-folder/x", true);
    EXPECT_NE(failed.error.find("No such file or directory"), std::string::npos) << failed.error;
    result.RemoveAll();
    EXPECT_EQ(ExportLayoutsGCode(Context(), base, true).error,
              "layout list is empty, please click optimize button in Toolsbar");
}

} // namespace
} // namespace kerfline
