#include "app/job/snapshot.h"
#include "app/lists/job_lists.h"
#include "app/lists/load_save/dialogs.h"
#include "app/lists/load_save/names.h"
#include "core/profile_register.h"
#include "files/lists/columns.h"
#include "files/lists/profile_list_file.h"
#include "optimizer/optimize2d.h"
#include "tests/app/app_test_support.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

using test::ReadText;
using test::RecordingUi;
using test::ScratchFolder;

std::string Drawing(const std::string& name) {
    return (std::filesystem::path(KERFLINE_TEST_DATA) / ".." / ".." / "geometry" / "data" / name)
        .lexically_normal()
        .string();
}

std::vector<std::string> Row(const JobList& list, int row) {
    const auto& cells = list.cells.Row(row);
    return {cells.begin(), cells.begin() + profile_col::kCount};
}

class ProfileListTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileRegister().RemoveAll(); }
    void TearDown() override { ProfileRegister().RemoveAll(); }

    // The editor: a shape, its parameter values, a label and a quantity, then "<< Add".
    bool Add(const std::string& label, const std::string& shape,
             const std::vector<std::string>& values, const std::string& qty = "1") {
        profiles.ComboBoxStandShapeChange(shape);
        for (size_t i = 0; i < values.size(); ++i) {
            profiles.StringGridStandardPara.SetCell(static_cast<int>(i) + 1, 1, values[i]);
        }
        profiles.EditSelectLabel = label;
        profiles.EditSelectQty = qty;
        return profiles.ButtonAddAnyShapeClick();
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const auto& shown : ui.warnings) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    ScratchFolder folder;
    RecordingUi ui;
    JobLists lists{ui};
    ProfileList& profiles = lists.Profiles;
    JobList& grid = lists.StringGridAnyShape;
};

TEST_F(ProfileListTest, TheEditorFollowsTheShapePicker) {
    EXPECT_EQ(profiles.ComboBoxStandShape, "Triangle1");
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(0, 0), "variable name");
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(0, 1), "value");
    profiles.StringGridStandardPara.SetCell(1, 1, "12");
    profiles.ComboBoxStandShapeChange("Trapezium1");
    ASSERT_EQ(profiles.StringGridStandardPara.RowCount(), 5);
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(2, 0), "G1");
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(4, 0), "H");
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(1, 1), "12"); // what was typed stays
    EXPECT_EQ(profiles.ShapePicture, "Trapezium1");
}

TEST_F(ProfileListTest, AddShowsTheNewProfileInTheGrid) {
    ASSERT_TRUE(Add("T1", "Triangle1", {"3", "4", "5"}, "2"));
    ASSERT_TRUE(Add("W", "Trapezium2", {"5", "3", "2"}));
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"T1", "", "R", "2", "2", ""}));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"W", "", "R", "1", "1", ""}));
    EXPECT_EQ(Row(grid, 3), (std::vector<std::string>(6)));
    EXPECT_EQ(profiles.parts.ProfileParts[1].p_profile_id, 1);
    EXPECT_NE(ProfileRegister().GetTrapezium("W"), nullptr);
    EXPECT_EQ(profiles.ProfilePartOfRow(2)->p_cx, 5000);
    EXPECT_EQ(profiles.ProfilePartOfRow(3), nullptr);
}

