#include "app/lists/load_save/dialogs.h"

#include "core/captions.h"

#include <filesystem>

namespace kerfline {

namespace {

std::string Extension(ListKind kind) {
    switch (kind) {
    case ListKind::lkSheets:
        return "sht";
    case ListKind::lkParts:
        return "prt";
    case ListKind::lkOffcutRack:
        return "rck";
    case ListKind::lkPartRack:
        return "prk";
    case ListKind::lkProfiles:
        return "apt";
    }
    return {};
}

} // namespace

std::string FolderOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

ListDialogSetup DXFImportDialog(const std::string& folder) {
    ListDialogSetup setup;
    setup.title = Captions().Text("MSG_OPEN_FILE_TITLE", "open a file");
    setup.default_extension = "dxf";
    setup.filter = setup.title + "(*.dxf)|*.dxf";
    setup.initial_folder = folder;
    return setup;
}

ListDialogSetup ListDialogFor(const JobList& list, ListDialog dialog) {
    ListDialogSetup setup;
    setup.title = dialog == ListDialog::ldSaveAs
                      ? Captions().Text("MSG_SAVE_AS_FILE_TITLE", "save as")
                      : Captions().Text("MSG_OPEN_FILE_TITLE", "open a file");
    setup.default_extension = Extension(list.kind);
    setup.filter = setup.title + "(*." + setup.default_extension + ")|*." + setup.default_extension;
    setup.initial_folder = list.folder;
    return setup;
}

void JobLists::LoadChosenFile(ListKind kind, const std::string& chosen) {
    List(kind).folder = FolderOf(chosen);
    switch (kind) {
    case ListKind::lkSheets:
        ReadSheetsFile(chosen);
        break;
    case ListKind::lkParts:
        ReadPartsFile(chosen);
        break;
    case ListKind::lkOffcutRack:
        ReadOffcutRackFromFile(chosen);
        break;
    case ListKind::lkPartRack:
        ReadPartRackFromFile(chosen);
        break;
    case ListKind::lkProfiles:
        Profiles.LoadChosenFile(chosen);
        break;
    }
}

void JobLists::AppendChosenFile(ListKind kind, const std::string& chosen) {
    if (kind == ListKind::lkSheets) {
        List(kind).folder = FolderOf(chosen);
        AppendSheetsFile(chosen);
    } else if (kind == ListKind::lkParts) {
        List(kind).folder = FolderOf(chosen);
        AppendPartsFile(chosen);
    }
}

bool JobLists::SaveAsChosenFile(ListKind kind, const std::string& chosen) {
    JobList& list = List(kind);
    list.folder = FolderOf(chosen);
    switch (kind) {
    case ListKind::lkSheets:
        return SaveSheetsFile(chosen, true);
    case ListKind::lkParts:
        return SavePartsFile(chosen, true);
    case ListKind::lkOffcutRack:
        return WriteOffcutRackToFile(chosen, list.cells.RowCount() - 1, true);
    case ListKind::lkPartRack:
        return WritePartRackToFile(chosen, list.cells.RowCount() - 1, true);
    case ListKind::lkProfiles:
        return Profiles.SaveAsChosenFile(chosen);
    }
    return false;
}

bool JobLists::SaveList(ListKind kind) {
    JobList& list = List(kind);
    if (!list.save_enabled) {
        return false;
    }
    switch (kind) {
    case ListKind::lkSheets:
        return SaveSheetsFile(list.file_name, false);
    case ListKind::lkParts:
        return SavePartsFile(list.file_name, false);
    case ListKind::lkOffcutRack:
        return WriteOffcutRackToFile(list.file_name, list.cells.RowCount() - 1, false);
    case ListKind::lkPartRack:
        return WritePartRackToFile(list.file_name, list.cells.RowCount() - 1, false);
    case ListKind::lkProfiles:
        return Profiles.AnyShapeSave();
    }
    return false;
}

} // namespace kerfline
