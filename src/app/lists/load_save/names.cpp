#include "app/lists/load_save/names.h"

#include <system_error>

namespace kerfline {

namespace {

struct NameFields {
    std::string ListFileNames::*file;
    std::string ListFileNames::*folder;
};

NameFields FieldsOf(ListKind kind) {
    switch (kind) {
    case ListKind::lkSheets:
        return {&ListFileNames::SHEETS_FILE, &ListFileNames::DIR_SHEETS};
    case ListKind::lkParts:
        return {&ListFileNames::PARTS_FILE, &ListFileNames::DIR_PARTS};
    case ListKind::lkProfiles:
        return {&ListFileNames::PROFILES_FILE, &ListFileNames::DIR_PROFILES};
    case ListKind::lkOffcutRack:
        return {&ListFileNames::OFFCUTS_RACK_FILE, &ListFileNames::DIR_OFFCUTS};
    case ListKind::lkPartRack:
        return {&ListFileNames::PARTS_RACK_FILE, &ListFileNames::DIR_PARTS_RACK};
    }
    return {&ListFileNames::SHEETS_FILE, &ListFileNames::DIR_SHEETS};
}

constexpr ListKind kAllLists[] = {ListKind::lkSheets, ListKind::lkParts, ListKind::lkProfiles,
                                  ListKind::lkOffcutRack, ListKind::lkPartRack};

} // namespace

std::filesystem::path DefaultListFile(ListKind kind, const std::filesystem::path& program_folder) {
    switch (kind) {
    case ListKind::lkSheets:
        return program_folder / "default.sht";
    case ListKind::lkParts:
        return program_folder / "default.prt";
    case ListKind::lkProfiles:
        return program_folder / "default.apt";
    case ListKind::lkOffcutRack:
        return program_folder / "default_offcut.rck";
    case ListKind::lkPartRack:
        return program_folder / "default_part.prk";
    }
    return {};
}

std::filesystem::path DumpListFile(ListKind kind, const std::filesystem::path& program_folder) {
    switch (kind) {
    case ListKind::lkSheets:
        return program_folder / "dump.sht";
    case ListKind::lkParts:
        return program_folder / "dump.prt";
    case ListKind::lkProfiles:
        return program_folder / "dump.apt";
    case ListKind::lkOffcutRack:
        return program_folder / "dump.rck";
    case ListKind::lkPartRack:
        return program_folder / "dump.prk";
    }
    return {};
}

ListFileNames RememberedNames(const JobLists& lists) {
    ListFileNames names;
    for (ListKind kind : kAllLists) {
        const NameFields fields = FieldsOf(kind);
        names.*fields.file = lists.List(kind).file_name;
        names.*fields.folder = lists.List(kind).folder;
    }
    return names;
}

void ApplyRememberedFolders(JobLists& lists, const ListFileNames& names,
                            const std::filesystem::path& program_folder) {
    for (ListKind kind : kAllLists) {
        const std::string& folder = names.*FieldsOf(kind).folder;
        lists.List(kind).folder = folder.empty() ? program_folder.string() : folder;
    }
}

std::string StartUpFileName(ListKind kind, const ListFileNames& names,
                            const std::filesystem::path& program_folder) {
    const std::string& remembered = names.*FieldsOf(kind).file;
    return remembered.empty() ? DefaultListFile(kind, program_folder).string() : remembered;
}

void LoadListAtStartUp(JobLists& lists, ListKind kind, const ListFileNames& names,
                       const std::filesystem::path& program_folder) {
    const std::string file = StartUpFileName(kind, names, program_folder);
    switch (kind) {
    case ListKind::lkSheets:
        lists.ReadSheetsFile(file);
        break;
    case ListKind::lkParts:
        lists.ReadPartsFile(file);
        break;
    case ListKind::lkOffcutRack:
    case ListKind::lkPartRack: {
        const bool loaded = kind == ListKind::lkOffcutRack ? lists.ReadOffcutRackFromFile(file)
                                                           : lists.ReadPartRackFromFile(file);
        // A rack without a file is named after the file it starts from, as the other lists are,
        // so that Reset, Save and the shutdown save keep it. A file that exists but holds no rack
        // is left alone: it may be something else.
        std::error_code error;
        if (!loaded && !std::filesystem::exists(file, error) && !error) {
            lists.List(kind).file_name = file;
        }
        break;
    }
    case ListKind::lkProfiles:
        lists.Profiles.ReadAnyShapeFile(file);
        break;
    }
}

} // namespace kerfline
