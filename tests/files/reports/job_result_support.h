#pragma once

#include "core/job_options.h"
#include "core/measure.h"
#include "engine/packet.h"
#include "optimizer/optimize2d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerfline::test {

// Whole units as the fixed-point measures hold them.
inline int32_t Units(double value) {
    return static_cast<int32_t>(value * 1000);
}

struct Placement {
    int part = 0; // index into the job's parts
    double x = 0;
    double y = 0;
};

// A finished job built by hand: stock, parts with their required quantities and the layouts of the
// result, stored the way the job stores them (sizes plus one blade width).
class JobResult {
public:
    explicit JobResult(double blade = 0) {
        options.BLADE_WIDTH = Units(blade);
        options.BLADE_WIDTH_TEXT = MeasureConverter().IntToExtStr(options.BLADE_WIDTH);
    }

    JobOptions options;
    TOptimize2d job;

    T2DStock& AddSheet(const std::string& label, const std::string& type, double x, double y,
                       int32_t qty, double cost = 0, const std::string& comment = {}) {
        T2DStock sheet;
        sheet.p_id = job.sheets.Count();
        sheet.p_lab = label;
        sheet.MatType = type;
        sheet.p_cx = Units(x) + options.BLADE_WIDTH;
        sheet.p_cy = Units(y) + options.BLADE_WIDTH;
        sheet.disp_XSize = Text(x);
        sheet.disp_YSize = Text(y);
        sheet.disp_Comment = comment;
        sheet.p_number = qty;
        sheet.p_cost = Units(cost);
        sheet.owner = owSheet;
        job.sheets.AddPanel(sheet);
        return job.sheets[job.sheets.Count() - 1];
    }

    T2DStock& AddPart(const std::string& label, const std::string& type, double x, double y,
                      int32_t required, int32_t most, PANEL_SHAPE shape = shRect,
                      const std::string& comment = {}) {
        T2DStock part;
        part.p_id = job.parts.Count();
        part.p_lab = label;
        part.MatType = type;
        part.p_cx = Units(x) + options.BLADE_WIDTH;
        part.p_cy = Units(y) + options.BLADE_WIDTH;
        part.disp_XSize = shape == shAnyShape ? "" : Text(x);
        part.disp_YSize = shape == shAnyShape ? "" : Text(y);
        part.disp_Comment = comment;
        part.p_shape = shape;
        part.owner = owPart;
        part.p_number = most;
        job.parts.AddPanel(part);
        part.p_number = required;
        job.MinParts.AddPanel(part);
        return job.parts[job.parts.Count() - 1];
    }

    // A layout cut `repetitions` times from the sheet `sheet` (an index into the stock); the
    // layout takes the sheet's label, type, sizes, cost and comment.
    TPacket& AddLayout(int sheet, int32_t repetitions, const std::vector<Placement>& placements) {
        const T2DStock& stock = job.sheets[sheet];
        TPacket layout(CountVector());
        layout.T2DStock::Copy(stock);
        layout.p_number = repetitions;
        layout.p_offset = {0, 0};
        layout.numbers = PartCounts(CountVector());
        layout.used_parts.RemoveAll();
        layout.GenAllAvailableRects();
        for (const Placement& p : placements) {
            T2DStock piece(job.parts[p.part]);
            piece.p_offset = {Units(p.x), Units(p.y)};
            piece.p_number = 1;
            piece.MatType = stock.MatType;
            layout.AddPanel(piece);
        }
        job.best_result.items().push_back(layout);
        return job.best_result.items().back();
    }

    static std::string Text(double value) { return MeasureConverter().IntToExtStr(Units(value)); }

private:
    TPanels CountVector() const {
        TPanels counts;
        for (const T2DStock& part : job.parts) {
            T2DStock entry(part);
            entry.p_number = 0;
            counts.AddPanel(entry);
        }
        return counts;
    }

    ScopedJobOptions installed_{options};
};

} // namespace kerfline::test
