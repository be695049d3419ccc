#include "app/program_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ScratchFolder;

TEST(ProgramFolderTest, TheUsersDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/kerfline"},
        {nullptr, "/home/ann", "/home/ann/.local/share/kerfline"},
        {"", "/home/ann", "/home/ann/.local/share/kerfline"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/kerfline"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(UserDataFolder(c.xdg, c.home), fs::path(c.expected));
    }
}

TEST(ProgramFolderTest, AWritableExecutableFolderWithoutBundledFilesIsUsedAsItIs) {
    ScratchFolder folder;
    const fs::path exe = folder / "bin";
    fs::create_directory(exe);
    // A build or a portable copy: nothing is installed beside the program.
    const ProgramFolder chosen = ResolveProgramFolder(exe, folder / "user", folder / "share");
    EXPECT_EQ(chosen.folder, exe);
    EXPECT_TRUE(chosen.portable);
    EXPECT_TRUE(chosen.error.empty());
    // Nothing is copied: the program starts from its built-in defaults.
    EXPECT_TRUE(fs::is_empty(exe));
    EXPECT_FALSE(fs::exists(folder / "user"));
}

TEST(ProgramFolderTest, OtherwiseTheUsersFolderIsSeededOnce) {
    ScratchFolder folder;
    const fs::path exe = folder / "not-a-folder"; // an executable folder that cannot be written
    const fs::path user = folder / "share" / "kerfline";
    fs::create_directories(user);
    folder.Write("share/kerfline/default.typ", "[HEAD]\nNUMBER=0\n"); // the user's own

    const ProgramFolder first = ResolveProgramFolder(exe, user, test::BundledData());
    EXPECT_EQ(first.folder, user);
    EXPECT_FALSE(first.portable);
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(ReadText(user / "default.typ"), "[HEAD]\nNUMBER=0\n");
    for (const char* name : {"default.opt", "default.cap", "default.edg"}) {
        EXPECT_EQ(ReadText(user / name), ReadText(test::BundledData() / name)) << name;
    }

    // Later starts copy nothing again: a removed caption file brings back the built-in texts.
    fs::remove(user / "default.cap");
    ResolveProgramFolder(exe, user, test::BundledData());
    EXPECT_FALSE(fs::exists(user / "default.cap"));
}

TEST(ProgramFolderTest, AnInstalledProgramUsesTheUsersFolderEvenWhereItMayWrite) {
    ScratchFolder folder;
    const fs::path exe = folder / "bin";
    const fs::path bundled = folder / "share" / "kerfline";
    fs::create_directories(exe);
    fs::create_directories(bundled);
    fs::copy_file(test::BundledData() / "default.opt", bundled / "default.opt");
    const fs::path user = folder / "home" / "kerfline";
    const ProgramFolder installed = ResolveProgramFolder(exe, user, bundled);
    EXPECT_EQ(installed.folder, user);
    EXPECT_FALSE(installed.portable);
    EXPECT_EQ(ReadText(user / "default.opt"), ReadText(bundled / "default.opt"));
    EXPECT_TRUE(fs::is_empty(exe));

    // A portable copy that holds its own options stays portable beside bundled files.
    folder.Write("bin/default.opt", "[OPTION]\n");
    EXPECT_EQ(ResolveProgramFolder(exe, user, bundled).folder, exe);
}

TEST(ProgramFolderTest, AUserFolderThatCannotBeMadeIsReported) {
    ScratchFolder folder;
    folder.Write("blocker", "a file where the folder should be");
    const ProgramFolder chosen =
        ResolveProgramFolder(folder / "none", folder / "blocker" / "kerfline", test::BundledData());
    EXPECT_NE(chosen.error, "");
    EXPECT_EQ(ReadText(folder / "blocker"), "a file where the folder should be");
}

TEST(ProgramFolderTest, TheBundledFilesAreInstalledBesideTheProgram) {
    EXPECT_EQ(BundledDataFolder("/opt/kerfline/bin"), fs::path("/opt/kerfline/share/kerfline"));
    EXPECT_FALSE(ExecutableFolder().empty());
    for (std::string_view name : BundledFileNames()) {
        EXPECT_EQ(name.substr(0, 7), "default") << name;
    }
}

} // namespace
} // namespace kerfline