TEST_F(ProfileListTest, AddRefusesWithTheMessageOfTheStageReached) {
    ASSERT_TRUE(Add("T1", "Triangle1", {"3", "4", "5"}));
    const struct {
        const char* label;
        const char* qty;
        std::vector<std::string> values;
        const char* warning;
    } cases[] = {
        {"", "1", {"3", "4", "5"}, "profile name is empty"},
        {"  ", "1", {"3", "4", "5"}, "[]the field can not be empty"},
        {"T2", "0", {"3", "4", "5"}, "[]the data of field is invalid"},
        {"T2",
         "x",
         {"3", "4", "5"},
         "['x' is not a valid integer value]the data of field is invalid"},
        {"T1", "1", {"3", "4", "5"}, "name is not unique"},
        {"T2", "1", {"1", "1", "2"}, "[]variant value is invalid"},
        {"T2", "1", {"3", "four", "5"}, "[]variant value is invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        ui.warnings.clear();
        EXPECT_FALSE(Add(c.label, "Triangle1", c.values, c.qty));
        EXPECT_EQ(Warnings(), (std::vector<std::string>{c.warning}));
        EXPECT_EQ(ui.warnings[0].focus.page, Page::pgProfiles);
    }
    EXPECT_EQ(profiles.parts.Count(), 1);
    EXPECT_EQ(ProfileRegister().Count(), 1);
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>(6)));
}

TEST_F(ProfileListTest, ReadingTheGridFillsEmptyQuantitiesAndTakesTheOtherColumns) {
    ASSERT_TRUE(Add("A", "Triangle2", {"4", "3"}, "2"));
    ASSERT_TRUE(Add("B", "Triangle2", {"4", "3"}, "2"));
    test::SetRow(grid, 1, {"A", " oak ", "n", "", "7", "left side"});
    test::SetRow(grid, 2, {"B", "", "r", "3", " ", ""});
    ASSERT_TRUE(profiles.ReadAnyShapeGrid());
    const ProfilePartLists& parts = profiles.parts;
    EXPECT_EQ(grid.cells.Cell(1, profile_col::kQty), "7");
    EXPECT_EQ(grid.cells.Cell(2, profile_col::kMaxQty), "3");
    EXPECT_EQ(parts.ProfilePartsRequired[0].p_number, 7);
    EXPECT_EQ(parts.ProfileParts[0].p_number, 7);
    EXPECT_EQ(parts.ProfileParts[0].MatType, "oak");
    EXPECT_EQ(parts.ProfilePartsRequired[0].MatType, "oak");
    EXPECT_FALSE(parts.ProfileParts[0].p_can_rotate);
    EXPECT_EQ(parts.ProfileParts[0].disp_Comment, "left side");
    EXPECT_TRUE(parts.ProfileParts[1].p_can_rotate);

    TPanels job_parts, job_required;
    EXPECT_EQ(profiles.ReadForJob(job_parts, job_required), "");
    EXPECT_EQ(job_parts.Count(), 2);
    EXPECT_EQ(job_required[1].p_number, 3);
}

