/*
 * Tests that AddStandardProfilePart and AddDXFProfilePart add one entry to both ProfileParts and
 * ProfilePartsRequired and register a profile under the part's label in the shared
 * ProfileRegister. They also test that a refused part changes neither list nor the register. Each
 * add call returns an empty string on success and an error text otherwise. The fixture empties the
 * register around every test, because the register outlives a test and a profile's id follows its
 * count.
 */
#include "core/profile_register.h"
#include "geometry/profile_parts.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

class ProfilePartsTest : public ::testing::Test {
protected:
    // Starting from an empty register fixes the ids: the first part gets id 0 and the second gets
    // 1, as the first test expects.
    void SetUp() override { ProfileRegister().RemoveAll(); }
    void TearDown() override { ProfileRegister().RemoveAll(); }

    // The expectations show each entered unit becoming 1000: sides 3, 4, 5 give a 4000 by 3000
    // part. max_qty is stored in ProfileParts and qty in ProfilePartsRequired.
    std::string AddTriangle(const char* label, int32_t max_qty = 5, int32_t qty = 3) {
        return AddStandardProfilePart(lists, label, "note", "Triangle1", {"3", "4", "5"}, max_qty,
                                      qty, "glass", false);
    }

    ProfilePartLists lists;
};

TEST_F(ProfilePartsTest, StandardPartGoesIntoBothListsWithItsQuantities) {
    ASSERT_EQ(AddTriangle("first"), "");
    ASSERT_EQ(AddTriangle("second", 7, 2), "");
    ASSERT_EQ(lists.Count(), 2);
    ASSERT_EQ(lists.ProfilePartsRequired.Count(), 2);

    // The second part has distinct numbers, max 7 and qty 2, so the test can tell which list keeps
    // which number.
    const T2DStock& part = lists.ProfileParts[1];
    EXPECT_EQ(part.p_lab, "second");
    EXPECT_EQ(part.p_number, 7);
    EXPECT_EQ(lists.ProfilePartsRequired[1].p_number, 2);
    EXPECT_EQ(part.p_profile_id, 1);
    EXPECT_EQ(part.p_profile_rm, 0);
    EXPECT_EQ(part.p_shape, shAnyShape);
    EXPECT_EQ(part.owner, owPart);
    EXPECT_EQ(part.MatType, "glass");
    EXPECT_EQ(part.disp_Comment, "note");
    EXPECT_FALSE(part.p_can_rotate);
    EXPECT_EQ(part.p_cx, 4000);
    EXPECT_EQ(part.p_cy, 3000);
    // Right triangle, so its area is half its box: 4000 * 3000 / 2 = 6,000,000.
    EXPECT_DOUBLE_EQ(part.shape_area(), 4000.0 * 3000 / 2);
    EXPECT_EQ(ProfileRegister().Count(), 2);
}

TEST_F(ProfilePartsTest, RefusedPartsChangeNothing) {
    ASSERT_EQ(AddTriangle("first"), "");
    // The label check runs against labels already added and returns this text.
    EXPECT_EQ(AddTriangle("first"), "name is not unique");
    // Sides 1, 1, 2 make a flat triangle (1 + 1 = 2), and the call returns this exact text.
    EXPECT_EQ(
        AddStandardProfilePart(lists, "flat", "", "Triangle1", {"1", "1", "2"}, 1, 1, "", true),
        "[]variant value is invalid");
    // An unknown shape name returns the same text as invalid values.
    EXPECT_EQ(AddStandardProfilePart(lists, "odd", "", "Star", {"1", "1"}, 1, 1, "", true),
              "[]variant value is invalid");
    // Only "first" remains, in both lists and in the register.
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.ProfilePartsRequired.Count(), 1);
    EXPECT_EQ(ProfileRegister().Count(), 1);
}

// A drawn part keeps the given outline, and its register entry describes a plain rectangle as its
// envelope.
TEST_F(ProfilePartsTest, DrawnPartTakesTheOutlineAsItsEnvelope) {
    TExtPolyline outline;
    outline.AddLine({0, 0}, {5000, 0});
    outline.AddLine({5000, 0}, {0, 2000});
    outline.AddLine({0, 2000}, {0, 0});
    outline.set_cx(5000);
    outline.set_cy(2000);
    // cx and cy are set on the outline by hand, and the part takes its size from them.
    ASSERT_EQ(AddDXFProfilePart(lists, "drawn", "c", "/shop/wedge.dxf", outline, 4, 1, "oak", true),
              "");
    const T2DStock& part = lists.ProfileParts[0];
    EXPECT_EQ(part.p_cx, 5000);
    EXPECT_EQ(part.p_cy, 2000);
    EXPECT_EQ(part.p_shape, shAnyShape);
    EXPECT_EQ(lists.ProfilePartsRequired[0].p_number, 1);

    const TTrapezium* profile = ProfileRegister().GetTrapezium("drawn");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsDXFFile);
    EXPECT_EQ(profile->profile_name, "/shop/wedge.dxf");
    EXPECT_EQ(profile->TB(), 5000);
    EXPECT_EQ(profile->BB(), 5000);
    // With no offsets and top and bottom both 5000, the envelope is the 5000 by 2000 rectangle.
    EXPECT_EQ(profile->TR() + profile->BL() + profile->BR(), 0);
    EXPECT_EQ(profile->H(), 2000);
    EXPECT_EQ(profile->para1, "");
    EXPECT_EQ(profile->GetProfile(0), outline);
    EXPECT_EQ(profile->GetCutProfile(2).cx(), 5000);

    // A second part of the label, and a drawing without area, are refused.
    EXPECT_EQ(AddDXFProfilePart(lists, "drawn", "", "x.dxf", outline, 1, 1, "", true),
              "name is not unique");
    // A single segment encloses no area, so it is refused even though cx is set.
    TExtPolyline line;
    line.AddLine({0, 0}, {5000, 0});
    line.set_cx(5000);
    EXPECT_EQ(AddDXFProfilePart(lists, "line", "", "line.dxf", line, 1, 1, "", true),
              "[]variant value is invalid");
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_EQ(ProfileRegister().Count(), 1);
}

TEST_F(ProfilePartsTest, DeleteTakesThePartAndItsProfile) {
    ASSERT_EQ(AddTriangle("a"), "");
    ASSERT_EQ(AddTriangle("b"), "");
    ASSERT_EQ(AddTriangle("c"), "");
    // Deleting index 1 removes "b" from both lists and from the register. Index 7 is past the end
    // and changes nothing.
    lists.Delete(1);
    lists.Delete(7); // no such entry
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.ProfileParts[1].p_lab, "c");
    EXPECT_EQ(lists.ProfilePartsRequired[1].p_lab, "c");
    EXPECT_EQ(ProfileRegister().GetTrapezium("b"), nullptr);
    EXPECT_EQ(lists.IndexOf("c"), 1);
    // Label lookup is case-sensitive.
    EXPECT_EQ(lists.IndexOf("C"), -1);
    // RemoveAll also drops every registered profile.
    lists.RemoveAll();
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(ProfileRegister().Count(), 0);
}

} // namespace
} // namespace kerfline
