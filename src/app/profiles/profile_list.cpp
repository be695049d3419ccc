#include "app/profiles/profile_list.h"

#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"
#include "core/captions.h"
#include "core/measure.h"
#include "core/profile_register.h"
#include "files/lists/columns.h"
#include "files/lists/profile_list_file.h"
#include "geometry/dxf_import.h"
#include "geometry/standard_profiles.h"
#include "optimizer/optimize2d.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace kerfline {

namespace {

constexpr const char* kInvalidField = "the data of field is invalid";

FocusRequest ProfilePage(std::string field = {}) {
    FocusRequest focus;
    focus.page = Page::pgProfiles;
    focus.field = std::move(field);
    return focus;
}

std::string FolderOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The list as the file stores it: each profile's shape keys from the register, its entry from
// the two panel lists; then the profiles that could not be made, as the file held them.
std::vector<ProfileListRecord> Records(const ProfilePartLists& parts,
                                       const std::vector<UnbuiltProfile>& unbuilt) {
    std::vector<ProfileListRecord> records;
    for (int i = 0; i < parts.Count(); ++i) {
        const T2DStock& part = parts.ProfileParts[i];
        ProfileListRecord record;
        if (const TTrapezium* profile = ProfileRegister().GetTrapezium(part.p_lab)) {
            record.shape.profile_name = profile->profile_name;
            record.shape.para1 = profile->para1;
            record.shape.para2 = profile->para2;
            record.shape.para3 = profile->para3;
            record.shape.para4 = profile->para4;
            record.shape.para5 = profile->para5;
            record.shape.para6 = profile->para6;
            record.shape.IsDXFFile = profile->IsDXFFile;
        }
        record.label = part.p_lab;
        record.qty = i < parts.ProfilePartsRequired.Count() ? parts.ProfilePartsRequired[i].p_number
                                                            : part.p_number;
        record.max_qty = part.p_number;
        record.comment = part.disp_Comment;
        record.material_type = part.MatType;
        record.rotatable = part.p_can_rotate;
        records.push_back(std::move(record));
    }
    for (const UnbuiltProfile& kept : unbuilt) {
        records.push_back(kept.record);
    }
    return records;
}

} // namespace

std::string ProfileNamed(std::string_view label) {
    return "[" + Captions().Text("Tab Profiles", "Profiles") + "-\"" + std::string(label) + "\"]";
}

ProfileList::ProfileList(JobList& grid, UserInterface& ui)
    : StringGridStandardPara(2, 2), grid_(grid), ui_(ui) {
    RefreshHeaders();
    ComboBoxStandShapeChange(PickerShapeNames().front());
}

void ProfileList::RefreshHeaders() {
    StringGridStandardPara.SetCell(
        0, 0, Captions().Text("Standard Profile Var Name Caption", "variable name"));
    StringGridStandardPara.SetCell(0, 1,
                                   Captions().Text("Standard Profile Value Caption", "value"));
}

void ProfileList::ComboBoxStandShapeChange(std::string_view shape_name) {
    m_readDXF = false;
    DXFPreviewVisible = false;
    ComboBoxStandShape = std::string(shape_name);
    ShapePicture = ComboBoxStandShape;
    const auto names = ShapeParameterNames(shape_name);
    StringGridStandardPara.SetRowCount(1 + static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        StringGridStandardPara.SetCell(static_cast<int>(i) + 1, 0, std::string(names[i]));
    }
}

