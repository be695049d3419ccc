#pragma once

#include "core/outline.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// A registered profile as the layout engine sees it: an envelope trapezium whose top edge runs
// from x = 0 to TB (then a gap TR) and whose bottom edge runs from BL to BL + BB (then a gap BR),
// height H, with W = TB + TR = BL + BB + BR. The real outline is CL narrower on the left and CR
// on the right. The outline is held in four orientations (index = the piece's quarter-turn
// variant): 0 as made, 1 turned, 2 half-turned, 3 turned then half-turned.
class TTrapezium {
public:
    std::string p_lab;
    int32_t p_id = -1;
    int32_t p_TB = 0;
    int32_t p_TR = 0;
    int32_t p_BL = 0;
    int32_t p_BB = 0;
    int32_t p_BR = 0;
    int32_t p_H = 0;
    int32_t p_CL = 0;
    int32_t p_CR = 0;
    bool IsDXFFile = false;
    std::string profile_name;
    std::string para1 = "-1", para2 = "-1", para3 = "-1", para4 = "-1", para5 = "-1", para6 = "-1";
    std::array<TExtPolyline, 4> p_trapePoint;        // the envelope as an outline
    std::array<TExtPolyline, 4> p_profile_array;     // drawing and DXF output
    std::array<TExtPolyline, 4> p_cut_profile_array; // G-code output

    int32_t TB() const { return p_TB; }
    int32_t TR() const { return p_TR; }
    int32_t BL() const { return p_BL; }
    int32_t BB() const { return p_BB; }
    int32_t BR() const { return p_BR; }
    int32_t H() const { return p_H; }
    const std::string& lab() const { return p_lab; }
    int32_t CL() const { return p_CL; }
    int32_t CR() const { return p_CR; }
    void set_CL(int32_t value) { p_CL = value; }
    void set_CR(int32_t value) { p_CR = value; }

    void Copy(const TTrapezium& m_trapezium) { *this = m_trapezium; }

    // Stores label, id, envelope and flag and builds the twelve outlines. CL and CR must be set
    // first: each outline's box is (TB + TR - CL - CR) x H.
    void SetTrapezium(bool m_IsDXFFile, std::string_view m_lab, int32_t m_id,
                      const TExtPolyline& m_profile, const TExtPolyline& m_cut_profile,
                      int32_t m_lTB, int32_t m_lTR, int32_t m_lBL, int32_t m_lBB, int32_t m_lBR,
                      int32_t m_lH);

    // Variant `m_index` (taken modulo 4) of the drawing, cutting and envelope outlines.
    const TExtPolyline& GetProfile(int m_index) const;
    const TExtPolyline& GetCutProfile(int m_index) const;
    const TExtPolyline& GetClickProfile(int m_index) const;
};

// The program's register of profiles, keyed by label (exact, case-sensitive), in order of
// registration.
class TTrapeziumList {
public:
    // Replaces the profile of the same label, or appends a copy; the caller keeps its object.
    void AddTrapezium(const TTrapezium& m_trapezium);
    // The first profile with the label, or null.
    const TTrapezium* GetTrapezium(std::string_view m_lab) const;
    TTrapezium* GetTrapezium(std::string_view m_lab);
    void DeleteTrapezium(std::string_view m_lab);
    void RemoveAll() { profiles_.clear(); }

    int Count() const { return static_cast<int>(profiles_.size()); }
    const TTrapezium& operator[](int index) const { return *profiles_[index]; }

private:
    // Pointers stay valid while other profiles come and go (the editor holds one).
    std::vector<std::unique_ptr<TTrapezium>> profiles_;
};

TTrapeziumList& ProfileRegister();

} // namespace kerfline
