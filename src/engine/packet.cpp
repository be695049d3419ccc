#include "engine/packet.h"

#include "core/job_options.h"

#include <algorithm>
#include <stdexcept>

namespace kerfline {

namespace {

// Replaces the contents of `target` by copies made with the copy constructor (as adding does),
// keeping the target's storage for reuse.
void ReplaceContents(TPanels& target, const TPanels& source) {
    if (&target == &source) {
        return;
    }
    std::vector<T2DStock>& items = target.items();
    items.clear();
    items.insert(items.end(), source.begin(), source.end());
}

} // namespace

TPacket::TPacket() {
    availRemoveAll();
}

TPacket::TPacket(const T2DStock& p_panel) : T2DStock(p_panel) {
    availRemoveAll();
}

TPacket::TPacket(const TPanels& p_numbers) : numbers(p_numbers) {
    numbers.Zero();
    availRemoveAll();
}

TPacket::TPacket(const PartCounts& p_numbers) : numbers(p_numbers.Zeroed()) {
    availRemoveAll();
}

TPacket::TPacket(const TPacket& p_packet)
    : T2DStock(p_packet), rFastUtil(p_packet.rFastUtil), IsFullLayout(p_packet.IsFullLayout),
      numbers(p_packet.numbers), used_parts(p_packet.used_parts),
      available_rects(p_packet.available_rects), counted_types_(p_packet.counted_types_),
      types_current_(p_packet.types_current_) {}

TPacket::TPacket(int32_t m_debugInt) : TPacket() {
    p_debugInt = m_debugInt;
}

TPacket::TPacket(const TPanels& p_numbers, int32_t m_debugInt) : TPacket(p_numbers) {
    p_debugInt = m_debugInt;
}

TPacket::TPacket(const PartCounts& p_numbers, int32_t m_debugInt) : TPacket(p_numbers) {
    p_debugInt = m_debugInt;
}

TPacket::TPacket(const TPacket& p_packet, int32_t m_debugInt) : TPacket(p_packet) {
    p_debugInt = m_debugInt;
}

TPacket& TPacket::operator=(const TPacket& p_packet) {
    Copy(p_packet);
    return *this;
}

void TPacket::Copy(const TPacket& p_packet) {
    if (this == &p_packet) {
        return;
    }
    p_old_available_rects.RemoveAll();
    T2DStock::Copy(p_packet);
    numbers = p_packet.numbers;
    // The bits follow the counts they were made from.
    counted_types_ = p_packet.counted_types_;
    types_current_ = p_packet.types_current_;
    ReplaceContents(used_parts, p_packet.used_parts);
    ReplaceContents(available_rects, p_packet.available_rects);
    rFastUtil = p_packet.rFastUtil;
    IsFullLayout = p_packet.IsFullLayout;
}

const CountBits& TPacket::CountedTypes() const {
    if (!types_current_) {
        counted_types_ = {};
        const std::vector<int32_t>& counts = numbers.Numbers();
        for (size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] > 0) {
                counted_types_.Set(i);
            }
            counted_types_.negative = counted_types_.negative || counts[i] < 0;
        }
        types_current_ = true;
    }
    return counted_types_;
}

void TPacket::RemoveAll() {
    numbers.Zero();
    types_current_ = false;
    availRemoveAll();
    used_parts.RemoveAll();
    p_old_available_rects.RemoveAll();
}

void TPacket::AddPanel(const T2DStock& p_panel) {
    // Count first: a panel of an unknown part type is refused before anything changes.
    numbers.PlusNumberAt(p_panel);
    types_current_ = false;
    used_parts.AddPanel(p_panel);
    CutAvailableRects(used_parts.items().back());
}

void TPacket::AddOffcutPanel(const T2DStock& p_panel) {
    used_parts.AddPanel(p_panel);
    CutAvailableRects(used_parts.items().back());
}

void TPacket::AddPanelNoAvail(const T2DStock& p_panel) {
    numbers.PlusNumberAt(p_panel);
    types_current_ = false;
    used_parts.AddPanel(p_panel);
}

