#include "geometry/standard_profiles.h"

#include "core/measure.h"
#include "core/number_text.h"
#include "core/profile_register.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <numbers>
#include <vector>

namespace kerfline {

namespace {

constexpr double kPi = std::numbers::pi;

// Raised inside a builder when a value leaves the measure range; the shape is then invalid.
struct OutOfRange {};

// Rounded to the nearest integer, ties to even.
int32_t Rnd(double value) {
    if (!std::isfinite(value)) {
        throw OutOfRange{};
    }
    const double rounded = RoundHalfEven(value);
    if (std::fabs(rounded) > static_cast<double>(kOutlineCoordinateLimit)) {
        throw OutOfRange{};
    }
    return static_cast<int32_t>(rounded);
}

double Asin(double value) {
    return std::asin(std::clamp(value, -1.0, 1.0));
}

void Line(ProfileShape& shape, double x1, double y1, double x2, double y2) {
    shape.outline.AddLine({Rnd(x1), Rnd(y1)}, {Rnd(x2), Rnd(y2)});
}

void Arc(ProfileShape& shape, double x, double y, double radius, double from, double to) {
    shape.outline.AddArc({Rnd(x), Rnd(y)}, Rnd(radius), from, to, true);
}

void Envelope(ProfileShape& shape, double TB, double TR, double BL, double BB, double BR) {
    shape.TB = Rnd(TB);
    shape.TR = Rnd(TR);
    shape.BL = Rnd(BL);
    shape.BB = Rnd(BB);
    shape.BR = Rnd(BR);
}

void CutOffs(ProfileShape& shape, double cut) {
    shape.CL = Rnd(cut);
    shape.CR = shape.CL;
}

using Values = std::vector<double>;
using Builder = std::optional<ProfileShape> (*)(const Values&);

std::optional<ProfileShape> Triangle1(const Values& v) {
    const double A = v[0], B = v[1], C = v[2];
    const double half = A + B + C; // compared with twice each side
    if (A < 0 || B < 0 || C < 0 || 2 * A >= half || 2 * B >= half || 2 * C >= half) {
        return std::nullopt;
    }
    ProfileShape shape;
    const double s = (C * C - B * B - A * A) / (2 * B);
    const double h = std::sqrt(std::max(0.0, A * A - s * s));
    shape.cy = Rnd(h);
    const double cy = shape.cy;
    if (s >= 0) {
        const double si = Rnd(s);
        shape.cx = Rnd(B + si);
        const double cx = shape.cx;
        Line(shape, 0, 0, cx, cy);
        Line(shape, cx, cy, si, cy);
        Line(shape, si, cy, 0, 0);
        Envelope(shape, 0, cx, si, B, 0);
    } else {
        // Base on top. When the apex lies beyond the base's right end (an obtuse angle there),
        // the box and the envelope reach out to the apex.
        const double apex = Rnd(-s);
        shape.cx = Rnd(std::max(B, apex));
        const double cx = shape.cx;
        Line(shape, 0, 0, B, 0);
        Line(shape, B, 0, apex, cy);
        Line(shape, apex, cy, 0, 0);
        Envelope(shape, B, cx - B, apex, 0, cx - apex);
    }
    return shape;
}

std::optional<ProfileShape> Triangle2(const Values& v) {
    const double G = v[0], H = v[1];
    if (G <= 0 || H <= 0) {
        return std::nullopt;
    }
    ProfileShape shape;
    shape.cx = Rnd(G);
    shape.cy = Rnd(H);
    Line(shape, 0, 0, G, 0);
    Line(shape, G, 0, 0, H);
    Line(shape, 0, H, 0, 0);
    Envelope(shape, G, 0, 0, 0, G);
    return shape;
}

std::optional<ProfileShape> Trapezium1(const Values& v) {
    const double G = v[0], G1 = v[1], G2 = v[2], H = v[3];
    if (G <= 0 || G1 < 0 || G2 < 0 || H <= 0) {
        return std::nullopt;
    }
    ProfileShape shape;
    const double g = G - G1 - G2;
    const double ag = std::fabs(g);
    shape.cy = Rnd(H);
    if (g < 1) {
        shape.cx = Rnd(G1 + G2);
        if (G2 < ag) {
            Line(shape, 0, 0, G, 0);
            Line(shape, G, 0, G1 + G2, H);
            Line(shape, G1 + G2, H, G2, H);
            Line(shape, G2, H, 0, 0);
            Envelope(shape, G, ag, G2, G1, 0);
        } else { // turned by half a turn
            Line(shape, 0, 0, G1, 0);
            Line(shape, G1, 0, G1 + G2, H);
            Line(shape, G1 + G2, H, G1 + G2 - G, H);
            Line(shape, G1 + G2 - G, H, 0, 0);
            Envelope(shape, G1, G2, ag, G, 0);
        }
    } else {
        shape.cx = Rnd(G);
        if (G2 < g) {
            Line(shape, 0, 0, G, 0);
            Line(shape, G, 0, G1 + G2, H);
            Line(shape, G1 + G2, H, G2, H);
            Line(shape, G2, H, 0, 0);
            Envelope(shape, G, 0, G2, G1, g);
        } else { // mirrored
            Line(shape, 0, 0, G, 0);
            Line(shape, G, 0, G - G2, H);
            Line(shape, G - G2, H, G - G2 - G1, H);
            Line(shape, G - G2 - G1, H, 0, 0);
            Envelope(shape, G, 0, g, G1, G2);
        }
    }
    return shape;
}

std::optional<ProfileShape> Trapezium2(const Values& v) {
    const double G = v[0], G1 = v[1], H = v[2];
    if (G <= 0 || G1 < 0 || H <= 0) {
        return std::nullopt;
    }
    ProfileShape shape;
    const double cx = std::max(G, G1);
    shape.cx = Rnd(cx);
    shape.cy = Rnd(H);
    Line(shape, 0, 0, G1, 0);
    Line(shape, G1, 0, G, H);
    Line(shape, G, H, 0, H);
    Line(shape, 0, H, 0, 0);
    Envelope(shape, G1, cx - G1, 0, G, cx - G);
    return shape;
}

std::optional<ProfileShape> Trapezium3(const Values& v) {
    double G = v[0], G1 = v[1], H = v[2];
    if (G <= 0 || G1 < 0 || H <= 0) {
        return std::nullopt;
    }
    const double L = std::sqrt(G1 * G1 + H * H);
    if (G < Rnd(L)) {
        // Laid on its longer side, so the parts nest along it.
        const double lying_height = Rnd(H * G / L);
        const double lying_shift =
            Rnd(std::sqrt(std::max(0.0, G * G - lying_height * lying_height)));
        G = Rnd(L);
        G1 = lying_shift;
        H = lying_height;
    }
    ProfileShape shape;
    shape.cx = Rnd(G + G1);
    shape.cy = Rnd(H);
    Line(shape, 0, 0, G, 0);
    Line(shape, G, 0, G + G1, H);
    Line(shape, G + G1, H, G1, H);
    Line(shape, G1, H, 0, 0);
    Envelope(shape, G, G1, G1, G, 0);
    return shape;
}

// The envelope of a disc segment of height S that is more than half a disc of radius R.
struct SegmentEnvelope {
    double t = 0; // bottom edge
    double v = 0; // top edge
};

SegmentEnvelope WideSegment(double R, double S) {
    const double k = 2 * R - S;
    const double beta = Asin(k / (2 * R));
    const double o = (kPi / 2 - beta) / 2;
    SegmentEnvelope envelope;
    envelope.t = 2 * R * std::tan(o);
    const double u = R * std::sin(2 * o);
    envelope.v = (2 * u - envelope.t / 2) * 2;
    return envelope;
}

void WideSegmentEnvelope(ProfileShape& shape, const SegmentEnvelope& e) {
    Envelope(shape, e.v, 0, (e.v - e.t) / 2, e.t, (e.v - e.t) / 2);
}

double DiscRadius(double G, double H) {
    return (H * H + G * G / 4) / (2 * H);
}

std::optional<ProfileShape> Disc1(const Values& v) {
    const double G = v[0], H = v[1];
    if (G <= 0 || H <= 0 || G < 2 * H) {
        return std::nullopt;
    }
    const double R = DiscRadius(G, H);
    const double theta = Asin(G / (2 * R));
    const double m = R * std::tan(theta / 4);
    const double t = std::sqrt(std::fabs(H * R - H * H / 4));
    const double r = 2 * t - m;
    ProfileShape shape;
    shape.cx = Rnd(2 * r);
    shape.cy = Rnd(H);
    Line(shape, 0, 0, G, 0);
    const double from = Asin((R - H) / R);
    Arc(shape, static_cast<int32_t>(G) / 2, -std::abs(Rnd(R - H)), R, from, kPi - from);
    CutOffs(shape, r - G / 2);
    Envelope(shape, 2 * r, 0, r - m, 2 * m, r - m);
    return shape;
}

std::optional<ProfileShape> Disc2(const Values& v) {
    const double G = v[0], H = v[1];
    if (G <= 0 || H <= 0 || G >= 2 * H) {
        return std::nullopt;
    }
    const double R = DiscRadius(G, H);
    const double alpha = Asin((H - R) / R);
    const SegmentEnvelope e = WideSegment(R, H);
    ProfileShape shape;
    shape.cx = Rnd(e.v);
    shape.cy = Rnd(H);
    Line(shape, R - G / 2, 0, R - G / 2 + G, 0);
    Arc(shape, R, std::abs(Rnd(R - H)), R, 2 * kPi - alpha, kPi + alpha);
    CutOffs(shape, (e.v - 2 * R) / 2);
    WideSegmentEnvelope(shape, e);
    return shape;
}

std::optional<ProfileShape> Disc3(const Values& v) {
    const double R = v[0];
    const double A = v[1] / 1000.0; // degrees
    if (R <= 0 || A <= 0 || A >= 360) {
        return std::nullopt;
    }
    const double c = A * kPi / 360; // half the sector angle
    const double sin_c = std::sin(c);
    const double cos_c = std::cos(c);
    ProfileShape shape;
    if (A <= 90) {
        shape.cx = Rnd(2 * R * std::tan(c));
        shape.cy = Rnd(R);
        Line(shape, 0, R - R * cos_c, R * sin_c, R);
        Line(shape, R * sin_c, R, 2 * R * sin_c, R - R * cos_c);
        Arc(shape, R * sin_c, R, R, 3 * kPi / 2 - c, 3 * kPi / 2 + c);
        CutOffs(shape, R * std::tan(c) - R * sin_c);
        Envelope(shape, shape.cx, 0, shape.cx / 2, 0, shape.cx / 2);
    } else if (A < 180) {
        const SegmentEnvelope e = WideSegment(R, R + 1);
        shape.cx = Rnd(e.v);
        shape.cy = Rnd(R + 1);
        Line(shape, 0, R - R * cos_c, R * sin_c, R);
        Line(shape, 2 * R * sin_c, R - R * cos_c, R * sin_c, R);
        Arc(shape, R * sin_c, R, R, 3 * kPi / 2 - c, 3 * kPi / 2 + c);
        CutOffs(shape, (e.v - 2 * R * sin_c) / 2);
        WideSegmentEnvelope(shape, e);
    } else {
        const double S = R - R * cos_c;
        const double l = 2 * R * sin_c;
        const SegmentEnvelope e = WideSegment(R, S);
        shape.cx = Rnd(e.v);
        shape.cy = Rnd(S);
        const double centre_y = std::abs(Rnd(R - S));
        Line(shape, R - l / 2, 0, R, centre_y);
        Line(shape, R + l / 2, 0, R, centre_y);
        const double a = Asin((S - R) / R);
        Arc(shape, R, centre_y, R, 2 * kPi - a, kPi + a);
        CutOffs(shape, (e.v - 2 * R) / 2);
        WideSegmentEnvelope(shape, e);
    }
    return shape;
}

std::optional<ProfileShape> Disc4(const Values& v) {
    const double R = v[0];
    const double A = std::trunc(v[1] / 1000.0); // whole degrees
    const double D = v[2];
    if (R < 1 || A < 1 || A > 180 || D <= 0) {
        return std::nullopt;
    }
    const double Ro = R + D;
    const double c = A * kPi / 360;
    const double s = Ro - R * std::cos(c);
    const double r = Ro * std::sin(c);
    const double sigma = Asin(R * std::sin(c) / Ro);
    const double u = Ro - Ro * std::cos(sigma);
    ProfileShape shape;
    shape.cx = Rnd(2 * u + s);
    shape.cy = Rnd(2 * r);
    const double outer_end = Ro - Ro * std::cos(c);
    Line(shape, outer_end, 0, s, D * std::sin(c));
    Line(shape, outer_end, Rnd(2 * r), s, (D + 2 * R) * std::sin(c));
    Arc(shape, Ro, Rnd(r), R, kPi - c, kPi + c);
    Arc(shape, Ro, Rnd(r), Ro, kPi - c, kPi + c);
    CutOffs(shape, u);
    Envelope(shape, 2 * u + s, 0, 2 * u, s - 2 * u, 2 * u);
    return shape;
}

struct ShapeDefinition {
    std::string_view name;
    std::array<std::string_view, 4> parameters;
    size_t count;
    Builder build;
};

constexpr ShapeDefinition kShapes[] = {
    {"Triangle1", {"A", "B", "C"}, 3, Triangle1},
    {"Triangle2", {"G", "H"}, 2, Triangle2},
    {"Trapezium1", {"G", "G1", "G2", "H"}, 4, Trapezium1},
    {"Trapezium2", {"G", "G1", "H"}, 3, Trapezium2},
    {"Trapezium3", {"G", "G1", "H"}, 3, Trapezium3},
    {"Disc1", {"G", "H"}, 2, Disc1},
    {"Disc2", {"G", "H"}, 2, Disc2},
    {"Disc3", {"R", "A"}, 2, Disc3},
    {"Disc4", {"R", "A", "D"}, 3, Disc4},
};

constexpr std::string_view kShapeNames[] = {"Triangle1",  "Triangle2",  "Trapezium1",
                                            "Trapezium2", "Trapezium3", "Disc1",
                                            "Disc2",      "Disc3",      "Disc4"};

const ShapeDefinition* FindShape(std::string_view shape_name) {
    for (const ShapeDefinition& shape : kShapes) {
        if (shape.name == shape_name) {
            return &shape;
        }
    }
    return nullptr;
}

// What a profile needs beyond its numbers: a real size and an envelope that holds together.
bool Sound(const ProfileShape& shape) {
    const int32_t envelope[] = {shape.TB, shape.TR, shape.BL, shape.BB,
                                shape.BR, shape.CL, shape.CR};
    return shape.cx > 0 && shape.cy > 0 &&
           std::all_of(std::begin(envelope), std::end(envelope),
                       [](int32_t value) { return value >= 0; }) &&
           int64_t{shape.TB} + shape.TR - shape.CL - shape.CR > 0;
}

} // namespace

std::span<const std::string_view> StandardShapeNames() {
    return kShapeNames;
}

std::span<const std::string_view> PickerShapeNames() {
    return std::span<const std::string_view>(kShapeNames).first(8);
}

std::span<const std::string_view> ShapeParameterNames(std::string_view shape_name) {
    const ShapeDefinition* shape = FindShape(shape_name);
    if (shape == nullptr) {
        return {};
    }
    return std::span<const std::string_view>(shape->parameters).first(shape->count);
}

std::optional<ProfileShape> BuildStandardShape(std::string_view shape_name,
                                               const ProfileParameters& para) {
    const ShapeDefinition* definition = FindShape(shape_name);
    if (definition == nullptr) {
        return std::nullopt;
    }
    Values values;
    for (size_t i = 0; i < definition->count; ++i) {
        try {
            values.push_back(MeasureTextToInt(para[i]));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    try {
        std::optional<ProfileShape> shape = definition->build(values);
        if (shape && !Sound(*shape)) {
            return std::nullopt;
        }
        return shape;
    } catch (const OutOfRange&) {
        return std::nullopt;
    }
}

bool GenerateStandardProfile(std::string_view shape_name, T2DStock& part,
                             const ProfileParameters& para) {
    const std::optional<ProfileShape> shape = BuildStandardShape(shape_name, para);
    if (!shape) {
        return false;
    }
    part.p_shape = shAnyShape;
    part.p_cx = shape->cx;
    part.p_cy = shape->cy;

    TTrapezium profile;
    profile.set_CL(shape->CL);
    profile.set_CR(shape->CR);
    TTrapeziumList& profiles = ProfileRegister();
    profile.SetTrapezium(false, part.p_lab, profiles.Count(), shape->outline, shape->outline,
                         shape->TB, shape->TR, shape->BL, shape->BB, shape->BR, part.p_cy);
    profile.profile_name = std::string(shape_name);
    const size_t count = ShapeParameterNames(shape_name).size();
    std::string* const texts[] = {&profile.para1, &profile.para2, &profile.para3,
                                  &profile.para4, &profile.para5, &profile.para6};
    for (size_t i = 0; i < para.size(); ++i) {
        *texts[i] = i < count ? para[i] : std::string();
    }
    profiles.AddTrapezium(profile);
    return true;
}

bool GenTriangle1(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Triangle1", part, para);
}
bool GenTriangle2(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Triangle2", part, para);
}
bool GenTrapezium1(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Trapezium1", part, para);
}
bool GenTrapezium2(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Trapezium2", part, para);
}
bool GenTrapezium3(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Trapezium3", part, para);
}
bool GenDisc1(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Disc1", part, para);
}
bool GenDisc2(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Disc2", part, para);
}
bool GenDisc3(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Disc3", part, para);
}
bool GenDisc4(T2DStock& part, const ProfileParameters& para) {
    return GenerateStandardProfile("Disc4", part, para);
}

} // namespace kerfline
