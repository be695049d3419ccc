#include "files/reports/result.h"

#include "core/measure.h"
#include "core/number_text.h"
#include "core/part_edge.h"
#include "files/reports/words.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace kerfline {

namespace {

std::string YesNoWord(bool value) {
    return ReportWord(value ? "TRUE Caption" : "FALSE Caption");
}

std::string ShapeWord(PANEL_SHAPE shape) {
    switch (shape) {
    case shCirc:
        return ReportWord("Circle Shape");
    case shAnyShape:
        return ReportWord("Tab Profiles");
    case shRect:
        break;
    }
    return ReportWord("Rectangle Shape");
}

// How the text lines and their comma twins are formatted.
const auto kText = [](const char* format, auto... values) { return Printf(format, values...); };
const auto kComma = [](const char* format, auto... values) { return CsvPrintf(format, values...); };

void Add(ReportLines& lines, std::string text, std::string comma) {
    lines.text.push_back(std::move(text));
    lines.comma.push_back(std::move(comma));
}

// A line of one text, in the comma twin one field.
void AddBoth(ReportLines& lines, const std::string& line) {
    Add(lines, line, CsvField(line));
}

void Append(ReportLines& lines, const ReportLines& more) {
    lines.text.insert(lines.text.end(), more.text.begin(), more.text.end());
    lines.comma.insert(lines.comma.end(), more.comma.begin(), more.comma.end());
}

} // namespace

std::string PercentText(double value) {
    return FormatTrimmed(value, 2, DecimalSeparator()) + "%";
}

std::string AreaText(double area, const std::string& measure) {
    return MeasureConverter().IntToExtStr2(area) + ReportWord("Sqr Caption") + measure + ".";
}

UsageCounts CountUsage(const TOptimize2d& job) {
    UsageCounts usage;
    usage.sheets.assign(static_cast<size_t>(job.sheets.Count()), 0);
    usage.parts.assign(static_cast<size_t>(job.parts.Count()), 0);
    for (const TPacket& layout : job.best_result) {
        for (int i = 0; i < job.sheets.Count(); ++i) {
            const T2DStock& sheet = job.sheets[i];
            if (sheet.p_lab == layout.p_lab && sheet.MatType == layout.MatType) {
                usage.sheets[static_cast<size_t>(i)] += layout.p_number;
            }
        }
        for (const T2DStock& entry : layout.numbers.ToPanels()) {
            if (entry.p_number == 0) {
                continue;
            }
            for (int i = 0; i < job.parts.Count(); ++i) {
                const T2DStock& part = job.parts[i];
                if (part.p_lab == entry.p_lab && part.MatType == layout.MatType) {
                    usage.parts[static_cast<size_t>(i)] += entry.p_number * layout.p_number;
                }
            }
        }
    }
    return usage;
}

RawPanelSection BuildRawPanelSection(const TOptimize2d& job, bool include_rows) {
    RawPanelSection section;
    ReportLines& lines = section.lines;
    if (include_rows) {
        const std::string w[] = {ReportWord("Layout Sheet Label Caption"),
                                 ReportWord("Material Type Caption"),
                                 ReportWord("Layout Sheet Length Caption"),
                                 ReportWord("Layout Sheet Width Caption"),
                                 ReportWord("Area Caption"),
                                 ReportWord("Layout Sheet Cost Caption"),
                                 ReportWord("Layout Sheet Qty Caption"),
                                 ReportWord("Sheet USED Caption"),
                                 ReportWord("Sheet REST Caption"),
                                 ReportWord("Sheets Priority"),
                                 ReportWord("Comment Caption")};
        auto header = [&](auto print, const char* format) {
            return print(format, w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(),
                         w[4].c_str(), w[5].c_str(), w[6].c_str(), w[7].c_str(), w[8].c_str(),
                         w[9].c_str(), w[10].c_str());
        };
        Add(lines, header(kText, "%-20s%-20s%-10s%-10s%-15s%-10s%-10s%-10s%-10s%-10s  %s"),
            header(kComma, "%-20s,%-20s,%-10s,%-10s,%-15s,%-10s,%-10s,%-10s,%-10s,%-10s,  %s"));
    }
    AddBoth(lines, " ");
    const UsageCounts usage = CountUsage(job);
    const TPubFunc& measures = MeasureConverter();
    for (int i = 0; i < job.sheets.Count(); ++i) {
        const int32_t used = usage.sheets[static_cast<size_t>(i)];
        if (used == 0) {
            continue;
        }
        section.used_total += used;
        if (!include_rows) {
            continue;
        }
        const T2DStock& sheet = job.sheets[i];
        const std::string area = measures.IntToExtStr2(sheet.real_area());
        const std::string cost = measures.IntToExtStr3(sheet.p_cost);
        auto row = [&](auto print, const char* format) {
            return print(format, sheet.p_lab.c_str(), sheet.MatType.c_str(),
                         sheet.disp_XSize.c_str(), sheet.disp_YSize.c_str(), area.c_str(),
                         cost.c_str(), sheet.p_number, used, sheet.p_number - used, sheet.Priority,
                         sheet.disp_Comment.c_str());
        };
        Add(lines, row(kText, "%-20s%-20s%-10s%-10s%-15s%-10s%-10d%-10d%-10d%-10d  %s"),
            row(kComma, "%-20s,%-20s,%-10s,%-10s,%-15s,%-10s,%-10d,%-10d,%-10d,%-10d,  %s"));
    }
    return section;
}

