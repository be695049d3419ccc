#include "app/settings/edge_type_editor.h"
#include "app/settings/edge_types.h"
#include "core/captions.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kerfline {
namespace {

using test::ScratchFolder;

class WarningLog : public UserInterface {
public:
    void Warning(const std::string& text, const FocusRequest& focus) override {
        texts.push_back(text);
        fields.push_back(focus.field);
    }
    bool Question(const std::string&, bool default_answer) override { return default_answer; }

    std::vector<std::string> texts;
    std::vector<std::string> fields;
};

TEST(EdgeTypesTest, AmountsAreDerivedFromTheTypedTexts) {
    TPartEdgeList list;
    list.AddEdgeType("Polish", "1/2", "1 1/2", "0.25", "", "2", "abc", " 3 ", "-1");
    const TPartEdge& edge = list[0];
    EXPECT_EQ(edge.sGT, "1/2");
    EXPECT_EQ(edge.nGT, 500);
    EXPECT_EQ(edge.nGB, 1500);
    EXPECT_EQ(edge.nGL, 250);
    EXPECT_EQ(edge.nGR, 0);
    EXPECT_EQ(edge.nBT, 2000);
    EXPECT_EQ(edge.sBB, "abc"); // kept as typed, counted as nothing
    EXPECT_EQ(edge.nBB, 0);
    EXPECT_EQ(edge.nBL, 3000);
    EXPECT_EQ(edge.nBR, -1000);
}

TEST(EdgeTypesTest, SeekingByLabel) {
    TPartEdgeList list;
    list.AddEdgeType("N/A", "0", "0", "0", "0", "0", "0", "0", "0");
    list.AddEdgeType("A", "1", "0", "0", "0", "0", "0", "0", "0");
    list.AddEdgeType("A", "2", "0", "0", "0", "0", "0", "0", "0");
    const std::shared_ptr<const TPartEdge> a = list.SeekPartEdges("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->nGT, 1000); // the first of equal labels
    EXPECT_EQ(list.SeekPartEdgesIndex("A"), 1u);
    EXPECT_EQ(list.SeekPartEdges("a"), nullptr);
    EXPECT_EQ(list.SeekPartEdgesIndex("a"), 0u);
    EXPECT_EQ(list.SeekPartEdges(" A"), nullptr);

    // Parts keep their record while types are added, removed or the list is rebuilt.
    for (int i = 0; i < 100; ++i) {
        list.AddEdgeType("T" + std::to_string(i), "0", "0", "0", "0", "0", "0", "0", "0");
    }
    EXPECT_EQ(list.SeekPartEdges("A"), a);
    EXPECT_EQ(a->sEdgeLabel, "A");
    list.DeleteEdgeType(1000); // outside: nothing happens
    list.DeleteEdgeType(1);
    EXPECT_EQ(list.SeekPartEdges("A")->nGT, 2000);
    list.RemoveAll();
    list.AddEdgeType("A", "5", "0", "0", "0", "0", "0", "0", "0");
    EXPECT_EQ(a->sEdgeLabel, "A");
    EXPECT_EQ(a->nGT, 1000);
}

TEST(EdgeTypesTest, ReadingAppendsToTheList) {
    ScratchFolder folder;
    TPartEdgeList written;
    written.AddEdgeType("N/A", "0", "0", "0", "0", "0", "0", "0", "0");
    written.AddEdgeType("Band 2", "0", "0", "0", "0", "2", "2", "0", "0");
    ASSERT_EQ(written.WriteEdgesFile(folder / "default.edg"), "");

    TPartEdgeList list;
    list.AddEdgeType("Kept", "1", "1", "1", "1", "1", "1", "1", "1");
    list.ReadEdgesFile(folder / "default.edg");
    EXPECT_EQ(list.Labels(), (std::vector<std::string>{"Kept", "N/A", "Band 2"}));
    EXPECT_EQ(list[2].nBT, 2000);

    TPartEdgeList from_missing;
    from_missing.ReadEdgesFile(folder / "missing.edg");
    ASSERT_EQ(from_missing.size(), 1u);
    EXPECT_EQ(PartEdgeTexts(from_missing[0]), DefaultEdgeType());
}

TEST(EdgeTypesTest, TheWindowsFieldsAreChecked) {
    Captions().Clear();
    struct Case {
        EdgeTypeEdits edits;
        const char* focused; // empty when the edits pass
    };
    const EdgeTypeEdits good{"A", "0", "1/2", "1 1/4", "", "2", "0", "0", "0"};
    auto with = [&](std::string EdgeTypeEdits::*field, const char* text) {
        EdgeTypeEdits edits = good;
        edits.*field = text;
        return edits;
    };
    const Case cases[] = {
        {good, ""},
        {with(&EdgeTypeEdits::LabeledEditGBLabel, "  "), "LabeledEditGBLabel"},
        {with(&EdgeTypeEdits::LabeledEditBB, "-1"), "LabeledEditBB"},
        {with(&EdgeTypeEdits::LabeledEditGR, "x"), "LabeledEditGR"},
        {with(&EdgeTypeEdits::LabeledEditGT, "1/0"), "LabeledEditGT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        WarningLog ui;
        EdgeTypeEdits edits = c.edits;
        EXPECT_EQ(readGBValue(edits, ui), std::string(c.focused).empty());
        if (std::string(c.focused).empty()) {
            EXPECT_TRUE(ui.texts.empty());
        } else {
            EXPECT_EQ(ui.texts, std::vector<std::string>{"invalid data"});
            EXPECT_EQ(ui.fields, std::vector<std::string>{c.focused});
        }
    }
    // Banding is checked before grinding; the label is trimmed in place.
    WarningLog ui;
    EdgeTypeEdits edits = good;
    edits.LabeledEditGBLabel = " B ";
    edits.LabeledEditGT = "bad";
    edits.LabeledEditBR = "bad";
    EXPECT_FALSE(readGBValue(edits, ui));
    EXPECT_EQ(ui.fields, std::vector<std::string>{"LabeledEditBR"});
    EXPECT_EQ(edits.LabeledEditGBLabel, "B");
    EXPECT_EQ(edits.LabeledEditGT, "bad");
}

class EdgeTypeGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Captions().Clear();
        list_.AddEdgeType("N/A", "0", "0", "0", "0", "0", "0", "0", "0");
        list_.AddEdgeType("A", "1", "2", "3", "4", "5", "6", "7", "8");
    }

    TPartEdgeList list_;
    WarningLog ui_;
};

TEST_F(EdgeTypeGridTest, OpeningShowsTheTypesWithBandingFirst) {
    const EdgeTypeGrid grid(list_);
    ASSERT_EQ(grid.Rows().size(), 3u);
    EXPECT_EQ(grid.Rows()[0],
              (EdgeTypeGrid::Row{"name", "BT", "BB", "BL", "BR", "GT", "GB", "GL", "GR"}));
    EXPECT_EQ(grid.Rows()[2], (EdgeTypeGrid::Row{"A", "5", "6", "7", "8", "1", "2", "3", "4"}));
    EXPECT_EQ(grid.FixedRows(), 2u);

    TPartEdgeList one;
    one.AddEdgeType("N/A", "0", "0", "0", "0", "0", "0", "0", "0");
    EXPECT_EQ(EdgeTypeGrid(one).FixedRows(), 1u);
}

TEST_F(EdgeTypeGridTest, OnlyTypesAfterTheFirstCanBeChanged) {
    EdgeTypeGrid grid(list_);
    EdgeTypeEdits edits;
    grid.ClickRow(2, edits);
    EXPECT_EQ(edits, (EdgeTypeEdits{"A", "5", "6", "7", "8", "1", "2", "3", "4"}));

    EXPECT_FALSE(grid.Add(edits, ui_)); // "A" exists
    edits.LabeledEditGBLabel = "name";  // the header's text counts too
    EXPECT_FALSE(grid.Add(edits, ui_));
    EXPECT_EQ(ui_.texts.size(), 2u);

    edits.LabeledEditGBLabel = "Z";
    EXPECT_FALSE(grid.Modify(1, edits, ui_));
    EXPECT_FALSE(grid.Delete(1));
    EXPECT_FALSE(grid.Delete(0));
    EXPECT_TRUE(grid.Modify(2, edits, ui_));
    EXPECT_EQ(grid.Rows()[2][0], "Z");
    edits.LabeledEditGBLabel = "B";
    EXPECT_TRUE(grid.Add(edits, ui_));
    EXPECT_TRUE(grid.Delete(2));
    EXPECT_EQ(grid.Rows().size(), 3u);
    EXPECT_EQ(grid.Rows()[2][0], "B");
}

TEST_F(EdgeTypeGridTest, OkRebuildsTheListInGridOrder) {
    EdgeTypeGrid grid(list_);
    EdgeTypeEdits edits{"C", "0.5", "0.6", "0.7", "0.8", "1", "2", "3", "4"};
    ASSERT_TRUE(grid.Add(edits, ui_));
    grid.Confirm(list_);

    ASSERT_EQ(list_.size(), 3u);
    EXPECT_EQ(list_.Labels(), (std::vector<std::string>{"N/A", "A", "C"}));
    EXPECT_EQ(PartEdgeTexts(list_[1]),
              (EdgeTypeTexts{"A", "1", "2", "3", "4", "5", "6", "7", "8"}));
    const TPartEdge& c = list_[2];
    EXPECT_EQ(c.nBT, 500);
    EXPECT_EQ(c.nBR, 800);
    EXPECT_EQ(c.nGT, 1000);
    EXPECT_EQ(c.nGR, 4000);
}

} // namespace
} // namespace kerfline
