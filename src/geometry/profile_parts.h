#pragma once

#include "core/outline.h"
#include "core/panels.h"
#include "geometry/standard_profiles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kerfline {

// The profile list's two panel lists, entry i for grid row i + 1: `ProfileParts` holds each
// profile part with its maximum quantity, `ProfilePartsRequired` the same parts with the quantity
// that must be cut. Each part's label names its profile in ProfileRegister().
struct ProfilePartLists {
    TPanels ProfileParts;
    TPanels ProfilePartsRequired;

    int Count() const { return ProfileParts.Count(); }
    // Both lists and the register emptied.
    void RemoveAll();
    // The entry of the label (exact, case-sensitive), or -1.
    int IndexOf(std::string_view label) const;
    // Entry `index` taken out of both lists and its profile out of the register.
    void Delete(int index);
};

// Makes a standard profile part and appends it to both lists. Returns an empty text on success,
// otherwise the warning to show: "name is not unique" when the label is listed already, or
// "[]variant value is invalid" for an unknown shape name or parameters that make no shape.
std::string AddStandardProfilePart(ProfilePartLists& lists, std::string_view label,
                                   std::string_view comment, std::string_view shape_name,
                                   const ProfileParameters& para, int32_t max_qty, int32_t qty,
                                   std::string_view material_type, bool rotatable);

// Registers `outline` (normalized by FixIt) as a DXF profile drawn from `dxf_file_name` and
// appends its part to both lists. Refused like a standard profile when the label is listed
// already or the outline has no area to cut.
std::string AddDXFProfilePart(ProfilePartLists& lists, std::string_view label,
                              std::string_view comment, std::string_view dxf_file_name,
                              const TExtPolyline& outline, int32_t max_qty, int32_t qty,
                              std::string_view material_type, bool rotatable);

} // namespace kerfline