ReportLines BuildPiecesSection(const TOptimize2d& job, bool include_rows) {
    ReportLines lines;
    if (include_rows) {
        const std::string w[] = {
            ReportWord("Part Label Caption"),  ReportWord("Material Type Caption"),
            ReportWord("Part Length Caption"), ReportWord("Part Width Caption"),
            ReportWord("Part Rotate Caption"), ReportWord("Part Qty Caption"),
            ReportWord("Max Parts Qty"),       ReportWord("Used Parts Qty"),
            ReportWord("Part Shape Caption"),  ReportWord("Parts BG Type Caption"),
            ReportWord("Comment Caption")};
        auto header = [&](auto print, const char* format) {
            return print(format, w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(),
                         w[4].c_str(), w[5].c_str(), w[6].c_str(), w[7].c_str(), w[8].c_str(),
                         w[9].c_str(), w[10].c_str());
        };
        Add(lines, header(kText, "%-20s%-20s%-10s%-10s%-10s%-10s%-10s%-10s%-10s%-10s  %s"),
            header(kComma, "%-20s,%-20s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,  %s"));
    }
    AddBoth(lines, " ");

    std::vector<int> order(static_cast<size_t>(job.parts.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const T2DStock& pa = job.parts[a];
        const T2DStock& pb = job.parts[b];
        if (pa.MatType != pb.MatType) {
            return pa.MatType < pb.MatType;
        }
        return pa.p_lab < pb.p_lab;
    });
    const UsageCounts usage = CountUsage(job);
    std::vector<const TPartEdge*> edges;
    for (const int i : order) {
        const T2DStock& part = job.parts[i];
        const bool profile = part.p_shape == shAnyShape;
        if (!include_rows) {
            continue;
        }
        if (part.pPartEdge != nullptr && !profile &&
            std::none_of(edges.begin(), edges.end(), [&](const TPartEdge* seen) {
                return seen->sEdgeLabel == part.pPartEdge->sEdgeLabel;
            })) {
            edges.push_back(part.pPartEdge.get());
        }
        const std::string length = profile ? std::string() : part.disp_XSize;
        const std::string width = profile ? std::string() : part.disp_YSize;
        const std::string rotate = YesNoWord(part.p_can_rotate);
        const std::string shape = ShapeWord(part.p_shape);
        const std::string edge = profile                     ? std::string(" ")
                                 : part.pPartEdge != nullptr ? part.pPartEdge->sEdgeLabel
                                                             : std::string();
        const int32_t required = i < job.MinParts.Count() ? job.MinParts[i].p_number : 0;
        const int32_t used = usage.parts[static_cast<size_t>(i)];
        auto row = [&](auto print, const char* format) {
            return print(format, part.p_lab.c_str(), part.MatType.c_str(), length.c_str(),
                         width.c_str(), rotate.c_str(), required, part.p_number, used,
                         shape.c_str(), edge.c_str(), part.disp_Comment.c_str());
        };
        Add(lines, row(kText, "%-20s%-20s%-10s%-10s%-10s%-10d%-10d%-10d%-10s%10s  %s"),
            row(kComma, "%-20s,%-20s,%-10s,%-10s,%-10s,%-10d,%-10d,%-10d,%-10s,%10s,  %s"));
    }

    AddBoth(lines, "");
    AddBoth(lines, ReportWord("Parts BG Type Caption"));
    const std::string name = ReportWord("Band and Grinding Label Caption");
    auto edge_line = [](auto print, const char* format, const std::string& label,
                        const std::array<std::string, 8>& v) {
        return print(format, label.c_str(), v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str(),
                     v[4].c_str(), v[5].c_str(), v[6].c_str(), v[7].c_str());
    };
    constexpr const char* kEdgeText = "%-20s %-10s%-10s%-10s%-10s%-10s%-10s%-10s%-10s";
    constexpr const char* kEdgeComma = "%-20s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s,%-10s";
    const std::array<std::string, 8> titles{"BT", "BB", "BL", "BR", "GT", "GB", "GL", "GR"};
    Add(lines, edge_line(kText, kEdgeText, name, titles),
        edge_line(kComma, kEdgeComma, name, titles));
    for (const TPartEdge* edge : edges) {
        const std::array<std::string, 8> values{edge->sBT, edge->sBB, edge->sBL, edge->sBR,
                                                edge->sGT, edge->sGB, edge->sGL, edge->sGR};
        Add(lines, edge_line(kText, kEdgeText, edge->sEdgeLabel, values),
            edge_line(kComma, kEdgeComma, edge->sEdgeLabel, values));
    }
    return lines;
}

