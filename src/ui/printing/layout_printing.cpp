#include "ui/printing/layout_printing.h"

#include "app/printing/layout_geometry.h"
#include "app/printing/report_geometry.h"
#include "app/printing/title.h"
#include "app/racks/summary.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "files/reports/words.h"
#include "output/cut_lines/cut_sequence_marks.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "output/layout_block.h"
#include "output/output_settings.h"
#include "ui/printing/pieces.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace kerfline::ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

void BlackPen(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
}

void DrawPrintRect(QPainter& painter, const PrintRect& rect) {
    painter.drawRect(rect.left, rect.top, std::max(0, rect.right - rect.left - 1),
                     std::max(0, rect.bottom - rect.top - 1));
}

void DrawSheetMarks(QPainter& painter, const LayoutPrintContext& context, const TPacket& layout,
                    const LayoutPrintFrame& frame) {
    const JobOptions& options = context.options;
    const SheetMarks marks =
        SheetDimensionMarks(frame, options.WIDTH_EDGE != 0, options.LENGTH_EDGE != 0);
    for (const PrintLine& tick : marks.ticks) {
        painter.drawLine(tick.from.x, tick.from.y, tick.to.x, tick.to.y);
    }
    const QFont normal = PrinterQFont(FontOf(context.fonts, PrinterFontKind::pfNormal));
    const QFont dimension = PrinterQFont(FontOf(context.fonts, PrinterFontKind::pfDimension));
    const auto text_at = [&](const std::optional<TPoint>& at, const QFont& font,
                             const std::string& text) {
        if (at) {
            painter.setFont(font);
            PrintTextAt(painter, *at, Text(text));
        }
    };
    text_at(marks.width_edge_text, normal, options.WIDTH_EDGE_TEXT);
    text_at(marks.usable_length, dimension, MeasureConverter().IntToExtStr(layout.real_cx()));
    text_at(marks.length_edge_text, normal, options.LENGTH_EDGE_TEXT);
    text_at(marks.usable_width, dimension, MeasureConverter().IntToExtStr(layout.real_cy()));
    text_at(marks.sheet_length, dimension, layout.disp_XSize);
    text_at(marks.sheet_width, dimension, layout.disp_YSize);
}

// The cut lines run in the coordinates of the full sheet, trims included, so they are printed
// from its outer corner.
void PrintCutSequence(QPainter& painter, const LayoutPrintContext& context, const TPacket& layout,
                      const LayoutPrintFrame& frame) {
    TMergeLine& engine = context.cut_lines;
    engine.RemoveAll();
    BuildLayoutCutLines(engine, layout);
    engine.GenCutSeqence();
    const PrintFont& font = FontOf(context.fonts, PrinterFontKind::pfCutSequence);
    painter.setFont(PrinterQFont(font));
    BlackPen(painter);
    for (const CutSequenceMark& mark :
         CutSequenceMarks(engine, frame.rate, font.height, {frame.outer.left, frame.outer.top})) {
        const QString number = QString::number(mark.number);
        PrintTextAt(painter, mark.first_number, number);
        PrintTextAt(painter, mark.second_number, number);
        painter.drawLine(mark.from.x, mark.from.y, mark.to.x, mark.to.y);
    }
}

bool PrintedPiece(const T2DStock& piece, const LayoutPrintContext& context) {
    return !IsZeroOffcut(piece) && (context.settings.show_offcuts || !IsOffcutPiece(piece));
}

bool HasProfile(const TPacket& layout) {
    return std::any_of(layout.used_parts.begin(), layout.used_parts.end(),
                       [](const T2DStock& piece) { return piece.p_shape == shAnyShape; });
}

} // namespace

LayoutPrintSwitches ViewSwitchesOf(const SettingsControls& controls, bool cut_sequence) {
    return {cut_sequence, controls.ShowLabel, controls.ShowLengthXWidth, controls.ShowXYPos};
}

void WithLayoutPrintContext(SettingsControls& controls, const TSchemes& result, int page_width,
                            const std::function<void(const LayoutPrintContext&)>& print) {
    const PrintFonts fonts = ReadPrintFonts(controls, page_width);
    const OutputSettings settings = OutputSettingsFrom(controls, PrintTitle());
    print(LayoutPrintContext{result, CurrentJobOptions(), settings,
                             controls.CheckBoxPrintingComment, fonts, CurrentLayoutStamp(),
                             CutLineEngine()});
}

PrintSurface SurfaceOf(QPagedPaintDevice& device) {
    return {{device.width(), device.height()}, [&device] { device.newPage(); }};
}

