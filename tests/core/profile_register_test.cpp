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
    work.p_TB = 99;
    EXPECT_EQ(profiles.GetTrapezium("arch")->TB(), 1);
}

} // namespace
} // namespace kerfline
