#include "app/layouts/saved_result.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/lists/cell_values.h"
#include "app/lists/editing/cell_blocks.h"
#include "core/captions.h"
#include "core/profile_register.h"
#include "files/results/result_file.h"

namespace kerfline {

namespace {

FocusRequest LayoutsPage() {
    FocusRequest focus;
    focus.page = Page::pgLayouts;
    return focus;
}

std::string LayoutIsEmpty() {
    return Captions().Text("MSG_LAYOUT_IS_EMPTY",
                           "layout list is empty, please click optimize button in Toolsbar");
}

std::string ProblemMessage(const ResultFileReading& reading) {
    switch (reading.problem) {
    case ResultFileProblem::rpUnreadable:
        return BracketMessage(reading.detail, "MSG_CANT_OPEN_FILE",
                              "file is not exist or file is being used");
    case ResultFileProblem::rpNewer:
        return BracketMessage(reading.detail, "MSG_RESULT_FILE_NEWER",
                              "this result was saved by a newer version");
    case ResultFileProblem::rpForeign:
    case ResultFileProblem::rpDamaged:
    case ResultFileProblem::rpNone:
        break;
    }
    return BracketMessage(reading.detail, "MSG_RESULT_FILE_INVALID",
                          "this file holds no result or is damaged");
}

// The Settings of the result, keeping what belongs to this installation and this session.
void TakeSettings(SettingsControls& controls, SettingsControls saved) {
    saved.Files = controls.Files;
    saved.Folders = controls.Folders;
    saved.Window = controls.Window;
    saved.AutoSavePanel = controls.AutoSavePanel;
    saved.AutoSavePart = controls.AutoSavePart;
    saved.AutoSaveOffcut = controls.AutoSaveOffcut;
    saved.AutoSavePartRack = controls.AutoSavePartRack;
    saved.AutoSaveProfile = controls.AutoSaveProfile;
    saved.CheckBoxDisableOffcutsRack = controls.CheckBoxDisableOffcutsRack;
    saved.CheckBoxDisablePartsRack = controls.CheckBoxDisablePartsRack;
    saved.OffcutsRackDisabled = controls.OffcutsRackDisabled;
    saved.PartsRackDisabled = controls.PartsRackDisabled;
    saved.ComboBoxTypeSelect = controls.ComboBoxTypeSelect;
    controls = std::move(saved);
}

// A list read from the result: its records, the headers the captions give now, the result file as
// its name, written only by "Save As"; one step of its undo history, so the list it replaced can
// be brought back.
void TakeList(JobList& list, const TextGrid& saved, const std::string& file) {
    std::vector<std::string> headers = list.cells.Row(0);
    list.cells = saved;
    for (int col = 0; col < list.cells.ColCount() && col < static_cast<int>(headers.size());
         ++col) {
        list.cells.SetCell(0, col, std::move(headers[static_cast<size_t>(col)]));
    }
    list.row = 1;
    list.col = 0;
    list.file_name = file;
    list.save_enabled = false;
    RecordListChange(list);
}

} // namespace

ListDialogSetup ResultFileDialog(const SettingsControls& controls, bool save) {
    ListDialogSetup setup;
    setup.title = save ? Captions().Text("MSG_SAVE_AS_FILE_TITLE", "save as")
                       : Captions().Text("MSG_OPEN_FILE_TITLE", "open a file");
    setup.default_extension = std::string(kResultFileExtension);
    setup.filter = Captions().Text("MSG_RESULT_FILE_FILTER", "Kerfline 2D results") + " (*." +
                   setup.default_extension + ")|*." + setup.default_extension;
    setup.initial_folder = controls.Folders.Results;
    return setup;
}

void RememberResultFolder(SettingsControls& controls, const std::string& chosen) {
    controls.Folders.Results = FolderOf(chosen);
}

bool SaveJobResult(Application& app, const JobRunner& runner, const std::string& file) {
    if (!runner.HasResult()) {
        app.ui().Warning(LayoutIsEmpty(), LayoutsPage());
        return false;
    }
    // A result always has its source; should it not, the lists and Settings now stand in.
    const JobSource source = runner.Source().value_or(JobSource{app.options, app.controls,
                                                                app.lists.StringGridSheets.cells,
                                                                app.lists.StringGridParts.cells});
    const TOptimize2d& job = runner.Optimizer();
    ResultToWrite written{job.best_result,
                          job.TV_result,
                          job.parts,
                          job.MinParts,
                          job.sheets,
                          job.m_rest_sheets,
                          runner.JobNotes(),
                          runner.current_layout,
                          source,
                          app.lists.Profiles.parts,
                          {}};
    const TTrapeziumList& profiles = ProfileRegister();
    for (int i = 0; i < profiles.Count(); ++i) {
        written.profiles.push_back(&profiles[i]);
    }
    const std::string error = WriteResultFile(file, written);
    if (!error.empty()) {
        app.ui().Warning(
            BracketMessage(error, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used"),
            LayoutsPage());
        return false;
    }
    return true;
}

bool LoadJobResult(Application& app, JobRunner& runner, const std::string& file) {
    ResultFileReading reading = ReadResultFile(file);
    if (!reading) {
        app.ui().Warning(ProblemMessage(reading), LayoutsPage());
        return false;
    }
    ResultFile& loaded = reading.file;
    TakeSettings(app.controls, loaded.source.controls);
    app.options = loaded.source.options;
    JobLists& lists = app.lists;
    TakeList(lists.StringGridSheets, loaded.source.sheets, file);
    TakeList(lists.StringGridParts, loaded.source.parts, file);
    lists.Profiles.TakeProfiles(std::move(loaded.profile_parts), std::move(loaded.profiles));
    lists.StringGridAnyShape.file_name = file;
    lists.StringGridAnyShape.save_enabled = false;
    // The totals of the lists as they are now; a bad cell is shown as a completed row shows it.
    lists.TotalOfSheets();
    lists.TotalOfParts();
    AmendListChange(lists.StringGridSheets);
    AmendListChange(lists.StringGridParts);
    runner.InstallResult(std::move(loaded.result), loaded.current_layout, std::move(loaded.source),
                         std::move(loaded.edges));
    return true;
}

} // namespace kerfline
