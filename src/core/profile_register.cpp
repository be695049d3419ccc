/*
 * Builds each profile's outlines in four quarter-turn variants and keeps one register of profiles
 * for the whole program, keyed by label. SetTrapezium stores the dimensions, draws the envelope
 * from TB, BL, BB and H, then copies the envelope and both given outlines into every variant,
 * giving each the same box and turning or mirroring it. The getters wrap any index into 0..3. The
 * register owns each profile through its own pointer, and adding a label that is already there
 * overwrites that profile in place.
 */
#include "core/profile_register.h"

#include <algorithm>
#include <utility>

namespace kerfline {

namespace {

// A piece's variant is always 0..3; anything else wraps rather than reading past the array.
int Variant(int m_index) {
    // For example, -1 gives ((-1) + 4) % 4 = 3, and 5 gives 1.
    return ((m_index % 4) + 4) % 4;
}

} // namespace

void TTrapezium::SetTrapezium(bool m_IsDXFFile, std::string_view m_lab, int32_t m_id,
                              const TExtPolyline& m_profile, const TExtPolyline& m_cut_profile,
                              int32_t m_lTB, int32_t m_lTR, int32_t m_lBL, int32_t m_lBB,
                              int32_t m_lBR, int32_t m_lH) {
    p_lab = std::string(m_lab);
    p_id = m_id;
    p_TB = m_lTB;
    p_TR = m_lTR;
    p_BL = m_lBL;
    p_BB = m_lBB;
    p_BR = m_lBR;
    p_H = m_lH;
    IsDXFFile = m_IsDXFFile;

    TExtPolyline envelope;
    // With TB 100, BL 10, BB 80, H 50 the path runs (0,0) to (100,0) to (90,50) to (10,50) and
    // back to (0,0).
    envelope.AddLine({0, 0}, {p_TB, 0});
    envelope.AddLine({p_TB, 0}, {p_BL + p_BB, p_H});
    envelope.AddLine({p_BL + p_BB, p_H}, {p_BL, p_H});
    envelope.AddLine({p_BL, p_H}, {0, 0});

    // Uses the CL and CR already stored: TB 100, TR 20, CL 5, CR 5 gives a width of 110.
    const int32_t width = p_TB + p_TR - p_CL - p_CR;
    for (int i = 0; i < 4; ++i) {
        p_trapePoint[i] = envelope;
        p_profile_array[i] = m_profile;
        p_cut_profile_array[i] = m_cut_profile;
        for (TExtPolyline* outline :
             {&p_trapePoint[i], &p_profile_array[i], &p_cut_profile_array[i]}) {
            // Each copy gets its box before it is turned or mirrored; variant 3 is turned and then
            // mirrored.
            outline->p_cx = width;
            outline->p_cy = p_H;
            if (i == 1 || i == 3) {
                outline->Rotate90();
            }
            if (i == 2 || i == 3) {
                outline->Mirror();
            }
        }
    }
}

const TExtPolyline& TTrapezium::GetProfile(int m_index) const {
    return p_profile_array[Variant(m_index)];
}

const TExtPolyline& TTrapezium::GetCutProfile(int m_index) const {
    return p_cut_profile_array[Variant(m_index)];
}

const TExtPolyline& TTrapezium::GetClickProfile(int m_index) const {
    return p_trapePoint[Variant(m_index)];
}

void TTrapeziumList::AddTrapezium(const TTrapezium& m_trapezium) {
    if (TTrapezium* existing = GetTrapezium(m_trapezium.p_lab)) {
        // The existing object is overwritten rather than replaced, so its address stays the same.
        existing->Copy(m_trapezium);
        return;
    }
    profiles_.push_back(std::make_unique<TTrapezium>(m_trapezium));
}

const TTrapezium* TTrapeziumList::GetTrapezium(std::string_view m_lab) const {
    const auto found = std::find_if(profiles_.begin(), profiles_.end(),
                                    [&](const auto& profile) { return profile->p_lab == m_lab; });
    return found == profiles_.end() ? nullptr : found->get();
}

TTrapezium* TTrapeziumList::GetTrapezium(std::string_view m_lab) {
    return const_cast<TTrapezium*>(std::as_const(*this).GetTrapezium(m_lab));
}

void TTrapeziumList::DeleteTrapezium(std::string_view m_lab) {
    const auto found = std::find_if(profiles_.begin(), profiles_.end(),
                                    [&](const auto& profile) { return profile->p_lab == m_lab; });
    if (found != profiles_.end()) {
        // Erasing destroys the profile, so any pointer to it obtained earlier must not be used
        // afterwards.
        profiles_.erase(found);
    }
}

TTrapeziumList& ProfileRegister() {
    // A function-local static is built on the first call and then shared by every caller.
    static TTrapeziumList profiles;
    return profiles;
}

} // namespace kerfline
