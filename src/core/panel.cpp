/*
 * Implements the rectangle record T2DStock: copying, quarter turns and mirroring, display texts,
 * cut sizes and areas, screen hit tests and tool-tip text. Copy assignment goes through Copy,
 * which keeps the target's rack slot text, while the copy constructor leaves it empty. Cut sizes
 * subtract the current job's blade width at every call. The areas, hit tests and display texts
 * built on them therefore follow that global setting.
 */
#include "core/panel.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "core/part_edge.h"
#include "core/profile_register.h"

#include <cstdio>
#include <numbers>

namespace kerfline {

// Every field but the rack slot text, as Copy takes them; made in place rather than assigned,
// as panel lists are copied a great deal.
T2DStock::T2DStock(const T2DStock& p_panel)
    : p_id(p_panel.p_id), p_cx(p_panel.p_cx), p_cy(p_panel.p_cy),
      p_can_rotate(p_panel.p_can_rotate), p_offset(p_panel.p_offset), p_lab(p_panel.p_lab),
      p_number(p_panel.p_number), p_cost(p_panel.p_cost), p_utli(p_panel.p_utli),
      p_single(p_panel.p_single), p_shape(p_panel.p_shape), p_profile_id(p_panel.p_profile_id),
      p_profile_rm(p_panel.p_profile_rm), disp_XSize(p_panel.disp_XSize),
      disp_YSize(p_panel.disp_YSize), disp_Comment(p_panel.disp_Comment), MatType(p_panel.MatType),
      Priority(p_panel.Priority), owner(p_panel.owner), pPartEdge(p_panel.pPartEdge),
      bReverse(p_panel.bReverse), count_available_offcut(p_panel.count_available_offcut) {}

T2DStock& T2DStock::operator=(const T2DStock& p_panel) {
    if (this != &p_panel) {
        Copy(p_panel);
    }
    return *this;
}

void T2DStock::Copy(const T2DStock& p_panel) {
    p_id = p_panel.p_id;
    p_cx = p_panel.p_cx;
    p_cy = p_panel.p_cy;
    p_offset = p_panel.p_offset;
    p_lab = p_panel.p_lab;
    p_number = p_panel.p_number;
    p_can_rotate = p_panel.p_can_rotate;
    p_cost = p_panel.p_cost;
    p_utli = p_panel.p_utli;
    p_shape = p_panel.p_shape;
    p_profile_id = p_panel.p_profile_id;
    p_profile_rm = p_panel.p_profile_rm;
    p_single = p_panel.p_single;
    owner = p_panel.owner;
    Priority = p_panel.Priority;
    disp_XSize = p_panel.disp_XSize;
    disp_YSize = p_panel.disp_YSize;
    disp_Comment = p_panel.disp_Comment;
    MatType = p_panel.MatType;
    pPartEdge = p_panel.pPartEdge;
    bReverse = p_panel.bReverse;
    count_available_offcut = p_panel.count_available_offcut;
}

void T2DStock::CopyExtInfo(const T2DStock& p_panel) {
    // bReverse marks this panel as turned relative to the list entry, so the entry's length and
    // width texts swap to match.
    if (bReverse) {
        disp_XSize = p_panel.disp_YSize;
        disp_YSize = p_panel.disp_XSize;
    } else {
        disp_XSize = p_panel.disp_XSize;
        disp_YSize = p_panel.disp_YSize;
    }
    // With a kerf or edge work the typed size is not the size cut; show the size cut instead.
    if (pPartEdge != nullptr) {
        // The blade check sits inside the edge test, so a panel with no edge type keeps its typed
        // texts even when there is a kerf.
        const bool blade = CurrentJobOptions().BLADE_WIDTH > 0;
        const TPartEdge& edge = *pPartEdge;
        if (edge.nBL > 0 || edge.nBR > 0 || edge.nGL > 0 || edge.nGR > 0 || blade) {
            disp_XSize = MeasureConverter().IntToExtStr(real_cx());
        }
        if (edge.nBT > 0 || edge.nBB > 0 || edge.nGT > 0 || edge.nGB > 0 || blade) {
            disp_YSize = MeasureConverter().IntToExtStr(real_cy());
        }
    }
    disp_Comment = p_panel.disp_Comment;
    MatType = p_panel.MatType;
}

// One quarter-step of the profile orientation round four values (3 becomes 0). bReverse toggles so
// that CopyExtInfo swaps the texts.
void T2DStock::reverse() {
    std::swap(p_cx, p_cy);
    std::swap(disp_XSize, disp_YSize);
    p_profile_rm = (p_profile_rm + 1) % 4;
    bReverse = !bReverse;
}

// A mirror is two steps of the profile orientation, e.g. 3 becomes 1.
void T2DStock::mirror() {
    if (p_shape == shAnyShape) {
        p_profile_rm = (p_profile_rm + 2) % 4;
    }
}

void T2DStock::RemoveDispValue() {
    disp_XSize.clear();
    disp_YSize.clear();
    MatType.clear();
    disp_Comment.clear();
}

// For example, a stored 1003 with a blade of 3 is cut at 1000.
int32_t T2DStock::real_cx() const {
    return p_cx - CurrentJobOptions().BLADE_WIDTH;
}

int32_t T2DStock::real_cy() const {
    return p_cy - CurrentJobOptions().BLADE_WIDTH;
}

// The pi/4 factor gives the ellipse inscribed in the cut rectangle, a circle when it is square:
// 100 by 100 gives about 7854.
double T2DStock::ext_real_area() const {
    const double full = real_area();
    return p_shape == shCirc ? full * std::numbers::pi / 4.0 : full;
}

double T2DStock::shape_area() const {
    if (p_shape != shAnyShape) {
        return area();
    }
    // Every profile panel is made from a registered profile; should one be missing, its full
    // envelope box is the safe figure (it never overstates the material a layout saves).
    const TTrapezium* profile = ProfileRegister().GetTrapezium(p_lab);
    if (profile == nullptr) {
        return area();
    }
    // Half of (TB + BB) times H, summed in double.
    return (static_cast<double>(profile->TB()) + profile->BB()) * profile->H() / 2.0;
}

// Inverse of myrect: the top-left corner becomes the offset and width and height become the stored
// size.
void T2DStock::set_myrect(const TRect& rect) {
    p_offset = {rect.left, rect.top};
    p_cx = rect.right - rect.left;
    p_cy = rect.bottom - rect.top;
}

namespace {

// Scales the cut rectangle, so the kerf strip beside a panel is no hit. Edges round half-even and
// the right and bottom edges lie outside: offset 100, real_cx 200 and rate 0.5 give 50 <= X < 150.
bool ScreenRectHolds(const T2DStock& panel, int X, int Y, double m_rate) {
    const double x = panel.p_offset.x;
    const double y = panel.p_offset.y;
    const double left = RoundHalfEven(m_rate * x);
    const double top = RoundHalfEven(m_rate * y);
    const double right = RoundHalfEven(m_rate * (panel.real_cx() + x));
    const double bottom = RoundHalfEven((panel.real_cy() + y) * m_rate);
    return left <= X && X < right && top <= Y && Y < bottom;
}

// snprintf runs twice: first with no buffer to measure, then into a string of exactly that length.
// Passing size() + 1 lets it put its terminating null into the string's own terminator slot.
std::string Format(const char* format, auto... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

} // namespace

// Profile panels with p_single false cannot be picked up for moving.
bool T2DStock::BeInMove(int X, int Y, double m_rate) const {
    return ScreenRectHolds(*this, X, Y, m_rate) && !(p_shape == shAnyShape && !p_single);
}

// Only the three known shapes answer.
bool T2DStock::BeInShow(int X, int Y, double m_rate) const {
    const bool known_shape = p_shape == shRect || p_shape == shCirc || p_shape == shAnyShape;
    return ScreenRectHolds(*this, X, Y, m_rate) && known_shape;
}

bool T2DStock::LabelContainsOffcutPrefix() const {
    return p_lab.find(CurrentJobOptions().OFFCUTS_PREFIX) != std::string::npos;
}

std::string T2DStock::HintString() const {
    const CaptionTable& captions = Captions();
    const std::string name = captions.Text("Part Label Caption", "name");
    // Profile panels show no size, only label, slot text and comment.
    if (p_shape == shAnyShape) {
        return Format("%s: %s %s %s", name.c_str(), p_lab.c_str(), disp_SlotNO.c_str(),
                      disp_Comment.c_str());
    }
    const TPubFunc& converter = MeasureConverter();
    // A typed text wins; without one, the cut size is shown in external units.
    const std::string length = disp_XSize.empty() ? converter.IntToExtStr(real_cx()) : disp_XSize;
    const std::string width = disp_YSize.empty() ? converter.IntToExtStr(real_cy()) : disp_YSize;
    // A rectangle whose label holds the offcut prefix is captioned as an offcut instead of by
    // name.
    const std::string first = (p_shape == shRect && LabelContainsOffcutPrefix())
                                  ? captions.Text("DXF Layer Offcuts", "scraps")
                                  : name;
    return Format("%s: %s , %s: %s , %s: %s %s %s", first.c_str(), p_lab.c_str(),
                  captions.Text("Part Length Caption", "length").c_str(), length.c_str(),
                  captions.Text("Part Width Caption", "width").c_str(), width.c_str(),
                  disp_SlotNO.c_str(), disp_Comment.c_str());
}

} // namespace kerfline
