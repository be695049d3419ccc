#pragma once

#include "app/lists/load_save/dialogs.h"
#include "optimizer/settings_controls.h"

#include <string>

namespace kerfline {

// The three exports of a result that the window starts from a save dialog.
enum class ExportKind { ekDxf, ekGCode, ekHtml };

// The save dialog of an export: title and filter from "save as", the export's extension, the
// remembered folder and, as the initial name, the print title.
ListDialogSetup ExportDialogFor(ExportKind kind, const SettingsControls& controls);

// The chosen file's folder becomes the export's remembered folder.
void RememberExportFolder(ExportKind kind, const std::string& chosen, SettingsControls& controls);

// The name the export's files are built from: the chosen name without the export's own extension,
// so that "job.dxf" gives "job_1.dxf" rather than "job.dxf_1.dxf".
std::string ExportBaseName(ExportKind kind, const std::string& chosen);

// The name an export dialog offers: the "Print on title" edit, or "PROJECT 1" while it is empty.
std::string ExportPrintTitle(const SettingsControls& controls);

} // namespace kerfline
