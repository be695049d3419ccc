#include "core/outline.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace kerfline {
namespace {

constexpr double kPi = std::numbers::pi;

double Degrees(double degrees) {
    return degrees * kPi / 180.0;
}

// Angles equal up to whole turns (0 and 2pi are one angle).
::testing::AssertionResult SameAngle(double a, double b) {
    double difference = std::fmod(std::fabs(a - b), 2 * kPi);
    difference = std::min(difference, 2 * kPi - difference);
    if (difference < 1e-9) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " and " << b << " are different angles";
}

void ExpectSameOutline(const TExtPolyline& actual, const TExtPolyline& expected) {
    ASSERT_EQ(actual.Count(), expected.Count());
    EXPECT_EQ(actual.cx(), expected.cx());
    EXPECT_EQ(actual.cy(), expected.cy());
    for (int i = 0; i < actual.Count(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const TExtPoint& a = actual[i];
        const TExtPoint& e = expected[i];
        EXPECT_EQ(a.linetype, e.linetype);
        EXPECT_EQ(a.LineOffset1, e.LineOffset1);
        EXPECT_EQ(a.LineOffset2, e.LineOffset2);
        EXPECT_EQ(a.CirPoint, e.CirPoint);
        EXPECT_EQ(a.Radius, e.Radius);
        EXPECT_TRUE(SameAngle(a.Angle1, e.Angle1));
        EXPECT_TRUE(SameAngle(a.Angle2, e.Angle2));
        EXPECT_EQ(a.conterclockwise, e.conterclockwise);
        EXPECT_EQ(a.DXF_layer, e.DXF_layer);
    }
}

struct Point {
    double x;
    double y;
};

Point ArcPoint(const TExtPoint& arc, double angle) {
    return {arc.CirPoint.x + arc.Radius * std::cos(angle),
            arc.CirPoint.y + arc.Radius * std::sin(angle)};
}

// A 40 x 30 outline: a slanted line, an arc each way round and a line along the bottom.
TExtPolyline Sample() {
    TExtPolyline outline;
    outline.set_cx(40);
    outline.set_cy(30);
    outline.AddLine({0, 0}, {25, 5}, "CUT");
    outline.AddArc({25, 15}, 10, Degrees(270), Degrees(30), true, "CUT");
    outline.AddArc({12, 18}, 6, Degrees(200), Degrees(100), false);
    outline.AddLine({40, 30}, {3, 30});
    return outline;
}

TEST(OutlineAngles, ReduceIntoOneTurn) {
    const struct {
        double angle;
        double reduced;
    } cases[] = {
        {0.0, 2 * kPi},
        {2 * kPi, 0.0},
        {-kPi / 2, 3 * kPi / 2},
        {5 * kPi / 2, kPi / 2},
        {-2 * kPi, 2 * kPi},
        {7 * kPi, kPi},
        {kPi, kPi},
        {-7 * kPi / 2, kPi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(TExtPolyline::Angle0to2Pi(c.angle), c.reduced, 1e-12);
    }
}

TEST(OutlineAngles, QuadrantsGiveTheLowerOneOnABoundary) {
    const struct {
        double angle;
        int quadrant;
    } cases[] = {
        {kPi / 2, 0}, {kPi, 1},     {3 * kPi / 2, 2}, {0.0, 3}, // 0 reduces to 2pi
        {0.1, 0},     {2 * kPi, 0}, {5.0, 3},         {-0.1, 3}, {-kPi / 2, 2}, {kPi + 0.1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(TExtPolyline::InArc0123(c.angle), c.quadrant);
    }
}

TEST(OutlineTransform, RepeatedTurnsAndMirrorsGiveTheOutlineBack) {
    const struct {
        const char* name;
        std::function<void(TExtPolyline&)> apply;
        int times;
    } cases[] = {
        {"Rotate90", [](TExtPolyline& o) { o.Rotate90(); }, 4},
        {"Mirror", [](TExtPolyline& o) { o.Mirror(); }, 2},
        {"MirrorX", [](TExtPolyline& o) { o.MirrorX(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TExtPolyline outline = Sample();
        for (int i = 0; i < c.times; ++i) {
            c.apply(outline);
            if (i + 1 < c.times) {
                EXPECT_NE(outline, Sample());
            }
        }
        ExpectSameOutline(outline, Sample());
    }
}

// Each transformation moves every point of the outline, arc ends included, as the frame says:
// the arc keeps drawing the same points, only moved.
TEST(OutlineTransform, ArcEndsMoveLikePoints) {
    const struct {
        const char* name;
        std::function<void(TExtPolyline&)> apply;
        std::function<Point(Point)> move; // in the 40 x 30 box
        bool sense_flips;
    } cases[] = {
        {"MirrorX", [](TExtPolyline& o) { o.MirrorX(); },
         [](Point p) {
             return Point{40 - p.x, p.y};
         },
         true},
        {"Mirror", [](TExtPolyline& o) { o.Mirror(); },
         [](Point p) {
             return Point{40 - p.x, 30 - p.y};
         },
         false},
        {"Rotate90", [](TExtPolyline& o) { o.Rotate90(); },
         [](Point p) {
             return Point{30 - p.y, p.x};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TExtPolyline before = Sample();
        TExtPolyline after = Sample();
        c.apply(after);
        for (int i = 0; i < before.Count(); ++i) {
            const TExtPoint& b = before[i];
            const TExtPoint& a = after[i];
            if (b.linetype == ltLine) {
                const Point from = c.move({double(b.LineOffset1.x), double(b.LineOffset1.y)});
                EXPECT_EQ(a.LineOffset1, (TPoint{int32_t(from.x), int32_t(from.y)}));
                continue;
            }
            for (const auto& [angle_before, angle_after] :
                 {std::pair{b.Angle1, a.Angle1}, std::pair{b.Angle2, a.Angle2}}) {
                const Point expected = c.move(ArcPoint(b, angle_before));
                const Point moved = ArcPoint(a, angle_after);
                EXPECT_NEAR(moved.x, expected.x, 1e-9);
                EXPECT_NEAR(moved.y, expected.y, 1e-9);
            }
            EXPECT_EQ(a.conterclockwise, c.sense_flips ? !b.conterclockwise : b.conterclockwise);
        }
    }
    TExtPolyline turned = Sample();
    turned.Rotate90();
    EXPECT_EQ(turned.cx(), 30);
    EXPECT_EQ(turned.cy(), 40);
}

TEST(OutlineCenter, MeanOfTheSegmentEndsTruncatedTowardZero) {
    TExtPolyline triangle;
    triangle.AddLine({0, 0}, {30, 0});
    triangle.AddLine({30, 0}, {0, 40});
    triangle.AddLine({0, 40}, {0, 0});
    EXPECT_EQ(triangle.GetCenter(), (TPoint{10, 13})); // 60 / 6, 80 / 6

    TExtPolyline negative;
    negative.AddLine({-5, 0}, {0, 0});
    negative.AddLine({0, 0}, {0, -1});
    negative.AddLine({0, -1}, {-5, 0});
    EXPECT_EQ(negative.GetCenter(), (TPoint{-1, 0})); // -10 / 6, -2 / 6

    // Arc ends come from the angles, each rounded: (10 + 10, 0), (10, 0 + 10).
    TExtPolyline with_arc = triangle;
    with_arc.AddArc({10, 0}, 10, 0.0, kPi / 2, true);
    EXPECT_EQ(with_arc.GetCenter(), (TPoint{(60 + 20 + 10) / 8, (80 + 0 + 10) / 8}));
}

TEST(OutlineCenter, TwoSegmentsOrFewerGiveTheBoxCentre) {
    TExtPolyline outline;
    outline.set_cx(41);
    outline.set_cy(-7);
    outline.AddLine({100, 100}, {200, 200});
    outline.AddArc({500, 500}, 10, 0.0, 1.0, true);
    EXPECT_EQ(outline.GetCenter(), (TPoint{20, -3}));
}

// A drawing's arc, Y upwards, centre (0, 0), radius 10 drawing units.
TExtPolyline DrawnArc(double from_degrees, double to_degrees, bool counterclockwise) {
    TExtPolyline outline;
    outline.AddArc({0, 0}, 10000, Degrees(from_degrees), Degrees(to_degrees), counterclockwise);
    return outline;
}

TEST(OutlineFixIt, ArcCrossingAngleZeroReachesThePointAtZero) {
    // cos 10 deg = 0.98481, sin 10 deg = 0.17365: the ends are (9848, -1736) and (9848, 1736).
    for (bool counterclockwise : {true, false}) {
        SCOPED_TRACE(counterclockwise);
        TExtPolyline outline =
            counterclockwise ? DrawnArc(350, 10, true) : DrawnArc(10, 350, false);
        ASSERT_EQ(outline.FixIt(), "");
        EXPECT_EQ(outline.cx(), 10000 - 9848);
        EXPECT_EQ(outline.cy(), 2 * 1736);
        const TExtPoint& arc = outline[0];
        EXPECT_EQ(arc.CirPoint, (TPoint{-9848, 1736}));
        // Y now points down: the arc runs clockwise on screen from 10 to 350 degrees, through 0.
        EXPECT_FALSE(arc.conterclockwise);
        EXPECT_NEAR(arc.Angle1, Degrees(10), 1e-12);
        EXPECT_NEAR(arc.Angle2, Degrees(350), 1e-12);
    }
}

TEST(OutlineFixIt, NearlyFullCircleAndFullCircleTakeAllFourExtremes) {
    for (const auto& [from, to] : {std::pair{80.0, 70.0}, std::pair{0.0, 0.0}}) {
        SCOPED_TRACE(from);
        TExtPolyline outline = DrawnArc(from, to, true);
        ASSERT_EQ(outline.FixIt(), "");
        EXPECT_EQ(outline.cx(), 20000);
        EXPECT_EQ(outline.cy(), 20000);
        EXPECT_EQ(outline[0].CirPoint, (TPoint{10000, 10000}));
    }
    // Start and end in one quadrant with the end after the start: a short arc only.
    TExtPolyline short_arc = DrawnArc(70, 80, true);
    ASSERT_EQ(short_arc.FixIt(), "");
    EXPECT_LT(short_arc.cx(), 2000);
    EXPECT_LT(short_arc.cy(), 700);
}

TEST(OutlineFixIt, MovesToTheOriginAndTurnsYDown) {
    TExtPolyline outline;
    outline.AddLine({100, 200}, {300, 200}, "A");
    outline.AddLine({300, 200}, {100, 260}, "B");
    ASSERT_EQ(outline.FixIt(), "");
    EXPECT_EQ(outline.cx(), 200);
    EXPECT_EQ(outline.cy(), 60);
    EXPECT_EQ(outline[0].LineOffset1, (TPoint{0, 60}));
    EXPECT_EQ(outline[0].LineOffset2, (TPoint{200, 60}));
    EXPECT_EQ(outline[1].LineOffset2, (TPoint{0, 0}));
    EXPECT_EQ(outline[1].DXF_layer, "B");

    TExtPolyline empty;
    EXPECT_EQ(empty.FixIt(), "");
    EXPECT_EQ(empty.cx(), 0);
    EXPECT_EQ(empty.cy(), 0);
}

TEST(OutlineFixIt, RefusesAnOutlineBeyondTheMeasureRange) {
    const std::string message = "DXF polyline dimension must be less than 999.999";
    TExtPolyline fits;
    fits.AddLine({-500000000, 0}, {499999999, 0});
    EXPECT_EQ(fits.FixIt(), "");
    EXPECT_EQ(fits.cx(), 999999999);

    TExtPolyline too_wide;
    too_wide.AddLine({-500000000, 0}, {500000000, 0});
    EXPECT_EQ(too_wide.FixIt(), message);

    // A huge arc whose box would not even fit 32 bits.
    TExtPolyline huge_arc;
    huge_arc.AddArc({2000000000, 0}, 2000000000, 0.0, 0.0, true);
    EXPECT_EQ(huge_arc.FixIt(), message);

    // A far arc centre of a small arc.
    TExtPolyline far_centre;
    far_centre.AddArc({0, 0}, 1500000000, Degrees(89), Degrees(91), true);
    EXPECT_EQ(far_centre.FixIt(), message);
}

} // namespace
} // namespace kerfline
