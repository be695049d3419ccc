#include "files/atomic_file.h"
#include "files/lists/columns.h"
#include "files/lists/list_files.h"
#include "tests/ui/shown_window_test.h"

namespace kerfline::ui {
namespace {

using OpenFileTest = test::ShownWindowTest;

TEST_F(OpenFileTest, AFileFromTheDesktopOpensInItsList) {
    TextGrid parts(3, part_col::kCount);
    parts.SetCell(1, part_col::kLabel, "Door");
    parts.SetCell(1, part_col::kLength, "2000");
    const auto file = folder_ / "kitchen.prt";
    ASSERT_EQ(WriteFileAtomically(file, PartsFileText(parts)), "");
    window_.OpenFile(file.string());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(List(ListKind::lkParts).cells.Cell(1, part_col::kLabel), "Door");
    EXPECT_EQ(List(ListKind::lkParts).file_name, file.string());
    EXPECT_EQ(window_.pages()->currentIndex(), window_.pages()->indexOf(Page(ListKind::lkParts)));

    // A file of no type the program keeps is refused, and the lists stay.
    window_.OpenFile((folder_ / "photo.jpg").string());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(List(ListKind::lkParts).cells.Cell(1, part_col::kLabel), "Door");
}

} // namespace
} // namespace kerfline::ui
