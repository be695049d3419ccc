#pragma once

#include "app/lists/load_save/dialogs.h"
#include "optimizer/settings_controls.h"

#include <string>

namespace kerfline {

class Application;
class JobRunner;

// "Save Result" and "Load Result" of the Layouts page, without their dialogs.

// The dialogs: "save as" or "open a file", result files ("*.klr"), the remembered folder.
ListDialogSetup ResultFileDialog(const SettingsControls& controls, bool save);
// The chosen file's folder becomes the remembered one.
void RememberResultFolder(SettingsControls& controls, const std::string& chosen);

// Writes the current result (its layouts as they are now, hand edits included) with the lists
// and Settings it was made from, the profile list and the edge types its panels use. Without a
// result, or when the file cannot be written, a warning says why, nothing is written and the
// result is false.
bool SaveJobResult(Application& app, const JobRunner& runner, const std::string& file);

// Reads a result file. On success the raw panel and part lists, the profile list, the Settings
// page (all but the window's placement, the lists' files and folders, the shutdown ticks and the
// rack switches) and the options are those the result was made from, and the result is the one
// saved, shown at the layout that was shown. The lists take the result file as their file name and
// are written only by "Save As", so "Save" never writes a list into it; the racks are not
// changed. A file that cannot be read, is no result file, is newer or is damaged is warned about
// and changes nothing; the result is then false.
bool LoadJobResult(Application& app, JobRunner& runner, const std::string& file);

} // namespace kerfline
