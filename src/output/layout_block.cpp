/*
 * Builds the text header of one layout: stamp, title, name, quantity, size, the number and total
 * length of the machine's cuts, and optionally a parts table. The totals come from a private
 * TMergeLine filled by LayoutMachineCuts, the same source the G-code program uses. The context's
 * engine is then rebuilt by BuildLayoutCutLines for the view and the printout. Every caption is
 * looked up through Captions, with an English text to fall back on.
 */
#include "output/layout_block.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "core/part_edge.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "output/format_text.h"
#include "output/gcode/gcode.h"

namespace kerfline {

namespace {

std::string Word(std::string_view key, std::string_view default_text) {
    return Captions().Text(key, default_text);
}

// shAnyShape, and any value outside the listed cases, gives the profiles word.
std::string ShapeWord(PANEL_SHAPE shape) {
    switch (shape) {
    case shRect:
        return Word("Rectangle Shape", "rectangle");
    case shCirc:
        return Word("Circle Shape", "circle");
    case shAnyShape:
        break;
    }
    return Word("Tab Profiles", "Profiles");
}

void AddPartsInLayout(const TPacket& layout, std::vector<std::string>& lines) {
    lines.emplace_back(" ");
    lines.push_back(FormatText("%-s", Word("Parts in Layout Caption", "Parts in Layout").c_str()));
    lines.push_back(FormatText(
        "%-20s%10s%10s%10s%10s%10s%10s  %s", Word("Part Label Caption", "name").c_str(),
        Word("Part Length Caption", "length").c_str(), Word("Part Width Caption", "width").c_str(),
        Word("Part Rotate Caption", "rotatable").c_str(),
        Word("Part Qty Caption", "quantity").c_str(),
        Word("Part Shape Caption", "rectangle/circle").c_str(),
        Word("Parts BG Type Caption", "band/grinding type").c_str(),
        Word("Comment Caption", "note").c_str()));
    const std::string yes = Word("TRUE Caption", "yes");
    const std::string no = Word("FALSE Caption", "no");
    for (const T2DStock& part : layout.numbers.ToPanels()) {
        // Parts with a quantity of zero are not listed.
        if (part.p_number == 0) {
            continue;
        }
        // Profiles have no length, width or edge label in the table; a part with no edge object
        // also gets a blank edge.
        const bool profile = part.p_shape == shAnyShape;
        const std::string length = profile ? std::string() : part.disp_XSize;
        const std::string width = profile ? std::string() : part.disp_YSize;
        const std::string edge =
            (profile || part.pPartEdge == nullptr) ? std::string() : part.pPartEdge->sEdgeLabel;
        lines.push_back(
            FormatText("%-20s%10s%10s%10s%10d%10s%10s  %s", part.p_lab.c_str(), length.c_str(),
                       width.c_str(), (part.p_can_rotate ? yes : no).c_str(), part.p_number,
                       ShapeWord(part.p_shape).c_str(), edge.c_str(), part.disp_Comment.c_str()));
    }
}

} // namespace

std::vector<std::string> BuildLayoutBlock(const OutputContext& context, int index) {
    const TPacket& layout = LayoutAt(context.result, index);
    const std::string& unit = CurrentJobOptions().MEASURE;
    const std::string layouts = Word("Tab Layout", "Layouts");
    std::vector<std::string> lines;
    lines.push_back("    " + context.stamp.date + "   " + context.stamp.time);
    lines.push_back(context.settings.print_title);
    lines.push_back(FormatText("------------ %s %d ------------", layouts.c_str(), index + 1));
    lines.push_back(FormatText("%15s: %-20s %15s: %s",
                               Word("Layout Sheet Label Caption", "Name").c_str(),
                               layout.p_lab.c_str(), Word("Comment Caption", "note").c_str(),
                               layout.disp_Comment.c_str()));
    lines.push_back(
        FormatText("%15s: %-20d %15s: %s", Word("Layout Sheet Qty Caption", "Quantity").c_str(),
                   layout.p_number, Word("Material Type Caption", "Panels Type").c_str(),
                   layout.MatType.c_str()));
    lines.push_back(FormatText(
        "%15s: %-20s %15s: %s", Word("Layout Sheet Length Caption", "Length").c_str(),
        (layout.disp_XSize + unit).c_str(), Word("Layout Sheet Width Caption", "Width").c_str(),
        (layout.disp_YSize + unit).c_str()));

    // The cuts the machine program holds, counted and measured as it holds them: the straight
    // cut sequence and the cuts round discs, ovals and profile arcs.
    TMergeLine machine;
    // A separate engine, so counting the machine's cuts leaves the context's engine free for the
    // view's sequence.
    const std::vector<CurvedCut> curves = LayoutMachineCuts(layout, machine);
    machine.Merge();
    machine.GenCutSeqence();
    // The total is the straight sequence's length plus each curved cut's length along its chords
    // or arcs.
    double length = machine.GetCutTotalLength();
    for (const CurvedCut& cut : curves) {
        length += cut.length;
    }
    // The engine is left with the sequence the view and the printout draw.
    TMergeLine& engine = context.cut_lines;
    // Rebuilt from the layout itself, because LayoutMachineCuts would otherwise leave the
    // machine's cuts for the view.
    BuildLayoutCutLines(engine, layout);
    engine.GenCutSeqence();
    // Rounded as a real: the total of a large layout can pass the range of a 32-bit measure.
    const std::string total = MeasureConverter().IntToExtStr3(RoundHalfEven(length));
    // The count adds the straight cuts and the curved cuts: 12 sequence cuts and 3 curves show 15.
    lines.push_back(FormatText(
        "%15s: %-20d ----%20s%s", Word("Cut Sequence Caption", "cut sequence").c_str(),
        machine.GetCutCount() + static_cast<int>(curves.size()), total.c_str(), unit.c_str()));

    if (context.settings.parts_in_layout) {
        AddPartsInLayout(layout, lines);
    }
    lines.emplace_back(" ");
    lines.push_back(layouts);
    return lines;
}

} // namespace kerfline
