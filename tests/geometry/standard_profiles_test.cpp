#include "core/measure.h"
#include "core/profile_register.h"
#include "geometry/standard_profiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kerfline {
namespace {

constexpr double kPi = std::numbers::pi;

ProfileParameters Para(std::vector<std::string> texts) {
    ProfileParameters para;
    for (size_t i = 0; i < texts.size(); ++i) {
        para[i] = texts[i];
    }
    return para;
}

struct Envelope {
    int32_t cx, cy, TB, TR, BL, BB, BR, CL;
};

void ExpectEnvelope(const ProfileShape& shape, const Envelope& e) {
    EXPECT_EQ(shape.cx, e.cx);
    EXPECT_EQ(shape.cy, e.cy);
    EXPECT_EQ(shape.TB, e.TB);
    EXPECT_EQ(shape.TR, e.TR);
    EXPECT_EQ(shape.BL, e.BL);
    EXPECT_EQ(shape.BB, e.BB);
    EXPECT_EQ(shape.BR, e.BR);
    EXPECT_EQ(shape.CL, e.CL);
    EXPECT_EQ(shape.CR, e.CL);
}

TEST(StandardProfiles, ExamplesOfTheShapes) {
    const struct {
        const char* shape;
        std::vector<std::string> para;
        Envelope envelope;
    } cases[] = {
        // Right angle at the base's left end: apex at the top-left.
        {"Triangle1", {"3", "4", "5"}, {4000, 3000, 0, 4000, 0, 4000, 0, 0}},
        // Obtuse at the base's left end: s = 7/6, h = 2.76.
        {"Triangle1", {"3", "3", "5"}, {4167, 2764, 0, 4167, 1167, 3000, 0, 0}},
        // Apex beyond the base's right end: base on top, the envelope reaches the apex.
        {"Triangle1", {"10", "3", "8"}, {7500, 6614, 3000, 4500, 7500, 0, 0, 0}},
        {"Triangle2", {"4", "3"}, {4000, 3000, 4000, 0, 0, 0, 4000, 0}},
        // g = 2 >= 1 and G2 = g: the mirrored case.
        {"Trapezium1", {"10", "6", "2", "3"}, {10000, 3000, 10000, 0, 2000, 6000, 2000, 0}},
        {"Trapezium1", {"10", "4", "2", "3"}, {10000, 3000, 10000, 0, 2000, 4000, 4000, 0}},
        {"Trapezium1", {"4", "6", "1", "2"}, {7000, 2000, 4000, 3000, 1000, 6000, 0, 0}},
        // g = -1 and G2 >= |g|: turned by half a turn.
        {"Trapezium1", {"6", "2", "5", "2"}, {7000, 2000, 2000, 5000, 1000, 6000, 0, 0}},
        {"Trapezium2", {"5", "3", "2"}, {5000, 2000, 3000, 2000, 0, 5000, 0, 0}},
        // Slant side 5 is longer than G = 3: laid on it, H 1.8 and shift 2.4.
        {"Trapezium3", {"3", "4", "3"}, {7400, 1800, 5000, 2400, 2400, 5000, 0, 0}},
        {"Trapezium3", {"5", "1 1/2", "2"}, {6500, 2000, 5000, 1500, 1500, 5000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.para[0] + " " + c.para[1]);
        const auto shape = BuildStandardShape(c.shape, Para(c.para));
        ASSERT_TRUE(shape.has_value());
        ExpectEnvelope(*shape, c.envelope);
    }
}

TEST(StandardProfiles, TriangleOutlineRunsFromTheApex) {
    const auto shape = BuildStandardShape("Triangle1", Para({"3", "4", "5"}));
    ASSERT_TRUE(shape.has_value());
    const TExtPolyline& outline = shape->outline;
    ASSERT_EQ(outline.Count(), 3);
    EXPECT_EQ(outline[0].LineOffset1, (TPoint{0, 0}));
    EXPECT_EQ(outline[0].LineOffset2, (TPoint{4000, 3000}));
    EXPECT_EQ(outline[1].LineOffset2, (TPoint{0, 3000}));
    EXPECT_EQ(outline[2].LineOffset2, (TPoint{0, 0}));
    for (const TExtPoint& segment : outline) {
        EXPECT_EQ(segment.linetype, ltLine);
        EXPECT_EQ(segment.DXF_layer, "0");
    }
}

TEST(StandardProfiles, HalfDiscHasItsCentreOnTheChord) {
    const auto shape = BuildStandardShape("Disc1", Para({"4", "2"}));
    ASSERT_TRUE(shape.has_value());
    ASSERT_EQ(shape->outline.Count(), 2);
    EXPECT_EQ(shape->outline[0].LineOffset1, (TPoint{0, 0}));
    EXPECT_EQ(shape->outline[0].LineOffset2, (TPoint{4000, 0}));
    const TExtPoint& arc = shape->outline[1];
    EXPECT_EQ(arc.linetype, ltArc);
    EXPECT_EQ(arc.CirPoint, (TPoint{2000, 0}));
    EXPECT_EQ(arc.Radius, 2000);
    EXPECT_NEAR(arc.Angle1, 0.0, 1e-12);
    EXPECT_NEAR(arc.Angle2, kPi, 1e-12);
    EXPECT_TRUE(arc.conterclockwise);
    EXPECT_EQ(shape->cy, 2000);
    // The outline's own box is the half disc: the envelope is wider by the two cut-offs.
    // (2r and r - G/2 are rounded on their own.)
    EXPECT_NEAR(shape->TB + shape->TR - 2 * shape->CL, 4000, 1);
}

TEST(StandardProfiles, RejectedParameters) {
    const struct {
        const char* shape;
        std::vector<std::string> para;
    } cases[] = {
        {"Triangle1", {"1", "1", "2"}}, // 2 is not less than half of 4
        {"Triangle1", {"0", "0", "0"}},
        {"Triangle1", {"-3", "4", "5"}},
        {"Triangle2", {"0", "3"}},
        {"Trapezium1", {"0", "1", "1", "1"}},
        {"Trapezium1", {"4", "-1", "1", "1"}},
        {"Trapezium1", {"4", "1", "1", "0"}},
        {"Trapezium2", {"5", "3", "0"}},
        {"Trapezium3", {"0", "3", "2"}},
        {"Disc1", {"3", "2"}}, // G < 2H: more than half a disc
        {"Disc2", {"4", "2"}}, // G >= 2H: at most half a disc
        {"Disc2", {"0", "2"}},
        {"Disc3", {"10", "360"}},
        {"Disc3", {"10", "0"}},
        {"Disc3", {"0", "90"}},
        {"Disc4", {"10", "181", "2"}},
        {"Disc4", {"10", "0.9", "2"}}, // below one whole degree
        {"Disc4", {"10", "90", "0"}},
        {"Disc4", {"0", "90", "2"}},
        // A thin half ring: the envelope the shape would get crosses itself (BB < 0).
        {"Disc4", {"100", "180", "1"}},
        // A sector so narrow that it rounds to no width.
        {"Disc3", {"0.001", "0.01"}},
        {"Triangle2", {"x", "3"}},       // not a measure
        {"Triangle2", {"1/0", "3"}},     // a fraction that fails
        {"Triangle2", {"2000000", "3"}}, // beyond the measure range
        {"Hexagon", {"1", "1"}},         // no such shape
        {"triangle1", {"3", "4", "5"}},  // names are compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.para[0] + " " + c.para[1]);
        EXPECT_FALSE(BuildStandardShape(c.shape, Para(c.para)).has_value());
    }
}

TEST(StandardProfiles, Disc4UsesWholeDegrees) {
    const auto truncated = BuildStandardShape("Disc4", Para({"10", "45.9", "2"}));
    const auto whole = BuildStandardShape("Disc4", Para({"10", "45", "2"}));
    ASSERT_TRUE(truncated.has_value());
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(truncated->outline, whole->outline);
    EXPECT_EQ(truncated->cx, whole->cx);
    EXPECT_EQ(truncated->BB, whole->BB);
}

// A point of an arc, in the outline frame (Y down, angles clockwise on screen).
double ArcX(const TExtPoint& arc, double angle) {
    return arc.CirPoint.x + arc.Radius * std::cos(angle);
}
double ArcY(const TExtPoint& arc, double angle) {
    return arc.CirPoint.y + arc.Radius * std::sin(angle);
}

// Every generated profile: a non-negative envelope with W = TB + TR = BL + BB + BR (each term is
// rounded on its own, so they may differ by one unit), and an outline inside its own box, which
// is the envelope less the cut-offs.
TEST(StandardProfiles, EnvelopeHoldsAndOutlineStaysInItsBox) {
    const struct {
        const char* shape;
        std::vector<std::string> para;
    } cases[] = {
        {"Triangle1", {"3", "4", "5"}},
        {"Triangle1", {"7", "5", "3.5"}},
        {"Triangle1", {"10", "3", "8"}},
        {"Triangle2", {"12.5", "3"}},
        {"Trapezium1", {"10", "6", "2", "3"}},
        {"Trapezium1", {"6", "2", "5", "2"}},
        {"Trapezium1", {"4", "6", "1", "2"}},
        {"Trapezium1", {"10", "4", "2", "3"}},
        {"Trapezium2", {"3", "5", "2"}},
        {"Trapezium3", {"3", "4", "3"}},
        {"Trapezium3", {"8", "2", "3"}},
        {"Disc1", {"4", "2"}},
        {"Disc1", {"100", "7"}},
        {"Disc2", {"2", "1.5"}},
        {"Disc2", {"30", "29"}},
        {"Disc3", {"10", "30"}},
        {"Disc3", {"10", "90"}},
        {"Disc3", {"10", "135"}},
        {"Disc3", {"10", "180"}},
        {"Disc3", {"10", "300"}},
        {"Disc4", {"10", "45", "2"}},
        {"Disc4", {"50", "120", "20"}},
        {"Disc4", {"5", "180", "30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.para[0] + " " + c.para[1]);
        const auto shape = BuildStandardShape(c.shape, Para(c.para));
        ASSERT_TRUE(shape.has_value());
        for (int32_t value : {shape->TB, shape->TR, shape->BL, shape->BB, shape->BR, shape->CL}) {
            EXPECT_GE(value, 0);
        }
        EXPECT_EQ(shape->cx, shape->TB + shape->TR);
        EXPECT_NEAR(shape->TB + shape->TR, shape->BL + shape->BB + shape->BR, 1);
        const double width = shape->TB + shape->TR - shape->CL - shape->CR;
        const double height = shape->cy;
        constexpr double kSlack = 2.0; // rounding of the ends and centres
        auto inside = [&](double x, double y) {
            EXPECT_GE(x, -kSlack);
            EXPECT_LE(x, width + kSlack);
            EXPECT_GE(y, -kSlack);
            EXPECT_LE(y, height + kSlack);
        };
        for (const TExtPoint& segment : shape->outline) {
            if (segment.linetype == ltLine) {
                inside(segment.LineOffset1.x, segment.LineOffset1.y);
                inside(segment.LineOffset2.x, segment.LineOffset2.y);
                continue;
            }
            ASSERT_TRUE(segment.conterclockwise);
            double sweep = std::fmod(segment.Angle2 - segment.Angle1 + 4 * kPi, 2 * kPi);
            for (int step = 0; step <= 64; ++step) {
                const double angle = segment.Angle1 + sweep * step / 64;
                inside(ArcX(segment, angle), ArcY(segment, angle));
            }
        }
    }
}

class ProfileRegistration : public ::testing::Test {
protected:
    void SetUp() override { ProfileRegister().RemoveAll(); }
    void TearDown() override { ProfileRegister().RemoveAll(); }
};

TEST_F(ProfileRegistration, GeneratorRegistersUnderThePartsLabel) {
    T2DStock first;
    first.p_lab = "wedge";
    ASSERT_TRUE(GenTriangle2(first, Para({"4", "3", "ignored"})));
    T2DStock part;
    part.p_lab = "door";
    ASSERT_TRUE(GenTrapezium3(part, Para({"3", "4", "3", "9", "9", "9"})));
    EXPECT_EQ(part.p_shape, shAnyShape);
    EXPECT_EQ(part.p_cx, 7400);
    EXPECT_EQ(part.p_cy, 1800);

    const TTrapezium* profile = ProfileRegister().GetTrapezium("door");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->p_id, 1); // the register's count when it was made
    EXPECT_EQ(profile->profile_name, "Trapezium3");
    EXPECT_FALSE(profile->IsDXFFile);
    // The texts as entered, not the values the shape was laid out with.
    EXPECT_EQ(profile->para1, "3");
    EXPECT_EQ(profile->para2, "4");
    EXPECT_EQ(profile->para3, "3");
    EXPECT_EQ(profile->para4, "");
    EXPECT_EQ(profile->para6, "");
    EXPECT_EQ(profile->H(), 1800);
    EXPECT_EQ(profile->GetProfile(0).cx(), 7400);
    EXPECT_EQ(profile->GetProfile(1).cx(), 1800); // turned
    EXPECT_EQ(profile->GetClickProfile(0).Count(), 4);
    // The panel's shape area is the envelope trapezium's.
    EXPECT_DOUBLE_EQ(part.shape_area(), (5000.0 + 5000.0) * 1800 / 2);
}

TEST_F(ProfileRegistration, FailedGeneratorLeavesTheRegisterAlone) {
    T2DStock part;
    part.p_lab = "bad";
    EXPECT_FALSE(GenDisc1(part, Para({"3", "2"})));
    EXPECT_FALSE(GenerateStandardProfile("Nothing", part, Para({"3", "2"})));
    EXPECT_EQ(ProfileRegister().Count(), 0);
}

TEST(StandardProfileNames, PickerOffersAllButDisc4) {
    ASSERT_EQ(StandardShapeNames().size(), 9u);
    ASSERT_EQ(PickerShapeNames().size(), 8u);
    EXPECT_EQ(PickerShapeNames().front(), "Triangle1");
    EXPECT_EQ(PickerShapeNames().back(), "Disc3");
    const auto names = ShapeParameterNames("Trapezium1");
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1], "G1");
    EXPECT_EQ(names[2], "G2");
    EXPECT_TRUE(ShapeParameterNames("Disc5").empty());
}

} // namespace
} // namespace kerfline
