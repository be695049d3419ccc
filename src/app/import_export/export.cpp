#include "app/import_export/export.h"

#include "app/lists/cell_values.h"
#include "core/captions.h"
#include "files/lists/comma_text.h"
#include "files/workbooks/workbook.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kerfline {

std::string ExportSheetName(ListKind kind) {
    switch (kind) {
    case ListKind::lkSheets:
        return "panels";
    case ListKind::lkParts:
        return "parts";
    case ListKind::lkOffcutRack:
        return "offcuts harp rack";
    case ListKind::lkPartRack:
        return "parts harp rack";
    case ListKind::lkProfiles:
        break;
    }
    return "profiles";
}

std::string WorkbookFileName(const std::string& chosen) {
    constexpr std::string_view kLegacy = ".xls";
    if (chosen.size() < kLegacy.size()) {
        return chosen;
    }
    const std::string ending = chosen.substr(chosen.size() - kLegacy.size());
    const bool legacy =
        std::equal(ending.begin(), ending.end(), kLegacy.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return legacy ? chosen + "x" : chosen;
}

bool WriteListTxtFile(JobLists& lists, ListKind kind, const std::string& sFileName,
                      bool bIncludeTitle) {
    const JobList& list = lists.List(kind);
    const std::string error = WriteExportCommaFile(sFileName, list.cells, bIncludeTitle);
    if (!error.empty()) {
        lists.ui().Warning(
            BracketMessage(error, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used"),
            FocusRequest{list.page(), -1, -1, {}});
        return false;
    }
    return true;
}

bool WriteListExcelFile(JobLists& lists, ListKind kind, const std::string& sFileName,
                        bool bIncludeTitle) {
    const JobList& list = lists.List(kind);
    const std::string error = WriteWorkbook(WorkbookFileName(sFileName), ExportSheetName(kind),
                                            list.cells, bIncludeTitle);
    if (!error.empty()) {
        lists.ui().Warning(
            BracketMessage(error, "MSG_NEED_INSTALL_EXCEL", "EXCEL is not installed"),
            FocusRequest{list.page(), -1, -1, {}});
        return false;
    }
    return true;
}

bool WriteSheetsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListTxtFile(lists, ListKind::lkSheets, sFileName, bIncludeTitle);
}
bool WritePartsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListTxtFile(lists, ListKind::lkParts, sFileName, bIncludeTitle);
}
bool WriteOffcutsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListTxtFile(lists, ListKind::lkOffcutRack, sFileName, bIncludeTitle);
}
bool WritePartsRackTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListTxtFile(lists, ListKind::lkPartRack, sFileName, bIncludeTitle);
}
bool WriteSheetsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListExcelFile(lists, ListKind::lkSheets, sFileName, bIncludeTitle);
}
bool WritePartsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListExcelFile(lists, ListKind::lkParts, sFileName, bIncludeTitle);
}
bool WriteOffcutsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListExcelFile(lists, ListKind::lkOffcutRack, sFileName, bIncludeTitle);
}
bool WritePartsRackExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle) {
    return WriteListExcelFile(lists, ListKind::lkPartRack, sFileName, bIncludeTitle);
}

} // namespace kerfline