ReportLines BuildResultReport(const TOptimize2d& job, const std::vector<std::string>& job_notes,
                              JobOptions& options, ReportSwitches switches) {
    const ScopedJobOptions scope(options);
    ReportLines report;
    report.text.emplace_back(); // the text starts with a blank line, its comma twin does not
    const std::string& unit = options.MEASURE;
    auto setting = [&](const char* key, const std::string& value, const std::string& suffix) {
        const std::string word = ReportWord(key);
        if (suffix.empty()) {
            Add(report, Printf("%-25s: %s", word.c_str(), value.c_str()),
                CsvPrintf("%-25s: ,%s", word.c_str(), value.c_str()));
        } else {
            Add(report, Printf("%-25s: %s%s", word.c_str(), value.c_str(), suffix.c_str()),
                CsvPrintf("%-25s: ,%s,%s", word.c_str(), value.c_str(), suffix.c_str()));
        }
    };
    setting("Guillotine Caption", YesNoWord(options.IsGuillotine()), "");
    setting("Cost Optimize Caption", YesNoWord(options.COST_OPTIMIZE), "");
    setting("Measure Caption", unit, "");
    setting("Blade Width Caption", options.BLADE_WIDTH_TEXT, unit);
    // The edit beside the "Length Edge" label holds the trim along x.
    setting("Length Edge Caption", options.WIDTH_EDGE_TEXT, unit);
    setting("Width Edge Caption", options.LENGTH_EDGE_TEXT, unit);
    AddBoth(report, "");
    for (const std::string& note : job_notes) {
        AddBoth(report, note);
    }

    AddBoth(report, "");
    AddBoth(report, Printf("%s:", ReportWord("Tab Sheets").c_str()));
    AddBoth(report, "");
    const RawPanelSection raw = BuildRawPanelSection(job, switches.raw_panels);
    Append(report, raw.lines);
    AddBoth(report, "");
    const std::string used = ReportWord("Sheet USED Caption");
    const std::string qty = ReportWord("Total Qty Caption");
    Add(report, Printf("%s %s: %d", used.c_str(), qty.c_str(), raw.used_total),
        CsvPrintf("%s ,%s: ,%d", used.c_str(), qty.c_str(), raw.used_total));
    AddBoth(report, "");

    AddBoth(report, Printf("%s:", ReportWord("Tab Parts").c_str()));
    AddBoth(report, "");
    Append(report, BuildPiecesSection(job, switches.parts));
    AddBoth(report, "");

    auto figure = [&](const char* key, const std::string& value) {
        const std::string word = ReportWord(key);
        Add(report, Printf("%-40s: %s", word.c_str(), value.c_str()),
            CsvPrintf("%-40s: ,%s", word.c_str(), value.c_str()));
    };
    const TSchemes& result = job.best_result;
    figure("Layout Sheet Utilization Caption", PercentText(result.GetURate()));
    figure("Utilization Include Usable Offcuts Caption",
           PercentText(result.GetURateIncludeOffcuts(options.SCRAP_LEN1, options.SCRAP_LEN2)));
    AddBoth(report, "");
    figure("Total Usable Area", AreaText(result.GetTotalSheetArea(), unit));
    figure("Total Cost", MeasureConverter().IntToExtStr3(result.GetTotalCost()));
    figure("Total Usable Offcuts Area Caption",
           AreaText(result.GetAllUsableOffcutArea(options.SCRAP_LEN1, options.SCRAP_LEN2), unit));
    figure("Total Waste Area", AreaText(result.GetWaste(), unit));
    AddBoth(report, "");
    return report;
}

std::vector<std::string> ReportPageLines(const ReportLines& report) {
    std::vector<std::string> lines{" "};
    lines.insert(lines.end(), report.text.begin(), report.text.end());
    return lines;
}

} // namespace kerfline
