#include "files/atomic_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kerfline {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesWholeFilesAndLeavesNoTemporaryBehind) {
    const fs::path folder = fs::temp_directory_path() / "kerfline_atomic_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "report.txt";

    ASSERT_EQ(WriteFileAtomically(path, "first version, rather long\n"), "");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(WriteFileAtomically(path, "second\n"), "");

    std::string text;
    ASSERT_TRUE(ReadWholeFile(path, text));
    EXPECT_EQ(text, "second\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    EXPECT_FALSE(ReadWholeFile(folder / "absent", text));
    EXPECT_NE(WriteFileAtomically(folder / "no" / "such" / "folder.txt", "x"), "");
    fs::remove_all(folder);
}

} // namespace
} // namespace kerfline