bool ProfileList::ButtonAddAnyShapeClick() {
    if (EditSelectLabel.empty()) {
        ui_.Warning(Captions().Text("MSG_SELECT_SHAPE_LABEL_EMPTY", "profile name is empty"),
                    ProfilePage("EditSelectLabel"));
        return false;
    }
    const bool grid_read = ReadAnyShapeGrid();

    if (Trimmed(EditSelectLabel).empty()) {
        ui_.Warning(
            BracketMessage("", "MSG_PART_LABEL_CANT_BE_EMPTY", "the field can not be empty"),
            ProfilePage("EditSelectLabel"));
        return false;
    }
    int32_t qty = 0;
    try {
        qty = CellInteger(Trimmed(EditSelectQty));
        if (qty < 1) {
            throw ConversionError("");
        }
    } catch (const ConversionError& error) {
        ui_.Warning(BracketMessage(error.what(), "MSG_PART_QTY_FORMAT_INVALID", kInvalidField),
                    ProfilePage("EditSelectQty"));
        return false;
    }
    if (parts.IndexOf(EditSelectLabel) >= 0) {
        ui_.Warning(Captions().Text("MSG_LABEL_ISNT_UNIQUE", "name is not unique"),
                    ProfilePage("EditSelectLabel"));
        return false;
    }

    std::string message;
    if (m_readDXF) {
        message = AddDXFProfilePart(parts, EditSelectLabel, "", ImportedDXFFileName,
                                    ImportedOutline, qty, qty, "", true);
    } else {
        ProfileParameters para;
        for (int row = 1; row <= static_cast<int>(para.size()); ++row) {
            if (row < StringGridStandardPara.RowCount()) {
                para[static_cast<size_t>(row - 1)] = StringGridStandardPara.Cell(row, 1);
            }
        }
        message = AddStandardProfilePart(parts, EditSelectLabel, "", ComboBoxStandShape, para, qty,
                                         qty, "", true);
    }
    if (!message.empty()) {
        ui_.Warning(message, ProfilePage());
        return false;
    }
    if (grid_read) {
        ShowAnyShapeList();
    } else {
        // A bad cell kept the grid from being read: the rows keep what was typed, and only the
        // new profile's row is written.
        EnsureRows();
        ShowRow(parts.Count() - 1);
    }
    return true;
}

bool ProfileList::ImportDXFChosenFile(const std::string& chosen, std::string& remembered_folder) {
    const std::string message = ReadDXFOutline(chosen, ImportedOutline);
    if (!message.empty()) {
        ui_.Warning(message, ProfilePage());
        return false;
    }
    remembered_folder = FolderOf(chosen);
    m_readDXF = true;
    ImportedDXFFileName = chosen;
    StringGridStandardPara.SetRowCount(2);
    StringGridStandardPara.SetCell(1, 0, {});
    ShapePicture.clear();
    DXFPreviewVisible = true;
    return true;
}

void ProfileList::EnsureRows() {
    const int needed = parts.Count() + 2;
    if (grid_.cells.RowCount() < needed) {
        grid_.cells.SetRowCount(needed);
    }
}

void ProfileList::ShowRow(int index) {
    const T2DStock& part = parts.ProfileParts[index];
    const int row = index + 1;
    TextGrid& cells = grid_.cells;
    const int32_t qty = index < parts.ProfilePartsRequired.Count()
                            ? parts.ProfilePartsRequired[index].p_number
                            : part.p_number;
    cells.SetCell(row, profile_col::kName, part.p_lab);
    cells.SetCell(row, profile_col::kType, part.MatType);
    cells.SetCell(row, profile_col::kRotate, part.p_can_rotate ? "R" : "N");
    cells.SetCell(row, profile_col::kQty, std::to_string(qty));
    cells.SetCell(row, profile_col::kMaxQty, std::to_string(part.p_number));
    cells.SetCell(row, profile_col::kComment, part.disp_Comment);
}

void ProfileList::ShowAnyShapeList() {
    EnsureRows();
    for (int i = 0; i < parts.Count(); ++i) {
        ShowRow(i);
    }
    TextGrid& cells = grid_.cells;
    for (int row = parts.Count() + 1; row < cells.RowCount(); ++row) {
        cells.ClearRow(row);
    }
}