void TPacket::AddPacket(const TPacket& p_packet) {
    if (&p_packet == this) {
        const TPacket block(p_packet);
        AddPacket(block);
        return;
    }
    for (const T2DStock& part : p_packet.used_parts) {
        T2DStock moved(part);
        moved.p_offset.x += p_packet.p_offset.x;
        moved.p_offset.y += p_packet.p_offset.y;
        AddPanel(moved);
    }
}

void TPacket::AddPacketOffset(const TPacket& p_packet, TPoint m_offset) {
    if (&p_packet == this) {
        const TPacket block(p_packet);
        AddPacketOffset(block, m_offset);
        return;
    }
    for (const T2DStock& part : p_packet.used_parts) {
        T2DStock moved(part);
        moved.p_offset.x += m_offset.x;
        moved.p_offset.y += m_offset.y;
        AddPanelNoAvail(moved);
    }
}

void TPacket::MergePacket(bool m_is_x, const TPacket& p_src_packet1, const TPacket& p_src_packet2) {
    if (this == &p_src_packet1 || this == &p_src_packet2) {
        const TPacket first(p_src_packet1);
        const TPacket second(p_src_packet2);
        MergePacket(m_is_x, first, second);
        return;
    }
    const bool same_extent = m_is_x ? p_src_packet1.p_cx == p_src_packet2.p_cx
                                    : p_src_packet1.p_cy == p_src_packet2.p_cy;
    const bool second_first = same_extent && !p_src_packet1.numbers.IsLarge(p_src_packet2.numbers);
    const TPacket& first = second_first ? p_src_packet2 : p_src_packet1;
    const TPacket& second = second_first ? p_src_packet1 : p_src_packet2;

    Copy(first);
    TPoint origin = first.p_offset;
    if (m_is_x) {
        origin.y += first.p_cy;
        p_cy = first.p_cy + second.p_cy;
    } else {
        origin.x += first.p_cx;
        p_cx = first.p_cx + second.p_cx;
    }
    GenAllAvailableRects();
    for (const T2DStock& part : second.used_parts) {
        AddPanelNoAvail(part);
        TPoint& offset = used_parts.items().back().p_offset;
        offset.x += origin.x;
        offset.y += origin.y;
    }
}

const T2DStock& TPacket::AvailableRect(int m_index) const {
    if (m_index < 0 || m_index >= available_rects.Count()) {
        throw std::out_of_range("free rectangle index out of range");
    }
    return available_rects[m_index];
}

void TPacket::WhichSide(const T2DStock& p_panel, int m_index, T2DStock& p_tmp_panel) const {
    const TRect free = AvailableRect(m_index).myrect();
    const int32_t cx = p_panel.p_cx;
    const int32_t cy = p_panel.p_cy;
    const JobOptions& options = CurrentJobOptions();
    // Rolling packs always from the top-left corner.
    const int corner = options.IsRolling() ? 1 : options.WHICH_CORNER;
    TPoint position{free.left, free.top};
    switch (corner) {
    case 2:
        position = {free.left, free.bottom - cy};
        break;
    case 3:
        position = {free.right - cx, free.top};
        break;
    case 4:
        position = {free.right - cx, free.bottom - cy};
        break;
    default:
        break;
    }
    p_tmp_panel.Copy(p_panel);
    p_tmp_panel.p_offset = position;
}

bool TPacket::WhichSidePacket(TPacket& p_packet, int m_index) const {
    T2DStock block;
    block.set_myrect(p_packet.myrect());
    T2DStock placed;
    WhichSide(block, m_index, placed);
    p_packet.p_offset = placed.p_offset;
    return true;
}

bool TPacket::CantLoad(const T2DStock& p_panel) const {
    return std::none_of(available_rects.begin(), available_rects.end(), [&](const T2DStock& r) {
        const bool as_is = r.p_cx >= p_panel.p_cx && r.p_cy >= p_panel.p_cy;
        const bool turned =
            p_panel.p_can_rotate && r.p_cx >= p_panel.p_cy && r.p_cy >= p_panel.p_cx;
        return as_is || turned;
    });
}

