#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kerfline {

// The folder that holds the program's own files (options, lists, types, edge types, captions,
// the job snapshot). The program is portable: run from a folder that holds "default.opt" or that
// it may write to, it keeps its files there, starting from built-in defaults when they are
// missing. Installed (its bundled files in ../share/kerfline), it uses a folder of the user's,
// which is filled with the bundled default files on the first start.

// The default files the program ships; a first start copies them into the user's folder.
std::span<const std::string_view> BundledFileNames();

// `$XDG_DATA_HOME/kerfline`, or `~/.local/share/kerfline` when that variable is empty or not an
// absolute path. Empty when neither names a folder.
std::filesystem::path UserDataFolder(const char* xdg_data_home, const char* home);
std::filesystem::path UserDataFolder();

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path ExecutableFolder();

// Where an installed program finds its bundled files: `<executable folder>/../share/kerfline`.
std::filesystem::path BundledDataFolder(const std::filesystem::path& executable_folder);

struct ProgramFolder {
    std::filesystem::path folder;
    bool portable = false; // the executable's own folder
    std::string error;     // why the user's folder could not be made or filled; empty if it could
};

// Chooses the program folder: the executable's folder when it holds "default.opt", or when it is
// writable and no bundled files lie beside it (a build, a portable copy); otherwise, as for an
// installed program, the user's folder, created when missing and, while it holds no
// "default.opt", given every bundled file it lacks (an existing file is never replaced).
ProgramFolder ResolveProgramFolder(const std::filesystem::path& executable_folder,
                                   const std::filesystem::path& user_folder,
                                   const std::filesystem::path& bundled_folder);
// The same for the running program.
ProgramFolder ResolveProgramFolder();

} // namespace kerfline
