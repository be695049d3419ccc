#pragma once

#include "core/geometry_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kerfline {

struct TPartEdge;

enum PANEL_SHAPE : uint8_t { shRect = 0, shCirc = 1, shAnyShape = 2 };
enum PANEL_OWNER : uint8_t { owSheet = 0, owOffcut = 1, owPart = 2, owNone = 3 };

// The one rectangle record: a stock sheet, a rack offcut, a part, a free rectangle, a seed block
// or (as the base of a packet) a whole layout. Lengths are fixed-point measures; the stored size
// `p_cx` x `p_cy` is the cut size plus one blade width, so abutting panels keep one kerf apart.
//
// Copying follows the shop program's rules: a panel made as a copy (copy constructor) starts with
// an empty rack slot text, and `Copy` (also used by copy assignment) leaves the target's slot text
// as it was. Moves carry everything, so reordering a list keeps each panel whole.
class T2DStock {
public:
    int32_t p_id = -1;
    int32_t p_cx = 0;
    int32_t p_cy = 0;
    bool p_can_rotate = true;
    TPoint p_offset;
    std::string p_lab;
    int32_t p_number = 0;
    int32_t p_cost = 1;
    double p_utli = 1.0;
    bool p_single = true;
    PANEL_SHAPE p_shape = shRect;
    int32_t p_profile_id = -1;
    int32_t p_profile_rm = 1;
    std::string disp_XSize;
    std::string disp_YSize;
    std::string disp_SlotNO;
    std::string disp_Comment;
    std::string MatType;
    int32_t Priority = 0;
    PANEL_OWNER owner = owNone;
    // The part's edge type. Shared with the edge-type list, never borrowed from it: the list can
    // be rebuilt (the "Grinding and Band" window's OK) while a result still holds the part.
    std::shared_ptr<const TPartEdge> pPartEdge;
    bool bReverse = false;
    int32_t count_available_offcut = 0; // split counter of a free rectangle

    T2DStock() = default;
    T2DStock(const T2DStock& p_panel);
    T2DStock(T2DStock&&) noexcept = default;
    T2DStock& operator=(const T2DStock& p_panel);
    T2DStock& operator=(T2DStock&&) noexcept = default;
    ~T2DStock() = default;

    // Copies every field but the rack slot text.
    void Copy(const T2DStock& p_panel);
    // Takes the display data of the list entry the placed panel came from.
    void CopyExtInfo(const T2DStock& p_panel);
    // Turns the panel by 90 degrees; the offset stays.
    void reverse();
    // Mirrors a profile panel's outline; other panels are unchanged.
    void mirror();
    void SetNegativeNumber(int32_t m_number) { p_number = m_number; }
    void RemoveDispValue();

    // Cut size: stored size less one blade width of the current job, whatever the kind of panel.
    int32_t real_cx() const;
    int32_t real_cy() const;
    double area() const { return static_cast<double>(p_cx) * p_cy; }
    double real_area() const { return static_cast<double>(real_cx()) * real_cy(); }
    double ext_real_area() const;
    // Material a panel really takes: the full rectangle, or the envelope trapezium of a profile.
    double shape_area() const;

    TRect myrect() const { return {p_offset.x, p_offset.y, p_offset.x + p_cx, p_offset.y + p_cy}; }
    void set_myrect(const TRect& rect);

    // Hit tests of a screen point against the panel drawn at scale `m_rate`.
    bool BeInMove(int X, int Y, double m_rate) const;
    bool BeInShow(int X, int Y, double m_rate) const;

    // Tool-tip text of the panel in the layout view.
    std::string HintString() const;

    // The label holds the current offcut prefix somewhere (how offcut pieces are recognised).
    bool LabelContainsOffcutPrefix() const;
};

} // namespace kerfline
