#include "app/layouts/figures.h"

#include "app/settings/caption_set.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "engine/packet.h"

namespace kerfline {

LayoutFigures MakeLayoutFigures(const TPacket& layout) {
    const JobOptions& options = CurrentJobOptions();
    const TPubFunc& converter = MeasureConverter();
    const std::string unit = options.MEASURE;
    const std::string square = CaptionText("Sqr Caption");
    const double full_x = static_cast<double>(layout.real_cx()) + 2.0 * options.WIDTH_EDGE;
    const double full_y = static_cast<double>(layout.real_cy()) + 2.0 * options.LENGTH_EDGE;

    LayoutFigures figures;
    figures.utilization = FormatTrimmed(layout.UtRate(), 2, DecimalSeparator()) + "%";
    figures.waste = converter.IntToExtStr2(layout.GetWaste()) + square + unit + ".";
    figures.sheet_label = layout.p_lab;
    figures.sheet_type = layout.MatType;
    figures.sheet_length = layout.disp_XSize + " " + unit;
    figures.sheet_width = layout.disp_YSize + " " + unit;
    figures.sheet_number = std::to_string(layout.p_number);
    figures.cost = converter.IntToExtStr(layout.p_cost);
    figures.area = converter.IntToExtStr2(full_x * full_y) + square + unit;
    return figures;
}

std::vector<std::pair<std::string, std::string>> PartsInLayoutRows(const TPacket& layout) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(CaptionText("Part Label Caption"), CaptionText("Part Qty Caption"));
    for (const T2DStock& entry : layout.numbers.ToPanels()) {
        if (entry.p_number != 0) {
            rows.emplace_back(entry.p_lab, std::to_string(entry.p_number));
        }
    }
    return rows;
}

std::string LayoutScrollHint(int count, int index) {
    return CaptionText("MSG_SCROLL_LAYOUT_TOTAL") + std::to_string(count) + "\n" +
           CaptionText("MSG_SCROLL_LAYOUT_CURRENT") + std::to_string(index + 1);
}

} // namespace kerfline
