#pragma once

#include "core/outline.h"
#include "core/panel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kerfline {

// The parameter texts of a profile as typed (rows 1..6 of the parameter grid); a shape reads only
// as many as it has.
using ProfileParameters = std::array<std::string, 6>;

// A standard profile as its generator builds it, before it is registered: the part's size (the
// envelope's width and height), the envelope, the cut-offs and the outline in its own box.
struct ProfileShape {
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t TB = 0;
    int32_t TR = 0;
    int32_t BL = 0;
    int32_t BB = 0;
    int32_t BR = 0;
    int32_t CL = 0;
    int32_t CR = 0;
    TExtPolyline outline;
};

// The nine shape names in the order of the shape pictures.
std::span<const std::string_view> StandardShapeNames();
// The names the shape picker offers: all but "Disc4", which only a profile list file brings.
std::span<const std::string_view> PickerShapeNames();
// The parameter names of a shape ("A", "B", "C" for "Triangle1"); empty for an unknown name.
std::span<const std::string_view> ShapeParameterNames(std::string_view shape_name);

// Parses the shape's parameters, applies its validity rule and builds it. Nothing when the name
// is unknown, a text is not a measure or the values make no valid shape.
std::optional<ProfileShape> BuildStandardShape(std::string_view shape_name,
                                               const ProfileParameters& para);

// Builds the shape and registers it in ProfileRegister() under the part's label; on success the
// part has shape shAnyShape and the envelope's size. A failure leaves the register unchanged.
bool GenerateStandardProfile(std::string_view shape_name, T2DStock& part,
                             const ProfileParameters& para);

bool GenTriangle1(T2DStock& part, const ProfileParameters& para);
bool GenTriangle2(T2DStock& part, const ProfileParameters& para);
bool GenTrapezium1(T2DStock& part, const ProfileParameters& para);
bool GenTrapezium2(T2DStock& part, const ProfileParameters& para);
bool GenTrapezium3(T2DStock& part, const ProfileParameters& para);
bool GenDisc1(T2DStock& part, const ProfileParameters& para);
bool GenDisc2(T2DStock& part, const ProfileParameters& para);
bool GenDisc3(T2DStock& part, const ProfileParameters& para);
bool GenDisc4(T2DStock& part, const ProfileParameters& para);

} // namespace kerfline