bool ProfileList::ReadAnyShapeGrid() {
    EnsureRows();
    TextGrid& cells = grid_.cells;
    // Read into copies, so that a bad cell leaves both lists as they were.
    TPanels maxima = parts.ProfileParts;
    TPanels required = parts.ProfileParts;
    for (int i = 0; i < parts.Count(); ++i) {
        const int row = i + 1;
        int col = profile_col::kQty;
        try {
            if (Trimmed(cells.Cell(row, profile_col::kQty)).empty()) {
                cells.SetCell(row, profile_col::kQty, cells.Cell(row, profile_col::kMaxQty));
            }
            const int32_t qty = NonNegativeInteger(Trimmed(cells.Cell(row, profile_col::kQty)));
            col = profile_col::kMaxQty;
            if (Trimmed(cells.Cell(row, profile_col::kMaxQty)).empty()) {
                cells.SetCell(row, profile_col::kMaxQty, cells.Cell(row, profile_col::kQty));
            }
            const int32_t max_qty =
                NonNegativeInteger(Trimmed(cells.Cell(row, profile_col::kMaxQty)));
            if (max_qty < qty) {
                throw ConversionError("");
            }
            required[i].p_number = qty;
            maxima[i].p_number = max_qty;
        } catch (const ConversionError& error) {
            grid_.row = row;
            grid_.col = col;
            error_text_ =
                BracketMessage(error.what(), "MSG_PART_QTY_FORMAT_INVALID", kInvalidField);
            return false;
        }
        const std::string rotate = Trimmed(cells.Cell(row, profile_col::kRotate));
        for (T2DStock* part : {&maxima[i], &required[i]}) {
            part->disp_Comment = cells.Cell(row, profile_col::kComment);
            part->MatType = Trimmed(cells.Cell(row, profile_col::kType));
            part->owner = owPart;
            part->p_can_rotate = rotate.empty() || Upper(rotate) == "R";
        }
    }
    parts.ProfileParts = std::move(maxima);
    parts.ProfilePartsRequired = std::move(required);
    error_text_.clear();
    return true;
}

std::string ProfileList::ReadForJob(TPanels& parts_out, TPanels& required_out) {
    if (!ReadAnyShapeGrid()) {
        return error_text_;
    }
    parts_out = parts.ProfileParts;
    required_out = parts.ProfilePartsRequired;
    return {};
}

FocusRequest ProfileList::ErrorFocus() const {
    return FocusRequest{Page::pgProfiles, grid_.row, grid_.col, {}};
}

