#include "app/labels/label_data.h"

#include "app/application.h"
#include "app/job/input.h"
#include "app/lists/cell_values.h"
#include "app/printing/piece_geometry.h"
#include "app/racks/stock.h"
#include "app/settings/caption_set.h"
#include "core/measure.h"
#include "engine/offcut_extraction.h"
#include "engine/schemes.h"
#include "files/lists/columns.h"
#include "output/cut_lines/layout_cut_lines.h"

#include <string_view>

namespace kerfline {

namespace {

std::string MeasureText(int32_t value) {
    return MeasureConverter().IntToExtStr(value);
}

std::string SizeText(std::string_view length, std::string_view width) {
    return std::string(length) + " X " + std::string(width);
}

// Collects label rows, each with the clock and the print title, up to the most a list may hold.
class LabelRows {
public:
    explicit LabelRows(const LabelStamp& stamp) : stamp_(stamp) {}

    // `count` labels of one piece; false once the list would grow beyond its limit.
    bool Add(int64_t count, std::string name, std::string type, std::string size, std::string note,
             std::string layout = {}) {
        if (count <= 0) {
            return true;
        }
        if (static_cast<uint64_t>(count) > kMaxLabelRows - rows_.size()) {
            too_many_ = true;
            return false;
        }
        LabelRow row;
        row[lfName] = std::move(name);
        row[lfMaterialType] = std::move(type);
        row[lfSize] = std::move(size);
        row[lfNote] = std::move(note);
        row[lfLayout] = std::move(layout);
        row[lfDate] = stamp_.clock.date;
        row[lfTime] = stamp_.clock.time;
        row[lfPrintTitle] = stamp_.print_title;
        rows_.insert(rows_.end(), static_cast<size_t>(count), row);
        return true;
    }