TEST_F(ProfileListTest, ABadCellIsSelectedAndTheListsStayAsTheyWere) {
    ASSERT_TRUE(Add("A", "Triangle2", {"4", "3"}, "2"));
    ASSERT_TRUE(Add("B", "Triangle2", {"4", "3"}, "2"));
    ASSERT_TRUE(Add("C", "Triangle2", {"4", "3"}, "2"));
    const struct {
        int row;
        std::vector<std::string> cells;
        int col;
        const char* error;
    } cases[] = {
        {2, {"B", "", "R", "-1", "2", ""}, profile_col::kQty, "[]the data of field is invalid"},
        {2,
         {"B", "", "R", "x", "2", ""},
         profile_col::kQty,
         "['x' is not a valid integer value]the data of field is invalid"},
        {2, {"B", "", "R", "3", "2", ""}, profile_col::kMaxQty, "[]the data of field is invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        test::SetRow(grid, 1, {"A", "", "R", "5", "6", ""});
        test::SetRow(grid, c.row, {});
        for (int col = 0; col < static_cast<int>(c.cells.size()); ++col) {
            grid.cells.SetCell(c.row, col, c.cells[static_cast<size_t>(col)]);
        }
        EXPECT_FALSE(profiles.ReadAnyShapeGrid());
        EXPECT_EQ(profiles.ErrorText(), c.error);
        EXPECT_EQ(grid.row, c.row);
        EXPECT_EQ(grid.col, c.col);
        EXPECT_EQ(profiles.ErrorFocus().page, Page::pgProfiles);
        // Row 1 was good, but nothing is taken from a grid that cannot be read whole.
        EXPECT_EQ(profiles.parts.ProfilePartsRequired[0].p_number, 2);
        EXPECT_EQ(profiles.parts.ProfilePartsRequired[2].p_number, 2);
        TPanels job_parts, job_required;
        EXPECT_EQ(profiles.ReadForJob(job_parts, job_required), c.error);
    }
    // A save writes nothing and says why.
    const std::string file = folder.File("bad.apt");
    EXPECT_FALSE(profiles.SaveAnyShapeFile(file, true));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_FALSE(ui.warnings.empty());
    EXPECT_EQ(ui.warnings.back().text, "[]the data of field is invalid");
    EXPECT_EQ(ui.warnings.back().focus.col, profile_col::kMaxQty);
}

TEST_F(ProfileListTest, SaveAndLoadGiveTheListBack) {
    ASSERT_TRUE(Add("T1", "Triangle1", {"3", "4", "5"}, "2"));
    ASSERT_TRUE(Add("Arch", "Disc1", {"100", "20"}));
    std::string dxf_folder;
    ASSERT_TRUE(profiles.ImportDXFChosenFile(Drawing("closed_polyline.dxf"), dxf_folder));
    profiles.EditSelectLabel = "Plate";
    profiles.EditSelectQty = "3";
    ASSERT_TRUE(profiles.ButtonAddAnyShapeClick());
    test::SetRow(grid, 1, {"T1", "glass", "N", "2", "9", "front pane"});
    test::SetRow(grid, 3, {"Plate", "steel", "R", "3", "4", ""});
    const std::string file = folder.File("shop.apt");
    ASSERT_TRUE(profiles.SaveAsChosenFile(file));
    EXPECT_EQ(grid.file_name, file);
    EXPECT_EQ(grid.folder, folder.path().string());
    const std::vector<std::vector<std::string>> shown = {Row(grid, 1), Row(grid, 2), Row(grid, 3)};
    const int32_t arch_cx = profiles.parts.ProfileParts[1].p_cx;

    lists.DeleteAllRecords(ListKind::lkProfiles);
    EXPECT_EQ(profiles.parts.Count(), 0);
    EXPECT_EQ(ProfileRegister().Count(), 0);
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>(6)));

    lists.LoadChosenFile(ListKind::lkProfiles, file);
    EXPECT_TRUE(ui.warnings.empty());
    ASSERT_EQ(profiles.parts.Count(), 3);
    EXPECT_EQ(grid.cells.RowCount(), 5); // the records and one empty row
    EXPECT_EQ(Row(grid, 1), shown[0]);
    EXPECT_EQ(Row(grid, 2), shown[1]);
    EXPECT_EQ(Row(grid, 3), shown[2]);
    EXPECT_FALSE(profiles.parts.ProfileParts[0].p_can_rotate);
    EXPECT_EQ(profiles.parts.ProfileParts[1].p_cx, arch_cx);
    EXPECT_EQ(profiles.parts.ProfileParts[2].p_cx, 100000);
    const TTrapezium* plate = ProfileRegister().GetTrapezium("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->IsDXFFile);
    EXPECT_EQ(plate->profile_name, Drawing("closed_polyline.dxf"));
    EXPECT_EQ(ProfileRegister().GetTrapezium("T1")->para3, "5");
    EXPECT_TRUE(profiles.ImportedOutline.IsEmpty());
}

