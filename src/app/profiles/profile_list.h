#pragma once

#include "app/user_interface.h"
#include "core/outline.h"
#include "core/profile_register.h"
#include "files/lists/profile_list_file.h"
#include "files/lists/text_grid.h"
#include "geometry/profile_parts.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

struct JobList;
class TOptimize2d;

// A profile of the loaded file that could not be made again: its drawing is gone or cannot be
// read, or no shape accepts its parameters. It is in no panel list and no job cuts it, but Save,
// the shutdown save and the job snapshot write it back as the file held it, so a profile the
// program cannot rebuild today is never lost from the file.
struct UnbuiltProfile {
    ProfileListRecord record;
    std::string reason; // why it could not be made; names the drawing of a DXF profile
};

// The "Profiles" page without its drawing: the profile list (grid rows backed by the two panel
// lists and the profile register), the standard profile editor and the DXF import. Every
// warning goes through the UserInterface.
class ProfileList {
public:
    ProfileList(JobList& grid, UserInterface& ui);
    ProfileList(const ProfileList&) = delete;
    ProfileList& operator=(const ProfileList&) = delete;

    // Entry i belongs to grid row i + 1.
    ProfilePartLists parts;
    // The profiles of the loaded file that could not be made, in file order.
    std::vector<UnbuiltProfile> unbuilt;

    // The editor ("Select Profile"): the shape picker's selection, the two edits, the parameter
    // grid (names in column 0, values in column 1) and which picture it shows.
    std::string ComboBoxStandShape;
    std::string EditSelectLabel;
    std::string EditSelectQty = "1";
    TextGrid StringGridStandardPara;
    std::string ShapePicture; // the shape whose picture is shown; empty while none is
    // DXF mode: set by a successful import, cleared when a shape is picked.
    bool m_readDXF = false;
    bool DXFPreviewVisible = false;
    std::string ImportedDXFFileName;
    TExtPolyline ImportedOutline;
    // The profile preview below the list shows the profile of the current row.
    bool PreviewVisible = false;

    // The result that deleting or loading profiles discards first, because its layouts refer to
    // profile parts by label. Set by whoever owns the main optimizer.
    TOptimize2d* current_result = nullptr;

    // Shape picker: the picture, the parameter names and the row count of the parameter grid
    // follow the shape; the values typed stay. Leaves DXF mode.
    void ComboBoxStandShapeChange(std::string_view shape_name);
    // Row 0 of the parameter grid from the captions.
    void RefreshHeaders();

    // "<< Add": the edited label, quantity and shape (or imported drawing) become a profile.
    bool ButtonAddAnyShapeClick();
    // "Import DXF" once the user chose a file: on success the remembered folder becomes the
    // file's and the editor shows the drawing (DXF mode).
    bool ImportDXFChosenFile(const std::string& chosen, std::string& remembered_folder);

    // Rows 1.. from the two panel lists; the rows after the last profile are cleared.
    void ShowAnyShapeList();
    // Reads quantities, maxima, types, rotation and comments from the grid into the panel lists
    // (for a job, Save and Add). On failure the lists are unchanged, the bad cell is the grid's
    // current cell and ErrorText() / ErrorFocus() tell what to show.
    bool ReadAnyShapeGrid();
    const std::string& ErrorText() const { return error_text_; }
    FocusRequest ErrorFocus() const;
    // The profile list as a job reads it: ReadAnyShapeGrid, then copies of the two lists (maximum
    // and required quantities). Returns an empty text, or the error text with the bad cell
    // selected; the job shows it.
    std::string ReadForJob(TPanels& parts_out, TPanels& required_out);

    // The ".apt" file. Save reads the grid first and writes nothing when a cell is bad.
    bool SaveAnyShapeFile(const std::string& sFileName, bool bChangeEditFilename);
    // Replaces the list by the file's profiles: standard ones are generated again, drawn ones
    // read again from their drawings. A profile that cannot be made is kept in `unbuilt` with a
    // warning naming it, its drawing and the reason.
    bool ReadAnyShapeFile(const std::string& sFileName);
    // "Save" to the name shown; false without a name.
    bool AnyShapeSave();
    // "Load" and "Save As..." once the user chose a file.
    bool LoadChosenFile(const std::string& chosen);
    bool SaveAsChosenFile(const std::string& chosen);
    // The job snapshot: the list as Save would write it, without a warning and without changing
    // the name shown. Returns the reason when nothing could be written.
    std::string WriteDump(const std::filesystem::path& file);

    // The profile list of a loaded result: its parts and shapes take the place of the list's and
    // the register's (the result's profile pieces are drawn and cut from them). The result is
    // kept: it is the one they belong to.
    void TakeProfiles(ProfilePartLists&& loaded, std::vector<TTrapezium>&& shapes);

    // "Delete This Record" (the grid's current row) and "Delete All Records", which also lets go
    // of the profiles that could not be made.
    void AnyShapeDelete();
    void AnyShapeDeleteAll();

    // A click on the profile grid selects the cell and shows the preview for a profile row.
    void StringGridAnyShapeClick(int row, int col);
    // The profile part of a grid row; null for a row after the last profile.
    const T2DStock* ProfilePartOfRow(int row) const;

private:
    void DiscardResult();
    void ShowRow(int index);
    void EnsureRows();

    JobList& grid_;
    UserInterface& ui_;
    std::string error_text_;
};

// How messages name a profile of the list: "[Profiles-"label"]", the tab caption first.
std::string ProfileNamed(std::string_view label);

// Scale that fits a box of `cx` x `cy` into `width` x `height` (the previews); 0 when nothing fits.
double OutlineFitRate(int32_t cx, int32_t cy, double width, double height);

} // namespace kerfline