    // The rows, or nothing (with the warning shown) when there were too many.
    std::optional<std::vector<LabelRow>> Take(UserInterface& ui, Page page) {
        if (too_many_) {
            ui.Warning(BracketMessage("more than " + std::to_string(kMaxLabelRows) + " labels",
                                      "MSG_INVALID_DATA", "invalid data"),
                       FocusRequest{page, -1, -1, {}});
            return std::nullopt;
        }
        return std::move(rows_);
    }

private:
    const LabelStamp& stamp_;
    std::vector<LabelRow> rows_;
    bool too_many_ = false;
};

// Pieces whose size is the list's own measure: the size itself, as the lists' measure text.
void AddPanels(LabelRows& rows, const TPanels& panels) {
    for (const T2DStock& panel : panels) {
        if (!rows.Add(panel.p_number, panel.p_lab, panel.MatType,
                      SizeText(MeasureText(panel.p_cx), MeasureText(panel.p_cy)),
                      panel.disp_Comment)) {
            return;
        }
    }
}

std::optional<std::vector<LabelRow>> SheetLabels(Application& app, const LabelStamp& stamp) {
    // The job checks the prices against the "Cost Optimize" box it captures.
    JobOptions options = app.options;
    options.COST_OPTIMIZE = app.controls.CheckBoxCostOptimize;
    TPanels sheets;
    if (!ReadSheetsGrid(app.lists, options, sheets).empty()) {
        return std::nullopt;
    }
    LabelRows rows(stamp);
    for (const T2DStock& sheet : sheets) {
        if (!rows.Add(sheet.p_number, sheet.p_lab, sheet.MatType,
                      SizeText(sheet.disp_XSize, sheet.disp_YSize), sheet.disp_Comment)) {
            break;
        }
    }
    return rows.Take(app.ui(), Page::pgSheets);
}

std::optional<std::vector<LabelRow>> PartLabels(Application& app, const LabelStamp& stamp) {
    TPanels parts;
    TPanels required;
    const bool has_profiles = app.lists.Profiles.parts.Count() > 0;
    if (!ReadPartsGrid(app.lists, has_profiles, parts, required).empty()) {
        return std::nullopt;
    }
    LabelRows rows(stamp);
    for (const T2DStock& part : parts) { // p_number is the maximum quantity
        if (!rows.Add(part.p_number, part.p_lab, part.MatType,
                      SizeText(part.disp_XSize, part.disp_YSize), part.disp_Comment)) {
            break;
        }
    }
    return rows.Take(app.ui(), Page::pgParts);
}

std::optional<std::vector<LabelRow>> ProfileLabels(Application& app, const LabelStamp& stamp) {
    ProfileList& profiles = app.lists.Profiles;
    TPanels parts;
    TPanels required;
    if (const std::string error = profiles.ReadForJob(parts, required); !error.empty()) {
        app.ui().Warning(error, profiles.ErrorFocus());
        return std::nullopt;
    }
    LabelRows rows(stamp);
    AddPanels(rows, parts);
    return rows.Take(app.ui(), Page::pgProfiles);
}

std::optional<std::vector<LabelRow>> OffcutRackLabels(Application& app, const LabelStamp& stamp) {
    // The rack's own page asks for its labels, so they are made whether or not jobs use it.
    const RackStockReading reading = ReadRackGrid(app.lists.StringGridOffcutRack, false);
    if (!reading.ok) {
        app.ui().Warning(reading.error, reading.focus);
        return std::nullopt;
    }
    LabelRows rows(stamp);
    for (const RackStock& slot : reading.stock) {
        rows.Add(1, slot.label, slot.material_type,
                 SizeText(MeasureText(slot.cx), MeasureText(slot.cy)), slot.comment);
    }
    return rows.Take(app.ui(), Page::pgOffcuts);
}

std::optional<std::vector<LabelRow>> PartRackLabels(Application& app, const LabelStamp& stamp) {
    const TextGrid& cells = app.lists.StringGridPartRack.cells;
    LabelRows rows(stamp);
    for (int row = 1; row < cells.RowCount(); ++row) {
        std::string label = Trimmed(cells.Cell(row, part_rack_col::kLabel));
        if (label.empty()) {
            continue;
        }
        rows.Add(1, std::move(label), Trimmed(cells.Cell(row, part_rack_col::kType)),
                 SizeText(cells.Cell(row, part_rack_col::kLength),
                          cells.Cell(row, part_rack_col::kWidth)),
                 cells.Cell(row, part_rack_col::kComment));
    }
    return rows.Take(app.ui(), Page::pgPartRack);
}

// The size of a placed piece: its two typed sizes, the greater text first; without them its cut
// size, the longer side first.
std::string PieceSize(const T2DStock& piece) {
    if (!Trimmed(piece.disp_XSize).empty() && !Trimmed(piece.disp_YSize).empty()) {
        return piece.disp_XSize > piece.disp_YSize ? SizeText(piece.disp_XSize, piece.disp_YSize)
                                                   : SizeText(piece.disp_YSize, piece.disp_XSize);
    }
    const int32_t x = piece.real_cx();
    const int32_t y = piece.real_cy();
    return x > y ? SizeText(MeasureText(x), MeasureText(y))
                 : SizeText(MeasureText(y), MeasureText(x));
}

} // namespace

std::array<std::string, kLabelFieldCount> LabelFieldNames() {
    return {
        CaptionText("Part Label Caption"),
        CaptionText("Material Type Caption"),
        SizeText(CaptionText("Part Length Caption"), CaptionText("Part Width Caption")),
        CaptionText("Comment Caption"),
        CaptionText("Tab Layout"),
        CaptionText("Date Caption"),
        CaptionText("Time Caption"),
        CaptionText("Print Title Caption"),
    };
}

int& StoredLabelSchemeIndex(SettingsControls& controls, LabelSource source) {
    switch (source) {
    case LabelSource::lsSheets:
        return controls.SheetsLabelPrintIndex;
    case LabelSource::lsParts:
        return controls.PartsLabelPrintIndex;
    case LabelSource::lsProfiles:
        return controls.ProfilesLabelPrintIndex;
    case LabelSource::lsOffcutRack:
        return controls.OffcutsRackLabelPrintIndex;
    case LabelSource::lsPartRack:
        return controls.PartsRackLabelPrintIndex;
    case LabelSource::lsLayouts:
        break;
    }
    return controls.LayoutsLabelPrintIndex;
}

std::optional<std::vector<LabelRow>> ListLabelData(Application& app, LabelSource source,
                                                   const LabelStamp& stamp) {
    switch (source) {
    case LabelSource::lsSheets:
        return SheetLabels(app, stamp);
    case LabelSource::lsParts:
        return PartLabels(app, stamp);
    case LabelSource::lsProfiles:
        return ProfileLabels(app, stamp);
    case LabelSource::lsOffcutRack:
        return OffcutRackLabels(app, stamp);
    case LabelSource::lsPartRack:
        return PartRackLabels(app, stamp);
    case LabelSource::lsLayouts:
        break;
    }
    return std::nullopt;
}

std::optional<std::vector<LabelRow>> LayoutLabelData(TSchemes& result, const LabelStamp& stamp,
                                                     UserInterface& ui) {
    if (result.empty()) {
        ui.Warning(LayoutListEmptyMessage(), FocusRequest{Page::pgLayouts, -1, -1, {}});
        return std::nullopt;
    }
    for (TPacket& layout : result) {
        GenLayoutOffcuts(layout);
    }
    const JobOptions& options = CurrentJobOptions();
    LabelRows rows(stamp);
    for (int k = 0; k < result.Count(); ++k) {
        const TPacket& layout = result[k];
        const std::string number = std::to_string(k + 1);
        for (int32_t cut = 0; cut < layout.p_number; ++cut) {
            for (const T2DStock& piece : layout.used_parts) {
                const bool offcut = IsOffcutPiece(piece);
                if (IsZeroOffcut(piece) ||
                    (offcut && !ReusableOffcut(piece.real_cx(), piece.real_cy(), options))) {
                    continue;
                }
                if (!rows.Add(1, piece.p_lab, layout.MatType, PieceSize(piece),
                              offcut ? layout.disp_Comment : piece.disp_Comment, number)) {
                    return rows.Take(ui, Page::pgLayouts);
                }
            }
        }
    }
    return rows.Take(ui, Page::pgLayouts);
}

} // namespace kerfline
