#include "geometry/profile_parts.h"

#include "core/captions.h"
#include "core/profile_register.h"

namespace kerfline {

namespace {

std::string NotUnique() {
    return Captions().Text("MSG_LABEL_ISNT_UNIQUE", "name is not unique");
}

std::string InvalidShape() {
    return "[]" + Captions().Text("MSG_SHAPE_PARA_FORMAT_INVALID", "variant value is invalid");
}

T2DStock NewPart(std::string_view label, std::string_view comment, int32_t max_qty,
                 std::string_view material_type, bool rotatable) {
    T2DStock part;
    part.p_lab = std::string(label);
    part.p_number = max_qty;
    part.disp_Comment = std::string(comment);
    part.owner = owPart;
    part.MatType = std::string(material_type);
    part.p_can_rotate = rotatable;
    return part;
}

void Append(ProfilePartLists& lists, T2DStock& part, int32_t qty) {
    part.p_profile_id = lists.ProfileParts.Count();
    part.p_profile_rm = 0;
    lists.ProfileParts.AddPanel(part);
    part.p_number = qty;
    lists.ProfilePartsRequired.AddPanel(part);
}

} // namespace

void ProfilePartLists::RemoveAll() {
    ProfileParts.RemoveAll();
    ProfilePartsRequired.RemoveAll();
    ProfileRegister().RemoveAll();
}

int ProfilePartLists::IndexOf(std::string_view label) const {
    for (int i = 0; i < ProfileParts.Count(); ++i) {
        if (ProfileParts[i].p_lab == label) {
            return i;
        }
    }
    return -1;
}

void ProfilePartLists::Delete(int index) {
    if (index < 0 || index >= ProfileParts.Count()) {
        return;
    }
    ProfileRegister().DeleteTrapezium(ProfileParts[index].p_lab);
    ProfileParts.Delete(index);
    if (index < ProfilePartsRequired.Count()) {
        ProfilePartsRequired.Delete(index);
    }
}

std::string AddStandardProfilePart(ProfilePartLists& lists, std::string_view label,
                                   std::string_view comment, std::string_view shape_name,
                                   const ProfileParameters& para, int32_t max_qty, int32_t qty,
                                   std::string_view material_type, bool rotatable) {
    T2DStock part = NewPart(label, comment, max_qty, material_type, rotatable);
    if (lists.IndexOf(label) >= 0) {
        return NotUnique();
    }
    if (!GenerateStandardProfile(shape_name, part, para)) {
        return InvalidShape();
    }
    Append(lists, part, qty);
    return {};
}

std::string AddDXFProfilePart(ProfilePartLists& lists, std::string_view label,
                              std::string_view comment, std::string_view dxf_file_name,
                              const TExtPolyline& outline, int32_t max_qty, int32_t qty,
                              std::string_view material_type, bool rotatable) {
    // One profile per label: a second part of the label would share (and, once deleted, lose)
    // the first one's outline.
    if (lists.IndexOf(label) >= 0) {
        return NotUnique();
    }
    // A drawing of a single straight line has no area: nothing could be cut or packed.
    if (outline.cx() <= 0 || outline.cy() <= 0) {
        return InvalidShape();
    }
    TTrapeziumList& profiles = ProfileRegister();
    TTrapezium profile;
    profile.SetTrapezium(true, label, profiles.Count(), outline, outline, outline.cx(), 0, 0,
                         outline.cx(), 0, outline.cy());
    profile.profile_name = std::string(dxf_file_name);
    for (std::string* para : {&profile.para1, &profile.para2, &profile.para3, &profile.para4,
                              &profile.para5, &profile.para6}) {
        para->clear(); // a drawing has no parameters
    }
    profiles.AddTrapezium(profile);

    T2DStock part = NewPart(label, comment, max_qty, material_type, rotatable);
    part.p_cx = outline.cx();
    part.p_cy = outline.cy();
    part.p_shape = shAnyShape;
    Append(lists, part, qty);
    return {};
}

} // namespace kerfline
