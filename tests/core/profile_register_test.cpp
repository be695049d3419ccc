#include "core/profile_register.h"

#include <gtest/gtest.h>

namespace kerfline {
namespace {

TTrapezium Profile(const char* label, int32_t top) {
    TTrapezium profile;
    profile.p_lab = label;
    profile.p_TB = top;
    return profile;
}

TEST(ProfileRegister, KeepsOneProfilePerLabelInOrderOfRegistration) {
    TTrapeziumList profiles;
    profiles.AddTrapezium(Profile("arch", 1));
    profiles.AddTrapezium(Profile("wedge", 2));
    const TTrapezium* arch = profiles.GetTrapezium("arch");
    ASSERT_NE(arch, nullptr);

    profiles.AddTrapezium(Profile("arch", 5)); // replaces in place
    EXPECT_EQ(profiles.Count(), 2);
    // The pointer taken before the replacement still points at the entry and now reads the new top
    // value, 5.
    EXPECT_EQ(profiles.GetTrapezium("arch"), arch);
    EXPECT_EQ(arch->TB(), 5);
    EXPECT_EQ(profiles[0].lab(), "arch");

    EXPECT_EQ(profiles.GetTrapezium("Arch"), nullptr); // labels are case-sensitive
    profiles.DeleteTrapezium("nothing");
    profiles.DeleteTrapezium("arch");
    EXPECT_EQ(profiles.Count(), 1);
    EXPECT_EQ(profiles[0].lab(), "wedge");
    profiles.RemoveAll();
    EXPECT_EQ(profiles.Count(), 0);
}

TEST(ProfileRegister, CallerKeepsItsOwnObject) {
    TTrapeziumList profiles;
    TTrapezium work = Profile("arch", 1);
    profiles.AddTrapezium(work);
    // The register keeps its own copy, so later changes to the caller's object do not reach it.
    work.p_TB = 99;
    EXPECT_EQ(profiles.GetTrapezium("arch")->TB(), 1);
}

TEST(ProfileRegister, SetTrapeziumBuildsTheFourOrientations) {
    TExtPolyline outline;
    outline.AddLine({0, 0}, {60, 0});
    outline.AddLine({60, 0}, {10, 30});
    outline.AddArc({30, 0}, 20, 0.5, 2.5, true);
    TTrapezium profile;
    profile.set_CL(5);
    profile.set_CR(5);
    profile.SetTrapezium(false, "cut", 3, outline, outline, 70, 0, 10, 40, 20, 30);
    EXPECT_EQ(profile.lab(), "cut");
    EXPECT_EQ(profile.p_id, 3);
    EXPECT_EQ(profile.BR(), 20);

    // Every variant is the outline in a box of (TB + TR - CL - CR) x H, turned as the piece is.
    TExtPolyline expected = outline;
    // With CL and CR of 5, the box is 70 + 0 - 5 - 5 = 60 wide and 30 high.
    expected.set_cx(60);
    expected.set_cy(30);
    EXPECT_EQ(profile.GetProfile(0), expected);
    TExtPolyline turned = expected;
    turned.Rotate90();
    EXPECT_EQ(profile.GetProfile(1), turned);
    TExtPolyline half = expected;
    half.Mirror();
    EXPECT_EQ(profile.GetProfile(2), half);
    turned.Mirror();
    EXPECT_EQ(profile.GetCutProfile(3), turned);
    EXPECT_EQ(profile.GetProfile(7), profile.GetProfile(3)); // a variant wraps at 4
    // Negative indices wrap as well: -1 selects variant 3.
    EXPECT_EQ(profile.GetProfile(-1), profile.GetProfile(3));

    // The envelope quadrilateral, in the same box.
    const TExtPolyline& envelope = profile.GetClickProfile(0);
    ASSERT_EQ(envelope.Count(), 4);
    EXPECT_EQ(envelope[0].LineOffset2, (TPoint{70, 0}));
    EXPECT_EQ(envelope[1].LineOffset2, (TPoint{50, 30}));
    EXPECT_EQ(envelope[2].LineOffset2, (TPoint{10, 30}));
    EXPECT_EQ(envelope[3].LineOffset2, (TPoint{0, 0}));
    EXPECT_EQ(envelope.cx(), 60);
    // The turned envelope swaps the box sides, so its width is the height, 30.
    EXPECT_EQ(profile.GetClickProfile(1).cx(), 30);

    TTrapezium copy;
    copy.Copy(profile);
    // Copy carries the built variants and the clearance values.
    EXPECT_EQ(copy.GetCutProfile(2), half);
    EXPECT_EQ(copy.CL(), 5);
}

} // namespace
} // namespace kerfline
