#include "files/reports/csv.h"

#include "core/measure.h"
#include "files/reports/words.h"

#include <string_view>

namespace kerfline {

namespace {

std::string Header(const char* format) {
    const std::string number = ReportWord("Tab Layout") + " No.";
    const std::string name = ReportWord("Layout Sheet Label Caption");
    const std::string type = ReportWord("Material Type Caption");
    const std::string length = ReportWord("Layout Sheet Length Caption");
    const std::string width = ReportWord("Layout Sheet Width Caption");
    const std::string qty = ReportWord("Layout Sheet Qty Caption");
    return CsvPrintf(format, number.c_str(), name.c_str(), type.c_str(), length.c_str(),
                     width.c_str(), qty.c_str());
}

std::string LayoutLine(int number, const TPacket& layout) {
    return CsvPrintf("==>,%d,%s,%s,%s,%s,%d", number, layout.p_lab.c_str(), layout.MatType.c_str(),
                     layout.disp_XSize.c_str(), layout.disp_YSize.c_str(), layout.p_number);
}

std::string_view LabelPrefix(std::string_view label) {
    const size_t underscore = label.find('_');
    return underscore == std::string_view::npos ? label : label.substr(0, underscore + 1);
}

} // namespace

std::vector<std::string> LayoutsCsvLines(const TSchemes& result) {
    std::vector<std::string> lines{Header("\\,%s,%s,%s,%s,%s,%s")};
    int number = 0;
    for (const TPacket& layout : result) {
        lines.push_back(LayoutLine(++number, layout));
        // Each count entry is a copy of its part, with the part's label and sizes.
        for (const T2DStock& part : layout.numbers.ToPanels()) {
            if (part.p_number > 0) {
                lines.push_back(CsvPrintf("-->,%d,%s,%s,%s,%s,%d", number, part.p_lab.c_str(),
                                          layout.MatType.c_str(), part.disp_XSize.c_str(),
                                          part.disp_YSize.c_str(), part.p_number));
            }
        }
    }
    return lines;
}

std::vector<std::string> LabelsCsvLines(const TSchemes& result) {
    std::vector<std::string> lines{Header("\\,%s,%s,%s,%s,%s,%s")};
    int number = 0;
    for (const TPacket& layout : result) {
        lines.push_back(LayoutLine(++number, layout));
        for (const T2DStock& part : layout.numbers.ToPanels()) {
            if (part.p_number <= 0) {
                continue;
            }
            const std::string line = CsvPrintf(
                "-->,%d,%s,%s,%s,%s,%s,%s,%s,%s,%s", number, layout.p_lab.c_str(),
                layout.MatType.c_str(), layout.disp_XSize.c_str(), layout.disp_YSize.c_str(),
                layout.disp_Comment.c_str(), part.p_lab.c_str(), part.disp_XSize.c_str(),
                part.disp_YSize.c_str(), part.disp_Comment.c_str());
            const int64_t pieces = int64_t{part.p_number} * layout.p_number;
            for (int64_t piece = 0; piece < pieces; ++piece) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

std::vector<std::string> PositionsCsvLines(const TSchemes& result, const JobOptions& options,
                                           bool show_offcuts) {
    std::vector<std::string> lines{Header("\\,%s,%s,%s,%s,%s,%s,X,Y")};
    if (result.empty()) {
        return lines;
    }
    const TPacket& layout = result[0];
    lines.push_back(LayoutLine(1, layout));
    const TPubFunc& measures = MeasureConverter();
    for (const T2DStock& piece : layout.used_parts) {
        const std::string_view prefix = LabelPrefix(piece.p_lab);
        const bool offcut = prefix == options.OFFCUTS_PREFIX;
        if (prefix == "ZEROOFFCUT_" || (offcut && !show_offcuts)) {
            continue;
        }
        const std::string length =
            offcut ? measures.IntToExtStr(piece.real_cx()) : piece.disp_XSize;
        const std::string width = offcut ? measures.IntToExtStr(piece.real_cy()) : piece.disp_YSize;
        const std::string x = measures.IntToExtStr(piece.p_offset.x);
        const std::string y = measures.IntToExtStr(piece.p_offset.y);
        lines.push_back(CsvPrintf("-->,%d,%s,%s,%s,%s,1,%s,%s", 1, piece.p_lab.c_str(),
                                  layout.MatType.c_str(), length.c_str(), width.c_str(), x.c_str(),
                                  y.c_str()));
    }
    return lines;
}

} // namespace kerfline
