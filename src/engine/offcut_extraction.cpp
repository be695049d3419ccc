#include "engine/offcut_extraction.h"

#include "core/job_options.h"
#include "engine/cut_mode_guard.h"
#include "engine/guillotine.h"
#include "engine/packet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace kerfline {

namespace {

// A free rectangle with a placed panel nearer than the breaking size (but not touching it) would
// leave a strip too narrow to cut or break off.
bool LeavesNarrowStrip(const TPacket& layout, const T2DStock& free, int32_t departable) {
    const TRect f = free.myrect();
    const int64_t left = int64_t{f.left} - departable;
    const int64_t top = int64_t{f.top} - departable;
    const int64_t right = int64_t{f.right} + departable;
    const int64_t bottom = int64_t{f.bottom} + departable;
    return std::any_of(
        layout.used_parts.begin(), layout.used_parts.end(), [&](const T2DStock& placed) {
            const TRect u = placed.myrect();
            const int64_t width =
                std::min<int64_t>(right, u.right) - std::max<int64_t>(left, u.left);
            const int64_t height =
                std::min<int64_t>(bottom, u.bottom) - std::max<int64_t>(top, u.top);
            return width > 0 && height > 0 && (width < departable || height < departable);
        });
}

struct RectHash {
    size_t operator()(const TRect& r) const {
        auto pack = [](int32_t high, int32_t low) {
            return uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low);
        };
        return std::hash<uint64_t>{}(pack(r.left, r.top) * 0x9E3779B97F4A7C15ULL ^
                                     pack(r.right, r.bottom));
    }
};

// Puts a candidate piece on the layout for the length of one guillotine test.
class TrialPiece {
public:
    TrialPiece(TPanels& parts, const T2DStock& piece) : parts_(parts) { parts_.AddPanel(piece); }
    ~TrialPiece() { parts_.items().pop_back(); }
    TrialPiece(const TrialPiece&) = delete;
    TrialPiece& operator=(const TrialPiece&) = delete;

private:
    TPanels& parts_;
};

class OffcutNamer {
public:
    OffcutNamer(const JobOptions& options, const TPacket& layout)
        : prefix_(options.OFFCUTS_PREFIX), blade_(options.BLADE_WIDTH), sheet_(layout.myrect()),
          had_parts_(!layout.used_parts.empty()) {}

    // Adds a copy of the free rectangle as the next offcut piece.
    void AddPiece(TPacket& layout, const T2DStock& free) {
        T2DStock piece(free);
        piece.p_can_rotate = true;
        piece.owner = owNone;
        piece.p_number = (!had_parts_ && piece.myrect() == sheet_) ? 1 : 0;
        // A strip no wider than the kerf holds no material.
        if (piece.p_cx > blade_ && piece.p_cy > blade_) {
            piece.p_lab = prefix_ + std::to_string(++offcuts_);
        } else {
            piece.p_lab = "ZEROOFFCUT_" + std::to_string(++strips_);
        }
        layout.AddOffcutPanel(piece);
    }

private:
    std::string prefix_;
    int32_t blade_;
    TRect sheet_;
    bool had_parts_;
    int offcuts_ = 0;
    int strips_ = 0;
};

} // namespace

bool GenLayoutOffcuts(TPacket& p_packet) {
    return GenLayoutOffcuts(p_packet, ThreadGuillotine());
}

bool GenLayoutOffcuts(TPacket& p_packet, TGuillotine& p_checker) {
    JobOptions& options = CurrentJobOptions();
    const bool guillotine = options.IsGuillotine();
    // Pieces are taken from maximal rectangles; the guillotine test below keeps the layout
    // cuttable instead.
    const ScopedCutMode mode(options, guillotine ? CUT_MODE::cmNested : options.cut_mode);
    const int32_t departable = options.DEPARTABLE_SIZE;
    OffcutNamer namer(options, p_packet);
    // Pieces are only ever added, and more panels never make a layout cuttable, so a rectangle
    // that failed the guillotine test once fails it again.
    std::unordered_set<TRect, RectHash> uncuttable;
    std::vector<int> candidates;

    p_packet.GenAllAvailableRects();
    while (!p_packet.available_rects.empty()) {
        const TPanels& free = p_packet.available_rects;
        candidates.clear();
        for (int i = 0; i < free.Count(); ++i) {
            if (free[i].area() > 0.0 &&
                !(departable > 0 && LeavesNarrowStrip(p_packet, free[i], departable))) {
                candidates.push_back(i);
            }
        }
        // The piece is the largest rectangle that qualifies, the first of equal ones; in
        // guillotine mode it must also keep the layout cuttable, so the candidates are tested
        // from the largest down and the first that passes is taken.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](int a, int b) { return free[a].area() > free[b].area(); });
        int best = -1;
        for (const int i : candidates) {
            if (!guillotine) {
                best = i;
                break;
            }
            const TRect rect = free[i].myrect();
            if (uncuttable.contains(rect)) {
                continue;
            }
            const TrialPiece trial(p_packet.used_parts, free[i]);
            if (p_checker.bCanGuillotine(p_packet)) {
                best = i;
                break;
            }
            uncuttable.insert(rect);
        }
        if (best < 0) {
            // Nothing qualifies: the rest is taken in list order, whatever it leaves.
            const int remaining = free.Count();
            for (int i = 0; i < remaining && i < p_packet.available_rects.Count(); ++i) {
                namer.AddPiece(p_packet, p_packet.available_rects[0]);
            }
            return false;
        }
        namer.AddPiece(p_packet, free[best]);
    }
    return true;
}

} // namespace kerfline
