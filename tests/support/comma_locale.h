#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kerfline::test {

// The C library's locale switched to German (decimal comma) for the life of the object, as a
// window toolkit does for a German user, and back afterwards. The locale is made once with
// localedef from the system's locale sources (Debian's "locales", installed by scripts/setup)
// into a folder under the build tree, which LOCPATH points at; no system locale is needed.
class CommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaLocale() {
        const std::filesystem::path folder = KERFLINE_TEST_LOCALES;
        if (!Generate(folder)) {
            return;
        }
        const char* before = std::setlocale(LC_ALL, nullptr);
        previous_ = before != nullptr ? before : "C";
        ::setenv("LOCPATH", folder.c_str(), 1);
        active_ = std::setlocale(LC_ALL, kName) != nullptr;
        if (!active_) {
            error_ = "the C library does not take the locale made in " + folder.string();
        }
    }
    ~CommaLocale() {
        if (active_) {
            std::setlocale(LC_ALL, previous_.c_str());
        }
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }
    const std::string& error() const { return error_; }

private:
    // Tests run as separate processes side by side: each makes the locale in a folder of its own
    // and renames it into place; the one that comes second finds it there and drops its copy.
    bool Generate(const std::filesystem::path& folder) {
        const std::filesystem::path target = folder / kName;
        if (std::filesystem::exists(target / "LC_NUMERIC")) {
            return true;
        }
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        const std::filesystem::path scratch =
            folder / (std::string(kName) + ".making." + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch, ignored);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + scratch.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(scratch / "LC_NUMERIC")) {
            std::filesystem::remove_all(scratch, ignored);
            error_ = "localedef could not make " + std::string(kName) +
                     " (are Debian's locale sources, package \"locales\", installed? "
                     "scripts/setup installs them)";
            return false;
        }
        std::error_code renamed;
        std::filesystem::rename(scratch, target, renamed);
        if (renamed) {
            std::filesystem::remove_all(scratch, ignored);
        }
        return std::filesystem::exists(target / "LC_NUMERIC");
    }

    bool active_ = false;
    std::string previous_;
    std::string error_;
};

} // namespace kerfline::test
