#pragma once

#include "app/lists/job_lists.h"
#include "app/lists/load_save/names.h"
#include "app/settings/material_types.h"
#include "app/user_interface.h"
#include "core/job_options.h"
#include "optimizer/settings_controls.h"

#include <filesystem>
#include <string>

namespace kerfline {

// Everything the main window knows, without drawing it: the Settings controls, the job lists,
// the material and edge types and the program folder they live in, with the start-up, shutdown
// and job-snapshot sequences that tie their files together.
class Application {
public:
    Application(UserInterface& ui, std::filesystem::path program_folder);

    const std::filesystem::path& ProgramFolder() const { return program_folder_; }
    UserInterface& ui() { return ui_; }

    SettingsControls controls;
    JobOptions& options;      // the process-wide job options
    MaterialTypeLists& types; // the process-wide material types
    TypePicker type_picker;
    JobLists lists;

    // Loads, in this order: material types, options, edge types, captions (and the grid headers
    // that follow them), then every list from its remembered file or its default file.
    void StartUp();
    // Writes the material and edge types, every list whose shutdown tick (the `AutoSave*`
    // controls) is set, in the order raw panels, parts, profiles, offcut rack, part rack, and last
    // the options with the lists' names and folders. A file that cannot be written is reported
    // and the others are still written.
    void ShutDown();
    // "Save Configure": the options alone.
    std::string SaveConfiguration();
    // The snapshot written at every job start into the program folder ("dump.sht" … "dump.edg",
    // and "dump.opt" unless the job was started by the batch switches). Current file names stay.
    // A failed write does not stop the job; the reasons are returned, one a line.
    std::string DumpErrorForCutomer(bool started_by_batch_switches);

    // The list names and folders as the option file keeps them, and back.
    ListFileNames NamesFromControls() const;
    void NamesToControls(const ListFileNames& names);

private:
    void Report(const std::string& error);

    UserInterface& ui_;
    std::filesystem::path program_folder_;
};

} // namespace kerfline
