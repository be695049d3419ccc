#pragma once

#include "app/lists/job_lists.h"

#include <string>

namespace kerfline {

enum class ListDialog { ldLoad, ldAppend, ldSaveAs };

// What the file dialog of a list button shows: its title, the filter (description and pattern
// separated by "|"), the default extension, the folder it opens in and the name its file name
// field starts with (empty for the lists).
struct ListDialogSetup {
    std::string title;
    std::string filter;
    std::string default_extension;
    std::string initial_folder;
    std::string initial_name;
};

// Raw panels and parts have Load, Append and Save As; the racks Load and Save As.
ListDialogSetup ListDialogFor(const JobList& list, ListDialog dialog);
// "Import DXF" of the profile editor, starting in the remembered DXF folder.
ListDialogSetup DXFImportDialog(const std::string& folder);

// The folder of a chosen file, which a dialog remembers.
std::string FolderOf(const std::string& file);

} // namespace kerfline
