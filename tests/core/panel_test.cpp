#include "core/captions.h"
#include "core/job_options.h"
#include "core/panel.h"
#include "core/part_edge.h"
#include "core/profile_register.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace kerfline {
namespace {

class PanelTest : public ::testing::Test {
protected:
    PanelTest() : scope_(options_) {}
    ~PanelTest() override { ProfileRegister().RemoveAll(); }

    // Builds a part-owned panel with only label and size set; every other field keeps its default.
    static T2DStock Part(const char* label, int32_t cx, int32_t cy) {
        T2DStock panel;
        panel.p_lab = label;
        panel.p_cx = cx;
        panel.p_cy = cy;
        panel.owner = owPart;
        return panel;
    }

    // Declared before scope_ because members are built in declaration order and scope_ is built
    // from options_.
    JobOptions options_;
    ScopedJobOptions scope_;
};

TEST_F(PanelTest, DefaultsOfThePlainConstructor) {
    const T2DStock panel;
    EXPECT_EQ(panel.p_id, -1);
    EXPECT_TRUE(panel.p_can_rotate);
    EXPECT_EQ(panel.p_cost, 1);
    EXPECT_EQ(panel.p_utli, 1.0);
    EXPECT_TRUE(panel.p_single);
    EXPECT_EQ(panel.p_shape, shRect);
    EXPECT_EQ(panel.p_profile_id, -1);
    EXPECT_EQ(panel.p_profile_rm, 1);
    EXPECT_EQ(panel.owner, owNone);
    EXPECT_EQ(panel.pPartEdge, nullptr);
    EXPECT_FALSE(panel.bReverse);
    EXPECT_EQ(panel.count_available_offcut, 0);
}

TEST_F(PanelTest, CopiesCarryEverythingButTheRackSlot) {
    const auto edge = std::make_shared<TPartEdge>();
    T2DStock source = Part("door", 700, 400);
    source.p_id = 4;
    source.p_offset = {10, 20};
    source.p_number = 3;
    source.p_can_rotate = false;
    source.p_cost = 9;
    source.p_utli = 0.5;
    source.p_single = false;
    source.p_shape = shCirc;
    source.p_profile_id = 2;
    source.p_profile_rm = 3;
    source.disp_XSize = "0.7";
    source.disp_YSize = "0.4";
    source.disp_SlotNO = "slot 12";
    source.disp_Comment = "left";
    source.MatType = "float 4";
    source.Priority = 5;
    source.pPartEdge = edge;
    source.bReverse = true;
    source.count_available_offcut = 6;

    // The copy constructor leaves disp_SlotNO empty, while copy assignment keeps the target's own
    // slot text; every other field checked below is carried by both.
    const T2DStock copy(source);
    EXPECT_TRUE(copy.disp_SlotNO.empty());

    T2DStock assigned;
    assigned.disp_SlotNO = "own slot";
    assigned = source;
    EXPECT_EQ(assigned.disp_SlotNO, "own slot");

    for (const T2DStock* made : {&copy, static_cast<const T2DStock*>(&assigned)}) {
        EXPECT_EQ(made->p_id, 4);
        EXPECT_EQ(made->p_cx, 700);
        EXPECT_EQ(made->p_cy, 400);
        EXPECT_EQ(made->p_offset, (TPoint{10, 20}));
        EXPECT_EQ(made->p_lab, "door");
        EXPECT_EQ(made->p_number, 3);
        EXPECT_FALSE(made->p_can_rotate);
        EXPECT_EQ(made->p_cost, 9);
        EXPECT_EQ(made->p_utli, 0.5);
        EXPECT_FALSE(made->p_single);
        EXPECT_EQ(made->p_shape, shCirc);
        EXPECT_EQ(made->p_profile_id, 2);
        EXPECT_EQ(made->p_profile_rm, 3);
        EXPECT_EQ(made->disp_XSize, "0.7");
        EXPECT_EQ(made->disp_YSize, "0.4");
        EXPECT_EQ(made->disp_Comment, "left");
        EXPECT_EQ(made->MatType, "float 4");
        EXPECT_EQ(made->Priority, 5);
        EXPECT_EQ(made->owner, owPart);
        EXPECT_EQ(made->pPartEdge, edge);
        EXPECT_TRUE(made->bReverse);
        EXPECT_EQ(made->count_available_offcut, 6);
    }

    // Moving (as a list does when it reorders) keeps the slot.
    T2DStock moved(std::move(source));
    EXPECT_EQ(moved.disp_SlotNO, "slot 12");
}

TEST_F(PanelTest, TurningTwiceRestoresThePanel) {
    T2DStock panel = Part("p", 700, 400);
    panel.disp_XSize = "700";
    panel.disp_YSize = "400";
    panel.p_offset = {5, 6};
    panel.p_profile_rm = 3;

    // One turn swaps the stored sizes and the display texts and sets bReverse. The offset stays,
    // and p_profile_rm goes from 3 to 0; the second turn takes it to 1.
    panel.reverse();
    EXPECT_EQ(panel.p_cx, 400);
    EXPECT_EQ(panel.p_cy, 700);
    EXPECT_EQ(panel.disp_XSize, "400");
    EXPECT_EQ(panel.p_profile_rm, 0);
    EXPECT_TRUE(panel.bReverse);
    EXPECT_EQ(panel.p_offset, (TPoint{5, 6}));

    panel.reverse();
    EXPECT_EQ(panel.p_cx, 700);
    EXPECT_EQ(panel.disp_YSize, "400");
    EXPECT_EQ(panel.p_profile_rm, 1);
    EXPECT_FALSE(panel.bReverse);
}

TEST_F(PanelTest, MirrorTurnsOnlyProfileOutlines) {
    T2DStock rect = Part("r", 10, 10);
    // For a rectangle mirror leaves p_profile_rm at 1. For shAnyShape it switches between 1 and 3.
    rect.mirror();
    EXPECT_EQ(rect.p_profile_rm, 1);
    T2DStock profile = Part("p", 10, 10);
    profile.p_shape = shAnyShape;
    profile.mirror();
    EXPECT_EQ(profile.p_profile_rm, 3);
    profile.mirror();
    EXPECT_EQ(profile.p_profile_rm, 1);
}

TEST_F(PanelTest, CutSizeIsStoredSizeLessOneBladeForEveryKind) {
    for (PANEL_OWNER owner : {owSheet, owOffcut, owPart, owNone}) {
        T2DStock panel = Part("x", 3214, 2254);
        panel.owner = owner;
        // The options are read on every call, so changing BLADE_WIDTH between calls changes the
        // result at once: 3214 - 4 = 3210, whatever the owner.
        options_.BLADE_WIDTH = 4;
        EXPECT_EQ(panel.real_cx(), 3210);
        EXPECT_EQ(panel.real_cy(), 2250);
        options_.BLADE_WIDTH = 0;
        EXPECT_EQ(panel.real_cx(), 3214);
    }
}

TEST_F(PanelTest, Areas) {
    options_.BLADE_WIDTH = 2;
    T2DStock disc = Part("d", 102, 52);
    EXPECT_DOUBLE_EQ(disc.area(), 102.0 * 52);
    // real_area uses the cut size, (102 - 2) x (52 - 2) = 5000. For a circle, ext_real_area is the
    // inscribed ellipse, 5000 x pi / 4.
    EXPECT_DOUBLE_EQ(disc.real_area(), 100.0 * 50);
    EXPECT_DOUBLE_EQ(disc.ext_real_area(), 5000.0); // a rectangle
    disc.p_shape = shCirc;
    EXPECT_DOUBLE_EQ(disc.ext_real_area(), 5000.0 * std::numbers::pi / 4.0);
    EXPECT_DOUBLE_EQ(disc.shape_area(), 102.0 * 52); // the full square, not the disc

    TTrapezium profile;
    profile.p_lab = "wedge";
    profile.p_TB = 300;
    profile.p_TR = 700;
    profile.p_BL = 0;
    profile.p_BB = 1000;
    profile.p_H = 500;
    // shape_area of an shAnyShape panel comes from the trapezium registered under the same label:
    // (300 + 1000) x 500 / 2 = 325000.
    ProfileRegister().AddTrapezium(profile);
    T2DStock wedge = Part("wedge", 1000, 500);
    wedge.p_shape = shAnyShape;
    EXPECT_DOUBLE_EQ(wedge.shape_area(), (300.0 + 1000.0) * 500 / 2);
}

TEST_F(PanelTest, MyRectReadsAndWritesThePlacement) {
    T2DStock panel;
    // The rectangle is left, top, right, bottom: the offset is the top-left corner, and the size
    // is 400 - 100 by 250 - 50.
    panel.set_myrect({100, 50, 400, 250});
    EXPECT_EQ(panel.p_offset, (TPoint{100, 50}));
    EXPECT_EQ(panel.p_cx, 300);
    EXPECT_EQ(panel.p_cy, 200);
    EXPECT_EQ(panel.myrect(), (TRect{100, 50, 400, 250}));
}

TEST_F(PanelTest, CopyExtInfoShowsTheCutSizeWhenEdgesOrKerfChangeIt) {
    T2DStock entry = Part("door", 0, 0);
    entry.disp_XSize = "700";
    entry.disp_YSize = "400";
    entry.disp_Comment = "note";
    entry.MatType = "oak";

    T2DStock turned = Part("door", 404, 704);
    turned.bReverse = true;
    // Without an edge record the typed texts are kept, swapped because bReverse is set, and the
    // stored size 404 x 704 is not used. Comment and material are copied as they are.
    turned.CopyExtInfo(entry);
    EXPECT_EQ(turned.disp_XSize, "400");
    EXPECT_EQ(turned.disp_YSize, "700");
    EXPECT_EQ(turned.disp_Comment, "note");
    EXPECT_EQ(turned.MatType, "oak");

    // With an edge record and a blade, both texts become the cut size.
    options_.BLADE_WIDTH = 4000;
    const auto plain = std::make_shared<TPartEdge>();
    // The blade is 4000 thousandths: 704000 - 4000 and 404000 - 4000 give 700 and 400.
    T2DStock kerfed = Part("door", 704000, 404000);
    kerfed.pPartEdge = plain;
    kerfed.CopyExtInfo(entry);
    EXPECT_EQ(kerfed.disp_XSize, "700");
    EXPECT_EQ(kerfed.disp_YSize, "400");

    // Without a blade only the ground or banded direction changes.
    options_.BLADE_WIDTH = 0;
    const auto left_band = std::make_shared<TPartEdge>();
    left_band->nBL = 1000;
    T2DStock banded = Part("door", 699000, 400000);
    banded.pPartEdge = left_band;
    banded.CopyExtInfo(entry);
    EXPECT_EQ(banded.disp_XSize, "699");
    EXPECT_EQ(banded.disp_YSize, "400");
    const auto top_grind = std::make_shared<TPartEdge>();
    top_grind->nGT = 2000;
    T2DStock ground = Part("door", 700000, 402000);
    ground.pPartEdge = top_grind;
    ground.CopyExtInfo(entry);
    EXPECT_EQ(ground.disp_XSize, "700");
    EXPECT_EQ(ground.disp_YSize, "402");
}

TEST_F(PanelTest, HitTestsUseTheScaledCutRectangle) {
    options_.BLADE_WIDTH = 10;
    T2DStock panel = Part("p", 110, 60); // cut size 100 x 50
    panel.p_offset = {100, 200};
    // At scale 0.5: left 50, top 100, right 100, bottom 125.
    EXPECT_TRUE(panel.BeInShow(50, 100, 0.5));
    EXPECT_TRUE(panel.BeInShow(99, 124, 0.5));
    EXPECT_FALSE(panel.BeInShow(100, 110, 0.5));
    EXPECT_FALSE(panel.BeInShow(60, 125, 0.5));
    EXPECT_FALSE(panel.BeInShow(49, 110, 0.5));
    EXPECT_TRUE(panel.BeInMove(60, 110, 0.5));

    panel.p_shape = shAnyShape;
    EXPECT_TRUE(panel.BeInMove(60, 110, 0.5));
    panel.p_single = false; // part of a profile block: shown, not movable
    // A profile piece with p_single false is still found by BeInShow but is refused by BeInMove.
    EXPECT_FALSE(panel.BeInMove(60, 110, 0.5));
    EXPECT_TRUE(panel.BeInShow(60, 110, 0.5));

    // Edges land on x.5 at scale 0.25 (offset 2 -> 0.5, ties to even -> 0).
    T2DStock small = Part("s", 16, 16);
    options_.BLADE_WIDTH = 0;
    small.p_offset = {2, 2};
    // The offset of 2 scales to 0.5, which rounds to the even 0, so the point (0, 0) lies inside.
    EXPECT_TRUE(small.BeInShow(0, 0, 0.25));
}

TEST_F(PanelTest, HintStringNamesOffcutsAndUsesTypedSizes) {
    options_.BLADE_WIDTH = 0;
    T2DStock part = Part("door", 700000, 400000);
    part.disp_Comment = "oak";
    // Without typed sizes the stored sizes are shown as measures. The slot text and comment follow
    // the width, each after a blank.
    EXPECT_EQ(part.HintString(), "name: door , length: 700 , width: 400  oak");
    part.disp_XSize = "27 1/2";
    part.disp_SlotNO = "S3";
    EXPECT_EQ(part.HintString(), "name: door , length: 27 1/2 , width: 400 S3 oak");

    T2DStock offcut = Part("Scrap_2", 100000, 50000);
    // A rectangle labelled with the offcut prefix is named as scraps; the same panel as a circle
    // is named like a part.
    EXPECT_EQ(offcut.HintString(), "scraps: Scrap_2 , length: 100 , width: 50  ");
    offcut.p_shape = shCirc;
    EXPECT_EQ(offcut.HintString(), "name: Scrap_2 , length: 100 , width: 50  ");

    T2DStock profile = Part("arch", 100000, 50000);
    profile.p_shape = shAnyShape;
    profile.disp_Comment = "c";
    // A profile piece shows only its name and comment, without sizes.
    EXPECT_EQ(profile.HintString(), "name: arch  c");

    Captions().Set("Part Label Caption", "Name");
    EXPECT_EQ(profile.HintString(), "Name: arch  c");
    // Captions are shared by the whole process, so the override is cleared before later tests read
    // the default caption.
    Captions().Clear();
}

} // namespace
} // namespace kerfline