bool ProfileList::SaveAnyShapeFile(const std::string& sFileName, bool bChangeEditFilename) {
    if (sFileName.empty()) {
        return false;
    }
    if (!ReadAnyShapeGrid()) {
        ui_.Warning(error_text_, ErrorFocus());
        return false;
    }
    const std::string reason = WriteProfileListFile(sFileName, Records(parts, unbuilt));
    if (!reason.empty()) {
        ui_.Warning(
            BracketMessage(reason, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used"),
            ProfilePage());
        return false;
    }
    if (bChangeEditFilename) {
        grid_.file_name = sFileName;
    }
    return true;
}

std::string ProfileList::WriteDump(const std::filesystem::path& file) {
    if (!ReadAnyShapeGrid()) {
        return error_text_;
    }
    return WriteProfileListFile(file, Records(parts, unbuilt));
}

bool ProfileList::ReadAnyShapeFile(const std::string& sFileName) {
    DiscardResult();
    parts.RemoveAll();
    unbuilt.clear();
    const ProfileListContents contents = ReadProfileListFile(sFileName);
    if (!contents.error.empty()) {
        ShowAnyShapeList();
        ui_.Warning(BracketMessage(contents.error, "MSG_PROFILE_FILE_FORMAT_ERROR",
                                   "profile file is invalid"),
                    ProfilePage());
        return false;
    }
    for (const ProfileListRecord& record : contents.records) {
        std::string message;
        if (!record.shape.IsDXFFile) {
            const ProfileParameters para{record.shape.para1, record.shape.para2,
                                         record.shape.para3, record.shape.para4,
                                         record.shape.para5, record.shape.para6};
            message = AddStandardProfilePart(parts, record.label, record.comment,
                                             record.shape.profile_name, para, record.max_qty,
                                             record.qty, record.material_type, record.rotatable);
        } else {
            message = ReadDXFOutline(record.shape.profile_name, ImportedOutline);
            if (message.empty()) {
                message = AddDXFProfilePart(
                    parts, record.label, record.comment, record.shape.profile_name, ImportedOutline,
                    record.max_qty, record.qty, record.material_type, record.rotatable);
            } else {
                message += " \"" + record.shape.profile_name + "\"";
            }
        }
        if (!message.empty()) {
            ui_.Warning(message + ProfileNamed(record.label) + " " +
                            Captions().Text("MSG_PROFILE_KEPT_NOT_CUT",
                                            "kept in the profile file, not cut"),
                        ProfilePage());
            unbuilt.push_back({record, message});
        }
    }
    grid_.cells.SetRowCount(parts.Count() + 2);
    grid_.row = std::clamp(grid_.row, 1, grid_.cells.LastRow());
    ShowAnyShapeList();
    grid_.file_name = sFileName;
    ImportedOutline = TExtPolyline{};
    DXFPreviewVisible = false;
    return true;
}

void ProfileList::TakeProfiles(ProfilePartLists&& loaded, std::vector<TTrapezium>&& shapes) {
    parts.RemoveAll();
    parts.ProfileParts = std::move(loaded.ProfileParts);
    parts.ProfilePartsRequired = std::move(loaded.ProfilePartsRequired);
    for (const TTrapezium& shape : shapes) {
        ProfileRegister().AddTrapezium(shape);
    }
    ShowAnyShapeList();
    ImportedOutline = TExtPolyline{};
    DXFPreviewVisible = false;
}

bool ProfileList::AnyShapeSave() {
    return SaveAnyShapeFile(grid_.file_name, false);
}

bool ProfileList::LoadChosenFile(const std::string& chosen) {
    grid_.folder = FolderOf(chosen);
    return ReadAnyShapeFile(chosen);
}

bool ProfileList::SaveAsChosenFile(const std::string& chosen) {
    grid_.folder = FolderOf(chosen);
    return SaveAnyShapeFile(chosen, true);
}

void ProfileList::DiscardResult() {
    if (current_result != nullptr && current_result->best_result.Count() > 0) {
        current_result->RemoveAll();
    }
}

void ProfileList::AnyShapeDelete() {
    const int row = grid_.row;
    const int count = parts.Count();
    if (row < 1 || row > count) {
        return;
    }
    DiscardResult();
    parts.Delete(row - 1);
    // The rows below move up as typed; what was typed in them has not been read yet.
    TextGrid& cells = grid_.cells;
    for (int r = row; r < count; ++r) {
        cells.SwapRows(r, r + 1);
    }
    if (count < cells.RowCount()) {
        cells.ClearRow(count);
    }
    grid_.row = std::clamp(grid_.row, 1, cells.LastRow());
    PreviewVisible = ProfilePartOfRow(grid_.row) != nullptr;
}

void ProfileList::AnyShapeDeleteAll() {
    DiscardResult();
    parts.RemoveAll();
    unbuilt.clear();
    ShowAnyShapeList();
    PreviewVisible = false;
}

void ProfileList::StringGridAnyShapeClick(int row, int col) {
    grid_.row = row;
    grid_.col = col;
    PreviewVisible = ProfilePartOfRow(row) != nullptr;
}

const T2DStock* ProfileList::ProfilePartOfRow(int row) const {
    if (row < 1 || row > parts.Count()) {
        return nullptr;
    }
    return &parts.ProfileParts[row - 1];
}

double OutlineFitRate(int32_t cx, int32_t cy, double width, double height) {
    if (cx <= 0 && cy <= 0) {
        return 0.0;
    }
    if (cy <= 0 || (cx > 0 && height > 0 && double(cx) / cy > width / height)) {
        return std::max(0.0, width / cx);
    }
    return std::max(0.0, height / cy);
}

} // namespace kerfline
