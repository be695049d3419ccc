#pragma once

#include "app/lists/job_lists.h"

#include <filesystem>
#include <string>

namespace kerfline {

// The current file names and remembered folders of the lists as the option file keeps them (field
// names are the option keys). An empty text is a key the option file did not have.
struct ListFileNames {
    std::string SHEETS_FILE;
    std::string PARTS_FILE;
    std::string PROFILES_FILE;
    std::string OFFCUTS_RACK_FILE;
    std::string PARTS_RACK_FILE;
    std::string DIR_SHEETS;
    std::string DIR_PARTS;
    std::string DIR_PROFILES;
    std::string DIR_OFFCUTS;
    std::string DIR_PARTS_RACK;

    bool operator==(const ListFileNames&) const = default;
};

// The list's default file in the program folder: "default.sht", "default.prt", "default.apt",
// "default_offcut.rck", "default_part.prk".
std::filesystem::path DefaultListFile(ListKind kind, const std::filesystem::path& program_folder);
// The list's file of the job snapshot: "dump.sht", "dump.prt", "dump.apt", "dump.rck", "dump.prk".
std::filesystem::path DumpListFile(ListKind kind, const std::filesystem::path& program_folder);

// The names and folders of the lists now, for the option file to store at shutdown.
ListFileNames RememberedNames(const JobLists& lists);
// The remembered folders from the option file; a missing folder is the program folder.
void ApplyRememberedFolders(JobLists& lists, const ListFileNames& names,
                            const std::filesystem::path& program_folder);
// The file a list is loaded from at start-up: its remembered name, else its default file.
std::string StartUpFileName(ListKind kind, const ListFileNames& names,
                            const std::filesystem::path& program_folder);
// Loads one list at start-up from StartUpFileName. A missing file leaves an empty list (a rack of
// 100 slots) named after it, so the list's Save and the shutdown save create it; a rack file that
// exists but holds no rack leaves the rack unnamed; an unreadable profile file is reported and
// leaves the profile list empty and unnamed.
void LoadListAtStartUp(JobLists& lists, ListKind kind, const ListFileNames& names,
                       const std::filesystem::path& program_folder);

} // namespace kerfline