// A profile the program cannot make again (an unknown shape, a drawing that is gone, a label
// taken) is named in a warning with its reason and drawing, is cut by no job, and stays in the
// file through every save.
TEST_F(ProfileListTest, LoadKeepsProfilesThatCannotBeMadeAndSaveWritesThemBack) {
    const std::string gone = folder.File("gone.dxf");
    const std::string file = folder.Write(
        "mixed.apt", "[STR]\nCN=4\n"
                     "[STR0TZ]\nN=Triangle2\nP1=4\nP2=3\nDX=0\n[STR0]\nL=good\nQ=1\nMQ=2\n"
                     "[STR1TZ]\nN=Octagon\nP1=8\nDX=0\n[STR1]\nL=unknown\nQ=1\nMQ=1\n"
                     "C=for the hall\nT=Glass\nR=0\n"
                     "[STR2TZ]\nN=" +
                         gone +
                         "\nDX=1\n[STR2]\nL=drawn\nQ=1\n"
                         "[STR3TZ]\nN=Triangle2\nP1=4\nP2=3\n[STR3]\nL=good\nQ=1\n");
    EXPECT_TRUE(profiles.ReadAnyShapeFile(file));
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{
            "[]variant value is invalid[Profiles-\"unknown\"] kept in the profile file, not cut",
            "file is not exist or file is being used \"" + gone +
                "\"[Profiles-\"drawn\"] kept in the profile file, not cut",
            "name is not unique[Profiles-\"good\"] kept in the profile file, not cut"}));
    ASSERT_EQ(profiles.parts.Count(), 1);
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"good", "", "R", "1", "2", ""}));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>(6)));
    EXPECT_EQ(grid.file_name, file);
    ASSERT_EQ(profiles.unbuilt.size(), 3u);
    EXPECT_EQ(profiles.unbuilt[1].record.label, "drawn");
    EXPECT_EQ(profiles.unbuilt[1].reason,
              "file is not exist or file is being used \"" + gone + "\"");
    TPanels job_parts;
    TPanels job_required;
    EXPECT_EQ(profiles.ReadForJob(job_parts, job_required), "");
    EXPECT_EQ(job_parts.Count(), 1); // no job cuts what could not be made

    // Save writes every profile back; a second load gives the same list and the same warnings.
    ASSERT_TRUE(profiles.AnyShapeSave());
    const ProfileListContents saved = ReadProfileListFile(file);
    ASSERT_EQ(saved.records.size(), 4u);
    EXPECT_EQ(saved.records[1].label, "unknown");
    EXPECT_EQ(saved.records[1].shape.profile_name, "Octagon");
    EXPECT_EQ(saved.records[1].shape.para1, "8");
    EXPECT_EQ(saved.records[1].comment, "for the hall");
    EXPECT_EQ(saved.records[1].material_type, "Glass");
    EXPECT_FALSE(saved.records[1].rotatable);
    EXPECT_EQ(saved.records[2].shape.profile_name, gone);
    EXPECT_TRUE(saved.records[2].shape.IsDXFFile);
    const std::vector<std::string> first_warnings = Warnings();
    ui.warnings.clear();
    EXPECT_TRUE(profiles.ReadAnyShapeFile(file));
    EXPECT_EQ(Warnings(), first_warnings);
    EXPECT_EQ(profiles.unbuilt.size(), 3u);

    // "Delete All Records" lets go of them too.
    lists.DeleteAllRecords(ListKind::lkProfiles);
    EXPECT_TRUE(profiles.unbuilt.empty());
    ASSERT_TRUE(profiles.AnyShapeSave());
    EXPECT_TRUE(ReadProfileListFile(file).records.empty());
}