void PrintLayout(QPainter& painter, const PrintSurface& page, const LayoutPrintContext& context,
                 int index, int rows, int columns, LayoutPrintSwitches switches, int cell) {
    const bool rolling = context.options.IsRolling();
    if (rolling) {
        cell = 0;
        switches.cut_sequence = false;
    }
    const OutputContext block_context{context.result, context.cut_lines, context.settings,
                                      context.stamp};
    const std::vector<std::string> lines = BuildLayoutBlock(block_context, index);
    const TPacket& layout = LayoutAt(context.result, index);

    const PainterState state(painter);
    BlackPen(painter);
    const PrintFont& normal = FontOf(context.fonts, PrinterFontKind::pfNormal);
    painter.setFont(PrinterQFont(normal, true));
    const PrintedSheet sheet{layout.p_cx,
                             layout.p_cy,
                             layout.real_cx(),
                             layout.real_cy(),
                             context.options.WIDTH_EDGE,
                             context.options.LENGTH_EDGE};
    const LayoutPrintFrame frame = LayoutFrame(page.size, rows, columns, cell, normal.height,
                                               static_cast<int>(lines.size()), sheet, rolling);
    for (size_t j = 0; j < lines.size(); ++j) {
        PrintTextAt(painter, frame.HeaderLine(static_cast<int>(j)), Text(lines[j]));
    }
    if (frame.rate <= 0.0) {
        return;
    }
    DrawPrintRect(painter, frame.outer);
    DrawPrintRect(painter, frame.inner);
    if (!rolling) {
        DrawSheetMarks(painter, context, layout, frame);
    }
    if (switches.cut_sequence && !HasProfile(layout)) {
        PrintCutSequence(painter, context, layout, frame);
    }

    const PiecePrintStyle style{context.fonts,     context.options,    context.printing_comment,
                                switches.label,    switches.dimension, switches.position,
                                switches.position, switches.dimension};
    if (!rolling) {
        for (const T2DStock& piece : layout.used_parts) {
            if (PrintedPiece(piece, context)) {
                PrinterDraw(painter, piece, {frame.inner.left, frame.inner.top}, frame.rate, style);
            }
        }
        return;
    }
    int32_t max_right = 0;
    for (const T2DStock& piece : layout.used_parts) {
        if (PrintedPiece(piece, context) && !IsOffcutPiece(piece)) {
            max_right = std::max(max_right, piece.p_offset.x + piece.real_cx());
        }
    }
    for (const RollingSegment& segment : RollingSegments(frame, rows, max_right)) {
        for (const T2DStock& piece : layout.used_parts) {
            if (PrintedPiece(piece, context)) {
                PrinterDraw(painter, piece, segment.origin, frame.rate, style);
            }
        }
        if (segment.new_page_after) {
            page.new_page();
        }
    }
}

void PrintLayouts(QPainter& painter, const PrintSurface& page, const LayoutPrintContext& context,
                  int rows, int columns, LayoutPrintSwitches switches) {
    const bool rolling = context.options.IsRolling();
    const std::vector<PrintCell> cells =
        LayoutPrintCells(context.result.Count(), rows, columns, rolling);
    int current = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].page != current) {
            page.new_page();
            current = cells[i].page;
        }
        PrintLayout(painter, page, context, static_cast<int>(i), rows, columns, switches,
                    cells[i].cell);
    }
}

void PrintReportLines(QPainter& painter, const PrintSurface& page,
                      const std::vector<std::string>& lines, const PrintFont& normal,
                      const std::string& title, const LayoutStamp& stamp) {
    const PainterState state(painter);
    BlackPen(painter);
    painter.setFont(PrinterQFont(normal, true));
    const ReportPrintPlan plan =
        PlanReportPrint(page.size, normal.height, static_cast<int>(lines.size()));
    PrintTextAt(painter, plan.stamp, Text("    " + stamp.date + "  " + stamp.time));
    PrintTextAt(painter, plan.title, Text(title));
    PrintTextAt(painter, plan.report_word, Text(ReportWord("Tab Report")));
    int current = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (plan.lines[i].page != current) {
            page.new_page();
            current = plan.lines[i].page;
        }
        PrintTextAt(painter, plan.lines[i].at, Text(lines[i]));
    }
}

void PrintRackLines(QPainter& painter, const PrintSurface& page, const RackPrintout& printout,
                    const PrintFont& normal, const std::string& title, const LayoutStamp& stamp) {
    const PainterState state(painter);
    BlackPen(painter);
    painter.setFont(PrinterQFont(normal, true));
    const RackPrintPlan plan = PlanRackPrint(page.size, normal.height, printout);
    PrintTextAt(painter, plan.stamp, Text("    " + stamp.date + "   " + stamp.time));
    PrintTextAt(painter, plan.title, Text(title));
    for (size_t i = 0; i < printout.heading.size(); ++i) {
        PrintTextAt(painter, plan.heading[i], Text(printout.heading[i].second));
    }
    int current = 0;
    for (size_t i = 0; i < printout.body.size(); ++i) {
        if (plan.body[i].page != current) {
            page.new_page();
            current = plan.body[i].page;
        }
        PrintTextAt(painter, plan.body[i].at, Text(printout.body[i]));
    }
}

} // namespace kerfline::ui
