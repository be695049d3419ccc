#pragma once

#include "app/lists/job_lists.h"

#include <string>

namespace kerfline {

// The worksheet a list is exported to: "panels", "parts", "offcuts harp rack", "parts harp rack"
// (the profile list is not exported).
std::string ExportSheetName(ListKind kind);

// The name a workbook is written under: the chosen name with ".xls" (any case) made ".xlsx",
// since the file is an Office Open XML workbook and readers go by the name; other names stay.
std::string WorkbookFileName(const std::string& chosen);

// Export of a list as a comma file or a workbook (.xlsx, under WorkbookFileName). A file that
// cannot be written is warned about on the list's page ("[" + reason + "]" and the
// caption "MSG_CANT_OPEN_FILE" for comma files, "MSG_NEED_INSTALL_EXCEL" for workbooks) and left
// as it was. False when nothing was written.
bool WriteListTxtFile(JobLists& lists, ListKind kind, const std::string& sFileName,
                      bool bIncludeTitle);
bool WriteListExcelFile(JobLists& lists, ListKind kind, const std::string& sFileName,
                        bool bIncludeTitle);

// The names the window and the batch switches "-ex_sheet:" and "-ex_part:" call.
bool WriteSheetsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WritePartsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WriteOffcutsTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WritePartsRackTxtFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WriteSheetsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WritePartsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WriteOffcutsExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);
bool WritePartsRackExcelFile(JobLists& lists, const std::string& sFileName, bool bIncludeTitle);

} // namespace kerfline