// A narrow ring sector is refused by the shape generator; the shutdown save and the job
// snapshot, which rewrite the profile file, must keep it.
TEST_F(ProfileListTest, AProfileThatCannotBeMadeSurvivesTheShutdownSaveAndTheSnapshot) {
    const std::string ring = "[STR0TZ]\nN=Disc4\nP1=300\nP2=60\nP3=20\nP4=\nP5=\nP6=\nDX=0\n"
                             "[STR0]\nL=Ring\nQ=2\nMQ=3\nC=arch\nT=Glass\nR=1\n";
    folder.Write("default.apt", "[STR]\nCN=2\n" + ring +
                                    "[STR1TZ]\nN=Triangle2\nP1=4\nP2=3\nDX=0\n"
                                    "[STR1]\nL=Wedge\nQ=1\nMQ=1\n");
    LoadListAtStartUp(lists, ListKind::lkProfiles, {}, folder.path());
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].text.find("[Profiles-\"Ring\"]"), std::string::npos);
    ASSERT_EQ(profiles.parts.Count(), 1);
    ASSERT_TRUE(lists.SaveList(ListKind::lkProfiles)); // the shutdown save
    EXPECT_EQ(WriteListDumps(lists, folder.path()), "");
    for (const char* name : {"default.apt", "dump.apt"}) {
        const ProfileListContents saved = ReadProfileListFile(folder.File(name));
        ASSERT_EQ(saved.records.size(), 2u) << name;
        const ProfileListRecord& kept = saved.records[1];
        EXPECT_EQ(kept.label, "Ring");
        EXPECT_EQ(kept.shape.profile_name, "Disc4");
        EXPECT_EQ(kept.shape.para1, "300");
        EXPECT_EQ(kept.shape.para2, "60");
        EXPECT_EQ(kept.shape.para3, "20");
        EXPECT_EQ(kept.qty, 2);
        EXPECT_EQ(kept.max_qty, 3);
        EXPECT_EQ(kept.comment, "arch");
        EXPECT_EQ(kept.material_type, "Glass");
        EXPECT_EQ(saved.records[0].label, "Wedge");
    }
}

TEST_F(ProfileListTest, AnUnreadableFileLeavesTheListEmptyAndTheNameAlone) {
    ASSERT_TRUE(Add("T1", "Triangle1", {"3", "4", "5"}));
    grid.file_name = "current.apt";
    std::filesystem::create_directory(folder.path() / "folder.apt");
    EXPECT_FALSE(profiles.ReadAnyShapeFile(folder.File("folder.apt")));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].text.find("]profile file is invalid"), std::string::npos);
    EXPECT_EQ(profiles.parts.Count(), 0);
    EXPECT_EQ(ProfileRegister().Count(), 0);
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>(6)));
    EXPECT_EQ(grid.file_name, "current.apt");
}

TEST_F(ProfileListTest, DeleteAllThenAddShowsTheNewProfilesOwnQuantities) {
    ASSERT_TRUE(Add("A", "Triangle2", {"4", "3"}, "5"));
    profiles.AnyShapeDeleteAll();
    ASSERT_TRUE(Add("B", "Triangle2", {"4", "3"}, "2"));
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"B", "", "R", "2", "2", ""}));
}

TEST_F(ProfileListTest, DeleteTakesTheRowAndDiscardsTheResult) {
    ASSERT_TRUE(Add("A", "Triangle2", {"4", "3"}));
    ASSERT_TRUE(Add("B", "Triangle2", {"4", "3"}));
    ASSERT_TRUE(Add("C", "Triangle2", {"4", "3"}));
    TOptimize2d optimizer;
    optimizer.best_result.items().emplace_back();
    profiles.current_result = &optimizer;
    grid.cells.SetCell(3, profile_col::kComment, "typed, not yet read");

    lists.ClickCell(ListKind::lkProfiles, 2, 1);
    profiles.StringGridAnyShapeClick(2, 1);
    EXPECT_TRUE(profiles.PreviewVisible);
    lists.DeleteThisRecord(ListKind::lkProfiles);
    EXPECT_TRUE(optimizer.best_result.empty());
    ASSERT_EQ(profiles.parts.Count(), 2);
    EXPECT_EQ(ProfileRegister().GetTrapezium("B"), nullptr);
    EXPECT_EQ(profiles.parts.ProfilePartsRequired[1].p_lab, "C");
    EXPECT_EQ(Row(grid, 2),
              (std::vector<std::string>{"C", "", "R", "1", "1", "typed, not yet read"}));
    EXPECT_EQ(Row(grid, 3), (std::vector<std::string>(6)));

    // A row after the last profile deletes nothing.
    profiles.StringGridAnyShapeClick(3, 1);
    EXPECT_FALSE(profiles.PreviewVisible);
    profiles.AnyShapeDelete();
    EXPECT_EQ(profiles.parts.Count(), 2);
}

