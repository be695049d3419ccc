#include "app/program_folder.h"

#include <array>
#include <cstdlib>
#include <unistd.h>

namespace kerfline {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 9> kBundledFiles = {
    "default.opt", "default.cap", "default.edg",        "default.typ",      "default.sht",
    "default.prt", "default.apt", "default_offcut.rck", "default_part.prk",
};

bool IsWritableFolder(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Copies every bundled file the folder lacks. Returns the first failure, or an empty text.
std::string Seed(const fs::path& folder, const fs::path& bundled_folder) {
    std::string failure;
    for (std::string_view name : kBundledFiles) {
        const fs::path source = bundled_folder / name;
        const fs::path target = folder / name;
        std::error_code error;
        if (!fs::is_regular_file(source, error) || Exists(target)) {
            continue;
        }
        fs::copy_file(source, target, fs::copy_options::skip_existing, error);
        if (error && failure.empty()) {
            failure = "cannot copy '" + source.string() + "' to '" + folder.string() +
                      "': " + error.message();
        }
    }
    return failure;
}

} // namespace

std::span<const std::string_view> BundledFileNames() {
    return kBundledFiles;
}

fs::path UserDataFolder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home != nullptr && fs::path(xdg_data_home).is_absolute()) {
        return fs::path(xdg_data_home) / "kerfline";
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "kerfline";
    }
    return {};
}

fs::path UserDataFolder() {
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

fs::path BundledDataFolder(const fs::path& executable_folder) {
    return (executable_folder / ".." / "share" / "kerfline").lexically_normal();
}

ProgramFolder ResolveProgramFolder(const fs::path& executable_folder, const fs::path& user_folder,
                                   const fs::path& bundled_folder) {
    ProgramFolder result;
    // An installed program has its bundled files beside it; it keeps each user's files in the
    // user's folder even where it may write to its own (root may write to /usr/bin).
    const bool installed =
        !bundled_folder.empty() && Exists(bundled_folder / "default.opt") &&
        bundled_folder.lexically_normal() != executable_folder.lexically_normal();
    if (!executable_folder.empty() && (Exists(executable_folder / "default.opt") ||
                                       (!installed && IsWritableFolder(executable_folder)))) {
        result.folder = executable_folder;
        result.portable = true;
        return result;
    }
    if (user_folder.empty()) {
        // Nowhere else to go: the files are read where the program lies, and saving reports why
        // it cannot write there.
        result.folder = executable_folder;
        result.error = "no folder for the program's files: HOME is not set";
        return result;
    }
    result.folder = user_folder;
    std::error_code error;
    fs::create_directories(user_folder, error);
    if (error) {
        result.error = "cannot create '" + user_folder.string() + "': " + error.message();
        return result;
    }
    if (!Exists(user_folder / "default.opt") && !bundled_folder.empty()) {
        result.error = Seed(user_folder, bundled_folder);
    }
    return result;
}

ProgramFolder ResolveProgramFolder() {
    const fs::path executable_folder = ExecutableFolder();
    return ResolveProgramFolder(executable_folder, UserDataFolder(),
                                BundledDataFolder(executable_folder));
}

} // namespace kerfline