double TPacket::UtRate() const {
    const bool all = totalnumber() == used_parts.Count();
    double sum = 0.0;
    for (const T2DStock& part : used_parts) {
        // Offcut pieces are recognised by their label; they are no material used.
        if (all || !part.LabelContainsOffcutPrefix()) {
            sum += part.shape_area();
        }
    }
    return sum / (area() + 0.1) * 100.0;
}

double TPacket::UtRateShape() const {
    double sum = 0.0;
    for (int i = 0; i < numbers.Count(); ++i) {
        const T2DStock& entry = numbers.Part(i);
        if (entry.p_shape == shAnyShape) {
            sum += entry.shape_area() * numbers.Number(i) * entry.p_utli;
        } else {
            sum += entry.area() * numbers.Number(i);
        }
    }
    return sum / area() * 100.0;
}

double TPacket::UtRateCost(double m_costrate) {
    if (p_cost == 0) {
        p_cost = 1;
    }
    return area() / p_cost / m_costrate * UtRateShape();
}

double TPacket::UtRateX(bool b_cost_optimize, double m_costrate) {
    return b_cost_optimize ? UtRateCost(m_costrate) : UtRateShape();
}

double TPacket::GetWaste() const {
    return area() * (100.0 - UtRate()) / 100.0;
}

double TPacket::MaxAvailableArea() const {
    double largest = 0.0;
    for (const T2DStock& rect : available_rects) {
        largest = std::max(largest, rect.area());
    }
    return largest;
}

double TPacket::TotalAvailableArea() const {
    double sum = 0.0;
    for (const T2DStock& rect : available_rects) {
        sum += rect.area();
    }
    return sum;
}

int64_t TPacket::TotalOffset() const {
    int64_t sum = 0;
    for (const T2DStock& part : used_parts) {
        sum += static_cast<int64_t>(part.p_offset.x) + part.p_offset.y;
    }
    return sum;
}

std::string TPacket::SeekString() const {
    std::string text;
    bool counted = false;
    for (int i = 0; i < numbers.Count(); ++i) {
        if (numbers.Number(i) > 0) {
            counted = true;
            text += ' ';
            text += std::to_string(numbers.Part(i).p_id);
            text += 'x';
            text += std::to_string(numbers.Number(i));
        }
    }
    if (!counted) {
        return {};
    }
    return std::to_string(p_cx) + ' ' + std::to_string(p_cy) + text;
}

int32_t TPacket::pure() const {
    int32_t found = -1;
    for (int i = 0; i < numbers.Count(); ++i) {
        if (numbers.Number(i) > 0) {
            if (found != -1) {
                return -1;
            }
            found = i;
        }
    }
    return found;
}

int32_t TPacket::totalnumber() const {
    return numbers.GetTotalNumber();
}

void TPacket::SortUsedParts() {
    // Top to bottom, then left to right; equal positions keep their order.
    std::stable_sort(used_parts.begin(), used_parts.end(),
                     [](const T2DStock& a, const T2DStock& b) {
                         return a.p_offset.y < b.p_offset.y ||
                                (a.p_offset.y == b.p_offset.y && a.p_offset.x < b.p_offset.x);
                     });
}

void TPacket::ReverseAll() {
    reverse();
    auto transpose = [](T2DStock& panel) {
        panel.p_offset = {panel.p_offset.y, panel.p_offset.x};
        panel.reverse();
    };
    std::for_each(used_parts.begin(), used_parts.end(), transpose);
    std::for_each(available_rects.begin(), available_rects.end(), transpose);
}

void TPacket::MoveCutEdge(int32_t m_cl) {
    p_cx -= 2 * m_cl;
    for (T2DStock& part : used_parts) {
        part.p_cx -= 2 * m_cl;
    }
}

} // namespace kerfline