TEST_F(ProfileListTest, ImportedDrawingBecomesAProfile) {
    std::string remembered = "/nowhere";
    EXPECT_FALSE(profiles.ImportDXFChosenFile(Drawing("text_only.dxf"), remembered));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"not find any profiles in DXF file"}));
    EXPECT_EQ(remembered, "/nowhere");
    EXPECT_FALSE(profiles.m_readDXF);

    ASSERT_TRUE(profiles.ImportDXFChosenFile(Drawing("circle.dxf"), remembered));
    EXPECT_EQ(remembered, std::filesystem::path(Drawing("circle.dxf")).parent_path().string());
    EXPECT_TRUE(profiles.m_readDXF);
    EXPECT_TRUE(profiles.DXFPreviewVisible);
    EXPECT_EQ(profiles.ShapePicture, "");
    EXPECT_EQ(profiles.StringGridStandardPara.RowCount(), 2);
    EXPECT_EQ(profiles.StringGridStandardPara.Cell(1, 0), "");
    profiles.EditSelectLabel = "Disc";
    profiles.EditSelectQty = "4";
    ASSERT_TRUE(profiles.ButtonAddAnyShapeClick());
    EXPECT_EQ(profiles.parts.ProfileParts[0].p_cx, 4000);
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"Disc", "", "R", "4", "4", ""}));

    // Picking a shape leaves DXF mode.
    profiles.ComboBoxStandShapeChange("Disc2");
    EXPECT_FALSE(profiles.m_readDXF);
    EXPECT_FALSE(profiles.DXFPreviewVisible);

    const ListDialogSetup dialog = DXFImportDialog(remembered);
    EXPECT_EQ(dialog.filter, "open a file(*.dxf)|*.dxf");
    EXPECT_EQ(dialog.default_extension, "dxf");
    EXPECT_EQ(dialog.initial_folder, remembered);
}

TEST_F(ProfileListTest, StartUpShutdownAndSnapshot) {
    {
        RecordingUi first_ui;
        JobLists first(first_ui);
        first.Profiles.ComboBoxStandShapeChange("Disc3");
        first.Profiles.StringGridStandardPara.SetCell(1, 1, "10");
        first.Profiles.StringGridStandardPara.SetCell(2, 1, "60");
        first.Profiles.EditSelectLabel = "Fan";
        ASSERT_TRUE(first.Profiles.ButtonAddAnyShapeClick());
        first.StringGridAnyShape.file_name = folder.File("default.apt");
        EXPECT_TRUE(first.SaveList(ListKind::lkProfiles)); // the shutdown save
        EXPECT_EQ(WriteListDumps(first, folder.path()), "");
        EXPECT_TRUE(first_ui.warnings.empty());
    }
    EXPECT_EQ(ReadText(folder.File("dump.apt")), ReadText(folder.File("default.apt")));

    ProfileRegister().RemoveAll();
    LoadListAtStartUp(lists, ListKind::lkProfiles, {}, folder.path());
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(grid.file_name, folder.File("default.apt"));
    ASSERT_EQ(profiles.parts.Count(), 1);
    EXPECT_EQ(ProfileRegister().GetTrapezium("Fan")->profile_name, "Disc3");

    // No file at all: an empty list named after the default file.
    RecordingUi empty_ui;
    JobLists empty(empty_ui);
    const std::filesystem::path nothing_here = folder.path() / "empty";
    std::filesystem::create_directory(nothing_here);
    LoadListAtStartUp(empty, ListKind::lkProfiles, {}, nothing_here);
    EXPECT_TRUE(empty_ui.warnings.empty());
    EXPECT_EQ(empty.StringGridAnyShape.file_name, (nothing_here / "default.apt").string());
}

} // namespace
} // namespace kerfline
