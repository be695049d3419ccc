#include "optimizer/seeds.h"

#include "core/job_options.h"
#include "core/profile_register.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <stack>

namespace kerfline {

namespace {

// Blocks wider (or higher) than the candidate by at most this factor may still be stacked with
// it; the more part types, the less slack.
double ToleranceFactor(int part_types, int32_t departable) {
    if (departable > 0) {
        return 1.0;
    }
    if (part_types <= 8) {
        return 1.03;
    }
    if (part_types <= 16) {
        return 1.02;
    }
    if (part_types <= 32) {
        return 1.01;
    }
    return 1.0;
}

// True when the counts a + b exceed the quantities somewhere.
bool SumOverflows(const PartCounts& a, const PartCounts& b, const TPanels& quantities,
                  int times_a = 1, int times_b = 1) {
    for (int i = 0; i < a.Count(); ++i) {
        const int64_t sum = int64_t{a.Number(i)} * times_a + int64_t{b.Number(i)} * times_b;
        if (sum > quantities[i].p_number) {
            return true;
        }
    }
    return false;
}

bool FirstPartIsProfile(const TPacket& block) {
    return block.used_parts.Count() > 0 && block.used_parts[0].p_shape == shAnyShape;
}

} // namespace

std::string CombinedSeekString(int32_t cx, int32_t cy, const PartCounts& a, const PartCounts& b) {
    std::string text;
    for (int i = 0; i < a.Count(); ++i) {
        const int32_t count = a.Number(i) + b.Number(i);
        if (count > 0) {
            text += ' ';
            text += std::to_string(a.Part(i).p_id);
            text += 'x';
            text += std::to_string(count);
        }
    }
    if (text.empty()) {
        return {};
    }
    return std::to_string(cx) + ' ' + std::to_string(cy) + text;
}

TSeeds::TSeeds() {
    x_index_seeds.is_x = true;
    y_index_seeds.is_x = false;
    seedlist.reserve(1024);
    RemoveAll();
}

void TSeeds::SetJobServices(TNextRandom& random, ProgressSink& progress, const Clock& clock) {
    random_ = &random;
    progress_ = &progress;
    clock_ = &clock;
}

void TSeeds::RemoveAll() {
    seedlist.clear();
    count_template_ = {};
    parts.RemoveAll();
    sheets.RemoveAll();
    x_index_seeds.RemoveAll();
    y_index_seeds.RemoveAll();
    maybe_xy_num_seek.clear();
    maybe_seeds.clear();
    seed_counts_.clear();
    seed_extents_.clear();
    pending_ = 0;
}

int TSeeds::AddSeed(const TPacket& p_seed) {
    return AddSeed(TPacket(p_seed));
}

int TSeeds::AddSeed(TPacket&& p_seed) {
    const int position = static_cast<int>(seedlist.size());
    seedlist.push_back(std::move(p_seed));
    // The empty seed at position 0 is never offered to the search.
    if (position > 0) {
        x_index_seeds.AddSeed(seedlist.back(), position);
        y_index_seeds.AddSeed(seedlist.back(), position);
    }
    return position;
}

void TSeeds::ProgressEveryTenthSeed() {
    if (seedlist.size() % 10 == 0) {
        progress_->Step();
        MaybeRepaint();
    }
}

void TSeeds::MaybeRepaint() {
    if (repaint_random_() % 10 == 0) {
        progress_->RequestRepaint();
    }
}

void TSeeds::PushIfFits(const TPacket& block) {
    if (sheets.IsInSheets(block.p_cx, block.p_cy)) {
        maybe_seeds.push_back(block);
        ++pending_;
    }
}

void TSeeds::PushIfFits(TPacket&& block) {
    if (sheets.IsInSheets(block.p_cx, block.p_cy)) {
        maybe_seeds.push_back(std::move(block));
        ++pending_;
    }
}

void TSeeds::GenBasicBlocks(bool for_library) {
    for_library_ = for_library;
    seedlist.clear();
    seed_counts_.clear();
    seed_extents_.clear();
    x_index_seeds.RemoveAll();
    y_index_seeds.RemoveAll();
    maybe_seeds.clear();
    maybe_xy_num_seek.clear();
    pending_ = 0;
    TPanels without_edges(parts);
    for (T2DStock& entry : without_edges) {
        entry.pPartEdge.reset();
    }
    count_template_ = PartCounts(std::move(without_edges)).Zeroed();
    // The empty seed: a layout started from it has nothing forced.
    AddSeed(TPacket(parts));

    for (int id = 0; id < parts.Count(); ++id) {
        PushBasicBlocks(id);
    }
    for_library_ = false;
}

bool TSeeds::OnlySimpleSeedsKept() const {
    return pending_ >= kPendingForSimpleSeeds || CurrentJobOptions().IsRolling();
}

void TSeeds::GenAllSeeds() {
    GenBasicBlocks(true);
    const int part_types = parts.Count();
    if (OnlySimpleSeedsKept()) {
        TakeSimpleCandidates(true);
    } else if (part_types >= kPartTypesForAllCandidates) {
        while (!maybe_seeds.empty()) {
            AddSeed(std::move(maybe_seeds.front()));
            maybe_seeds.pop_front();
        }
        pending_ = 0;
    } else {
        GrowSeeds();
    }

    if (part_types < kPartTypesForPinwheels &&
        static_cast<int>(seedlist.size()) < kSeedsForPinwheels &&
        !CurrentJobOptions().IsGuillotine()) {
        AddPinwheels();
    }
    maybe_xy_num_seek.clear();
}

void TSeeds::PushBasicBlocks(int part_id) {
    const T2DStock& part = parts[part_id];
    if (part.p_shape == shAnyShape) {
        const TTrapezium* profile = ProfileRegister().GetTrapezium(part.p_lab);
        if (profile != nullptr && (profile->TR() > 0 || profile->BR() > 0)) {
            PushProfileRows(part);
            return;
        }
    }
    PushRectBlocks(part);
}

void TSeeds::PushRectBlocks(const T2DStock& entry) {
    const bool rolling = CurrentJobOptions().IsRolling();
    T2DStock part(entry);
    part.p_number = 1; // every placed copy counts one piece
    for (int orientation = 0; orientation < 2; ++orientation) {
        if (orientation == 1) {
            if (!part.p_can_rotate || part.p_cx == part.p_cy) {
                break;
            }
            part.reverse();
        }
        if (part.p_cx <= 0 || part.p_cy <= 0) {
            continue;
        }
        int32_t nx = p_max_x / part.p_cx;
        const int32_t ny = p_max_y / part.p_cy;
        // Rolling cuts strips from a roll: a block is at most two parts across.
        if (rolling && nx > 2) {
            nx = 1;
        }
        for (int32_t i = 1; i <= nx; ++i) {
            for (int32_t j = 1; j <= ny; ++j) {
                if (int64_t{i} * j > entry.p_number) {
                    break;
                }
                // The pending count only grows: a block of several rows and columns made now
                // would be passed over by the library, which keeps single parts, rows and
                // columns. It is counted, not made.
                if (for_library_ && i > 1 && j > 1 && OnlySimpleSeedsKept()) {
                    if (sheets.IsInSheets(i * part.p_cx, j * part.p_cy)) {
                        ++pending_;
                    }
                    continue;
                }
                TPacket block(count_template_);
                block.p_cx = i * part.p_cx;
                block.p_cy = j * part.p_cy;
                block.used_parts.items().reserve(static_cast<size_t>(i) * static_cast<size_t>(j));
                for (int32_t r = 0; r < j; ++r) {
                    for (int32_t a = 0; a < i; ++a) {
                        T2DStock copy(part);
                        copy.p_offset = {a * part.p_cx, r * part.p_cy};
                        block.AddPanelNoAvail(copy);
                    }
                }
                PushIfFits(std::move(block));
            }
        }
    }
}

namespace {

// How far (fixed-point units) a chord of an arc may stray from it when outlines are measured.
constexpr double kChordStray = 2.0;

struct Edge {
    double x1, y1, x2, y2;
};

// The outline as straight edges, arcs in chords; `has_arcs` tells whether any chord strays.
std::vector<Edge> OutlineEdges(const TExtPolyline& outline, bool& has_arcs) {
    std::vector<Edge> edges;
    has_arcs = false;
    for (const TExtPoint& s : outline) {
        if (s.linetype == ltLine) {
            edges.push_back(
                {static_cast<double>(s.LineOffset1.x), static_cast<double>(s.LineOffset1.y),
                 static_cast<double>(s.LineOffset2.x), static_cast<double>(s.LineOffset2.y)});
            continue;
        }
        has_arcs = true;
        double sweep = s.conterclockwise ? TExtPolyline::Angle0to2Pi(s.Angle2 - s.Angle1)
                                         : TExtPolyline::Angle0to2Pi(s.Angle1 - s.Angle2);
        if (sweep <= 1e-12) {
            sweep = 2 * std::numbers::pi;
        }
        const double r = s.Radius;
        const double step = r > kChordStray ? 2 * std::acos(1 - kChordStray / r) : sweep;
        const int n = std::max(1, static_cast<int>(std::ceil(sweep / step)));
        const double sense = s.conterclockwise ? 1 : -1;
        for (int i = 0; i < n; ++i) {
            const double a = s.Angle1 + sense * sweep * i / n;
            const double b = s.Angle1 + sense * sweep * (i + 1) / n;
            edges.push_back({s.CirPoint.x + r * std::cos(a), s.CirPoint.y + r * std::sin(a),
                             s.CirPoint.x + r * std::cos(b), s.CirPoint.y + r * std::sin(b)});
        }
    }
    return edges;
}

double PointEdgeDistance(double px, double py, const Edge& e) {
    const double dx = e.x2 - e.x1;
    const double dy = e.y2 - e.y1;
    const double ll = dx * dx + dy * dy;
    const double t = ll == 0 ? 0 : std::clamp(((px - e.x1) * dx + (py - e.y1) * dy) / ll, 0.0, 1.0);
    return std::hypot(px - e.x1 - t * dx, py - e.y1 - t * dy);
}

bool EdgesCross(const Edge& p, const Edge& q) {
    const auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double d1 = side(q.x1, q.y1, q.x2, q.y2, p.x1, p.y1);
    const double d2 = side(q.x1, q.y1, q.x2, q.y2, p.x2, p.y2);
    const double d3 = side(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1);
    const double d4 = side(p.x1, p.y1, p.x2, p.y2, q.x2, q.y2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The least distance between two outlines, the second moved `shift` along X; -1 when they cross.
double OutlineGap(const std::vector<Edge>& left, const std::vector<Edge>& right, double shift) {
    double gap = std::numeric_limits<double>::infinity();
    for (Edge q : right) {
        q.x1 += shift;
        q.x2 += shift;
        for (const Edge& p : left) {
            if (EdgesCross(p, q)) {
                return -1;
            }
            gap = std::min({gap, PointEdgeDistance(q.x1, q.y1, p), PointEdgeDistance(q.x2, q.y2, p),
                            PointEdgeDistance(p.x1, p.y1, q), PointEdgeDistance(p.x2, p.y2, q)});
        }
    }
    return gap;
}

// The least shift, from `at` on, that keeps `right` a blade away from `left` (the envelopes
// promise it, but an arc may stand a little beyond its envelope's slanted side).
int64_t SpreadApart(const TExtPolyline& left, const TExtPolyline& right, int64_t at,
                    int64_t blade) {
    bool left_arcs = false;
    bool right_arcs = false;
    const std::vector<Edge> a = OutlineEdges(left, left_arcs);
    const std::vector<Edge> b = OutlineEdges(right, right_arcs);
    if (a.empty() || b.empty()) {
        return at;
    }
    // Chords lie inside their arcs: the outlines may be that much closer than they measure.
    const double needed = static_cast<double>(blade) +
                          ((left_arcs ? kChordStray : 0) + (right_arcs ? kChordStray : 0));
    for (int step = 0; step < 64; ++step) {
        const double gap = OutlineGap(a, b, static_cast<double>(at));
        if (gap >= needed) {
            break;
        }
        at += static_cast<int64_t>(std::ceil(needed - std::max(gap, 0.0))) + 1;
    }
    return at;
}

} // namespace

void TSeeds::PushProfileRows(const T2DStock& entry) {
    const TTrapezium& profile = *ProfileRegister().GetTrapezium(entry.p_lab);
    const int64_t blade = CurrentJobOptions().BLADE_WIDTH;
    // Copies alternate with mirrored ones so that slanted sides nest into each other. Two
    // neighbours must be a blade apart at right angles to their slanted sides, which takes more
    // than a blade across: the gap across is the blade times the side's length over its height.
    const auto gap_across = [&](int64_t run) {
        const double height = static_cast<double>(profile.H());
        if (blade == 0 || height <= 0) {
            return blade;
        }
        return static_cast<int64_t>(std::ceil(
            static_cast<double>(blade) * std::hypot(static_cast<double>(run), height) / height));
    };
    // Copy 0's right side runs from (TB, 0) to (BL + BB, H), its left side from (0, 0) to
    // (BL, H); a mirrored copy's sides are the same lines turned half round.
    const int64_t right_gap = gap_across(int64_t{profile.BL()} + profile.BB() - profile.TB());
    const int64_t left_gap = gap_across(profile.BL());
    const int64_t width = int64_t{profile.TB()} + profile.TR();
    // Where the mirrored copy of a pair starts, and the pitch of the pairs; then, measured on
    // the outlines themselves, as much further as it takes to keep them a blade apart.
    const TExtPolyline& normal = profile.GetCutProfile(entry.p_profile_rm);
    const TExtPolyline& mirrored = profile.GetCutProfile(entry.p_profile_rm + 2);
    const int64_t mirrored_at =
        SpreadApart(normal, mirrored, int64_t{profile.TB()} - profile.BR() + right_gap, blade);
    const int64_t pitch =
        mirrored_at + SpreadApart(mirrored, normal, width - profile.BL() + left_gap, blade);
    const int64_t first_reach = width + blade;
    auto row_length = [&](int64_t k) {
        return k % 2 == 1 ? (k / 2) * pitch + first_reach
                          : (k / 2 - 1) * pitch + mirrored_at + first_reach;
    };
    const int64_t longest = std::max(p_max_x, p_max_y);
    const int64_t quantity = entry.p_number;
    int64_t kmax = 0;
    for (int64_t k = 1; k <= quantity && row_length(k) <= longest; ++k) {
        kmax = k;
    }
    if (entry.p_cy <= 0) {
        return;
    }
    const int64_t rows = longest / entry.p_cy;
    const double part_area = entry.shape_area();
    for (int64_t i = 1; i <= kmax; ++i) {
        for (int64_t j = 1; j <= rows && i * j <= quantity; ++j) {
            if (i == 1 && j > 1) {
                continue;
            }
            TPacket block(count_template_);
            block.p_cx = static_cast<int32_t>(row_length(i));
            block.p_cy = static_cast<int32_t>(j * entry.p_cy);
            const double utilization =
                static_cast<double>(i * j) * part_area / (double(block.p_cx) * block.p_cy);
            for (int64_t r = 0; r < j; ++r) {
                for (int64_t a = 0; a < i; ++a) {
                    T2DStock copy(entry);
                    copy.p_number = 1;
                    const int64_t n = a + 1;
                    const int64_t x =
                        n % 2 == 1 ? (n / 2) * pitch : (n / 2 - 1) * pitch + mirrored_at;
                    copy.p_offset = {static_cast<int32_t>(x), static_cast<int32_t>(r * entry.p_cy)};
                    if (n % 2 == 0) {
                        copy.mirror();
                    }
                    copy.p_single = i == 1;
                    copy.p_utli = utilization;
                    block.AddPanelNoAvail(copy);
                }
            }
            block.MoveCutEdge(profile.CL());
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1) {
                    block.ReverseAll();
                }
                if (block.p_cx <= p_max_x && block.p_cy <= p_max_y) {
                    PushIfFits(block);
                }
            }
        }
    }
}

void TSeeds::TakeSimpleCandidates(bool rows_and_columns_too) {
    while (!maybe_seeds.empty()) {
        TPacket& candidate = maybe_seeds.front();
        const bool single = candidate.totalnumber() == 1;
        bool row_or_column = false;
        if (rows_and_columns_too && candidate.used_parts.Count() > 0) {
            const T2DStock& first = candidate.used_parts[0];
            row_or_column = first.p_cx == candidate.p_cx || first.p_cy == candidate.p_cy;
        }
        if (single || row_or_column) {
            AddSeed(std::move(candidate));
        }
        maybe_seeds.pop_front();
    }
    pending_ = 0;
}

void TSeeds::GrowSeeds() {
    const JobOptions& options = CurrentJobOptions();
    const double tolerance = ToleranceFactor(parts.Count(), options.DEPARTABLE_SIZE);

    // The basic blocks are grown in the reverse order of their making.
    std::stack<TPacket> reversed;
    while (!maybe_seeds.empty()) {
        reversed.push(std::move(maybe_seeds.front()));
        maybe_seeds.pop_front();
    }
    while (!reversed.empty()) {
        maybe_xy_num_seek.insert(reversed.top().SeekString());
        maybe_seeds.push_back(std::move(reversed.top()));
        reversed.pop();
    }

    while (!maybe_seeds.empty() && static_cast<int>(seedlist.size()) < kMaxGrownSeeds &&
           pending_ < kMaxPendingCandidates) {
        ProgressEveryTenthSeed();
        TPacket candidate = std::move(maybe_seeds.front());
        maybe_seeds.pop_front();
        --pending_;
        TryStacking(candidate, true, tolerance);
        TryStacking(candidate, false, tolerance);
        AddSeed(std::move(candidate));
    }
    // Whatever is left is kept only as single parts.
    TakeSimpleCandidates(false);
}

void TSeeds::TryStacking(const TPacket& s, bool by_width, double tolerance) {
    const int32_t departable = CurrentJobOptions().DEPARTABLE_SIZE;
    const TIndexSeedsSet& index = by_width ? x_index_seeds : y_index_seeds;
    const int32_t length = by_width ? s.p_cx : s.p_cy;
    const int32_t s_pure = s.pure();
    for (int g = index.FindClosest(length); g < index.Count(); ++g) {
        const int32_t key = index.Key(g);
        // Partners narrower than the tolerance allows, or leaving a strip that cannot be broken
        // off, end the walk (keys only get shorter).
        if (length > key * tolerance) {
            break;
        }
        if (departable != 0 && length - key > 0 && length - key < departable) {
            break;
        }
        // Seeds may be added while we walk, but never to this index (the candidate is added
        // after both walks), so the group stays as it is.
        for (const int32_t number : index[g].seeds) {
            const TPacket& t = seedlist[static_cast<size_t>(number)];
            int32_t cx;
            int32_t cy;
            if (by_width) {
                if (int64_t{t.p_cy} + s.p_cy > p_max_y) {
                    continue;
                }
                cx = s.p_cx;
                cy = s.p_cy + t.p_cy;
            } else {
                if (int64_t{t.p_cx} + s.p_cx > p_max_x) {
                    continue;
                }
                cx = s.p_cx + t.p_cx;
                cy = s.p_cy;
            }
            if (!sheets.IsInSheets(cx, cy)) {
                continue;
            }
            std::string seek = CombinedSeekString(cx, cy, s.numbers, t.numbers);
            if (maybe_xy_num_seek.contains(seek) || SumOverflows(s.numbers, t.numbers, parts)) {
                continue;
            }
            if (s_pure != -1 && s_pure == t.pure()) {
                continue;
            }
            if (FirstPartIsProfile(s) && FirstPartIsProfile(t)) {
                continue;
            }
            TPacket merged; // takes the count vector of the first block
            merged.MergePacket(by_width, s, t);
            maybe_seeds.push_back(std::move(merged));
            maybe_xy_num_seek.insert(std::move(seek));
            ++pending_;
        }
    }
}

void TSeeds::AddPinwheels() {
    int32_t mx = p_max_x;
    int32_t my = p_max_y;
    for (size_t i = 1; i < seedlist.size(); ++i) {
        mx = std::min(mx, seedlist[i].p_cx);
        my = std::min(my, seedlist[i].p_cy);
    }
    // The sizes of the seeds side by side: the walks below read little else of most seeds.
    std::vector<SeedExtent> sizes;
    auto extend_sizes = [&] {
        for (size_t i = sizes.size(); i < seedlist.size(); ++i) {
            sizes.push_back({seedlist[i].p_cx, seedlist[i].p_cy, -1, 0});
        }
    };
    extend_sizes();
    const size_t count = seedlist.size();
    for (size_t pi = 1; pi < count; ++pi) {
        for (size_t qi = 1; qi < count; ++qi) {
            const int64_t cx = int64_t{sizes[pi].cx} + sizes[qi].cx;
            const int64_t cy = int64_t{sizes[pi].cy} + sizes[qi].cy;
            if (cx > p_max_x || cy > p_max_y ||
                !sheets.IsInSheets(static_cast<int32_t>(cx), static_cast<int32_t>(cy))) {
                continue;
            }
            // Adding a seed below may move the list: p and q are not used after that.
            const TPacket& p = seedlist[pi];
            const TPacket& q = seedlist[qi];
            const int32_t hole_x = std::abs(p.p_cx - q.p_cx);
            const int32_t hole_y = std::abs(p.p_cy - q.p_cy);
            if (hole_x < mx || hole_y < my) {
                continue;
            }
            if ((p.p_cx > q.p_cx && p.p_cy > q.p_cy) || (q.p_cx > p.p_cx && q.p_cy > p.p_cy)) {
                continue;
            }
            if (SumOverflows(p.numbers, q.numbers, parts, 2, 2)) {
                continue;
            }
            TPacket pinwheel(count_template_);
            pinwheel.p_cx = static_cast<int32_t>(cx);
            pinwheel.p_cy = static_cast<int32_t>(cy);
            pinwheel.AddPacketOffset(p, {0, 0});
            pinwheel.AddPacketOffset(q, {0, p.p_cy});
            pinwheel.AddPacketOffset(q, {p.p_cx, 0});
            pinwheel.AddPacketOffset(p, {q.p_cx, q.p_cy});
            if (maybe_xy_num_seek.contains(pinwheel.SeekString())) {
                continue;
            }
            const TPoint hole = p.p_cx < q.p_cx ? TPoint{p.p_cx, q.p_cy} : TPoint{q.p_cx, p.p_cy};
            const double hole_sides = static_cast<double>(hole_x) + hole_y;
            bool filled = false;
            const size_t fillers = seedlist.size();
            extend_sizes();
            for (size_t ri = 1; ri < fillers; ++ri) {
                const SeedExtent r_size = sizes[ri];
                if (r_size.cx > hole_x || r_size.cy > hole_y ||
                    (static_cast<double>(r_size.cx) + r_size.cy) / hole_sides < 0.95) {
                    continue;
                }
                const TPacket& r = seedlist[ri];
                if (SumOverflows(pinwheel.numbers, r.numbers, parts)) {
                    continue;
                }
                TPacket with_filler(pinwheel);
                with_filler.AddPacketOffset(r, hole);
                std::string seek = with_filler.SeekString();
                if (maybe_xy_num_seek.insert(seek).second) {
                    filled = true;
                    AddSeed(with_filler);
                }
            }
            if (!filled && pinwheel.UtRateX(false, 1.0) > 97.0) {
                maybe_xy_num_seek.insert(pinwheel.SeekString());
                AddSeed(pinwheel);
            }
            ProgressEveryTenthSeed();
            if (static_cast<int>(seedlist.size()) > kSeedsForPinwheels) {
                return;
            }
        }
    }
}

} // namespace kerfline
