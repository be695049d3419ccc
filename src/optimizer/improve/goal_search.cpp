/*
 * Searches for a packing of every required piece onto sheets by ruin and recreate. A state holds
 * one cut tree per used sheet. Ruin takes pieces off a few sheets, Recreate puts the left-over
 * pieces back by a best-fit rule, and a late-acceptance test decides whether the trial replaces
 * the current state. Each time every piece is placed, Run records the state, tightens the material
 * bound to it and empties the weakest sheet to look for fewer or cheaper sheets. States share
 * unchanged sheets through shared pointers, and only Writable copies one. work_ counts effort
 * across calls and bounds each Run by its budget.
 */
#include "optimizer/improve/goal_search.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kerfline::improve {

namespace {

// How many earlier states the late acceptance compares with.
constexpr size_t kHistory = 100;

// a / b < c / d for non-negative values, without rounding.
bool RatioLess(int64_t a, int64_t b, int64_t c, int64_t d) {
    // Cross-multiplying replaces the division: 3/4 < 2/3 becomes 3*3 < 2*4, that is 9 < 8, which
    // is false. The products of two 64-bit values need up to 128 bits.
    return static_cast<__int128>(a) * d < static_cast<__int128>(c) * b;
}

} // namespace

GoalSearch::GoalSearch(const Problem& problem, uint64_t seed, const StopRequest* stop)
    : problem_(problem), random_(seed), stop_(stop) {
    sheet_order_.resize(problem_.sheets.size());
    std::iota(sheet_order_.begin(), sheet_order_.end(), 0);
    // New sheets: the first tier first, then the cheapest material per area, then the largest.
    std::stable_sort(sheet_order_.begin(), sheet_order_.end(), [&](int32_t a, int32_t b) {
        const SheetKind& x = problem_.sheets[static_cast<size_t>(a)];
        const SheetKind& y = problem_.sheets[static_cast<size_t>(b)];
        if (x.tier != y.tier) {
            return x.tier < y.tier;
        }
        // Cost times area of sheets in micrometres outgrows 64 bits: compared in 128.
        const __int128 x_per_area = static_cast<__int128>(x.material) * y.Area();
        const __int128 y_per_area = static_cast<__int128>(y.material) * x.Area();
        if (x_per_area != y_per_area) {
            return x_per_area < y_per_area;
        }
        return x.Area() > y.Area();
    });
}

GoalSearch::Bin& GoalSearch::Writable(State& state, size_t bin) {
    // States share the sheets they have in common; a sheet is copied when one of them changes it.
    std::shared_ptr<Bin>& shared = state.bins[bin];
    // The copy is charged to work_ by its node count, so copying large sheets uses up the budget.
    // A sheet held by one state alone is changed in place.
    if (shared.use_count() > 1) {
        shared = std::make_shared<Bin>(*shared);
        work_ += static_cast<int64_t>(shared->tree.nodes().size());
    }
    return *shared;
}

std::optional<Packing> GoalSearch::Run(const Material& limit, int64_t budget,
                                       const std::optional<Material>& floor) {
    // work_ keeps growing across calls, so each Run gets budget more units. best_material starts
    // at limit, and Insert opens a sheet only while the material stays strictly below it. A result
    // must therefore beat limit, and after each record it must beat the last packing.
    const int64_t stop_at = work_ + budget;
    State state;
    state.used.assign(problem_.sheets.size(), 0);
    state.material = Material(problem_.tiers);
    std::vector<int32_t> pieces;
    // Each kind appears as often as its required count: required counts 2 and 1 give pieces {0, 0,
    // 1}.
    for (size_t k = 0; k < problem_.kinds.size(); ++k) {
        pieces.insert(pieces.end(), static_cast<size_t>(problem_.kinds[k].required),
                      static_cast<int32_t>(k));
    }
    std::optional<State> best;
    Material best_material = limit;
    Recreate(state, std::move(pieces), best_material);

    // Late acceptance: every slot starts at the first state's left-over area, and each slot is
    // compared again kHistory iterations later.
    std::vector<int64_t> history(kHistory, state.left_over_area);
    // A packing of every piece: record it and empty the weakest sheet to look for a better one.
    auto record = [&] {
        best = state;
        best_material = state.material;
        ++improvements_;
        last_improvement_work_ = work_;
        // With a floor, the search ends once floor no longer compares below the best material.
        // Otherwise emptying a sheet leaves pieces unplaced again, and the history restarts at the
        // new left-over area.
        if (floor && !(*floor < best_material)) {
            return true;
        }
        RemoveWeakestBin(state);
        std::fill(history.begin(), history.end(), state.left_over_area);
        return false;
    };
    bool done = state.left_over.empty() && record();
    // The loop also ends when no sheet is left, since Ruin would have nothing to take.
    for (size_t iteration = 0; !done && work_ < stop_at && !state.bins.empty(); ++iteration) {
        // A stop asked for from another thread; it changes nothing else the search does.
        if (stop_ != nullptr && stop_->Requested()) {
            throw WorkStopped();
        }
        // Only the pointer vector is copied; sheets stay shared with state until Writable copies
        // one. The trial's left_over holds the pieces Ruin took plus any never placed, and all of
        // them are recreated.
        State trial = state;
        Ruin(trial);
        std::vector<int32_t> again = std::move(trial.left_over);
        trial.left_over.clear();
        trial.left_over_area = 0;
        Recreate(trial, std::move(again), best_material);
        int64_t& past = history[iteration % history.size()];
        // The trial wins if it leaves no more area than the current state or than the state
        // kHistory iterations back.
        if (trial.left_over_area <= past || trial.left_over_area <= state.left_over_area) {
            state = std::move(trial);
        }
        past = state.left_over_area;
        done = state.left_over.empty() && record();
    }
    if (!best) {
        return std::nullopt;
    }
    // Optional pieces are added to the best packing only after the search, so they never decide
    // which packing wins.
    FillOptional(*best);
    return ToPacking(*best);
}

void GoalSearch::FillOptional(State& state) {
    std::vector<int32_t> kinds;
    for (size_t k = 0; k < problem_.kinds.size(); ++k) {
        if (problem_.kinds[k].optional > 0) {
            kinds.push_back(static_cast<int32_t>(k));
        }
    }
    // Largest area first; equal areas keep kind index order.
    std::stable_sort(kinds.begin(), kinds.end(), [&](int32_t a, int32_t b) {
        return problem_.kinds[static_cast<size_t>(a)].Area() >
               problem_.kinds[static_cast<size_t>(b)].Area();
    });
    // Only the sheets already used: the material must not grow.
    const Material limit = state.material;
    const int saved_blink = blink_;
    // Cleared so no spot is skipped by chance while filling, then restored for later runs.
    blink_ = 0;
    for (int32_t kind : kinds) {
        // Free space only shrinks, so a kind that did not fit once never fits again.
        for (int32_t n = 0; n < problem_.kinds[static_cast<size_t>(kind)].optional; ++n) {
            if (!Insert(state, kind, limit)) {
                break;
            }
        }
    }
    blink_ = saved_blink;
}

void GoalSearch::Ruin(State& state) {
    // One sheet, plus one more on each of two random draws, so one to three; the same sheet can be
    // picked twice.
    int bins = 1;
    if (random_.Chance(400)) {
        ++bins;
    }
    if (random_.Chance(150)) {
        ++bins;
    }
    for (int i = 0; i < bins && !state.bins.empty(); ++i) {
        size_t b = static_cast<size_t>(random_.Below(static_cast<int32_t>(state.bins.size())));
        if (random_.Chance(500)) {
            // Rather the emptier of two.
            const size_t other =
                static_cast<size_t>(random_.Below(static_cast<int32_t>(state.bins.size())));
            const Bin& x = *state.bins[b];
            const Bin& y = *state.bins[other];
            // other replaces b when its ratio of used area to sheet area is lower.
            if (RatioLess(y.used, problem_.sheets[static_cast<size_t>(y.sheet)].Area(), x.used,
                          problem_.sheets[static_cast<size_t>(x.sheet)].Area())) {
                b = other;
            }
        }
        if (random_.Chance(250)) {
            RemoveAll(state, b);
        } else {
            RemoveSome(state, b);
        }
    }
    // Sheets left without pieces are dropped, and their material is given back.
    DropEmptyBins(state);
}

void GoalSearch::RemoveAll(State& state, size_t bin) {
    Bin& b = Writable(state, bin);
    // Each piece node's number is its kind index, as Insert stores it, so kinds go straight to
    // left_over. A fresh tree replaces the old one, and the emptied sheet stays in bins until
    // DropEmptyBins.
    for (const CutTree::Node& n : b.tree.nodes()) {
        if (n.kind == CutTree::Kind::kPiece) {
            state.left_over.push_back(n.piece);
            state.left_over_area += problem_.kinds[static_cast<size_t>(n.piece)].Area();
        }
    }
    b.tree = CutTree(b.tree.width(), b.tree.height());
    b.used = 0;
    b.pieces = 0;
}

void GoalSearch::RemoveSome(State& state, size_t bin) {
    Bin& b = Writable(state, bin);
    std::vector<int32_t> nodes;
    const auto& all = b.tree.nodes();
    // Sometimes it takes every piece under one random inner node other than the root. Otherwise,
    // or when that block held no piece, it draws a count from 1 to the number of pieces, and a
    // partial shuffle picks that many distinct piece nodes.
    if (random_.Chance(500)) {
        // The pieces under one cut: a block of neighbours.
        std::vector<int32_t> inner;
        for (size_t i = 0; i < all.size(); ++i) {
            const CutTree::Kind kind = all[i].kind;
            if ((kind == CutTree::Kind::kColumns || kind == CutTree::Kind::kRows) &&
                static_cast<int32_t>(i) != b.tree.root()) {
                inner.push_back(static_cast<int32_t>(i));
            }
        }
        if (!inner.empty()) {
            const int32_t top =
                inner[static_cast<size_t>(random_.Below(static_cast<int32_t>(inner.size())))];
            std::vector<int32_t> stack{top};
            while (!stack.empty()) {
                const int32_t n = stack.back();
                stack.pop_back();
                if (all[static_cast<size_t>(n)].kind == CutTree::Kind::kPiece) {
                    nodes.push_back(n);
                }
                for (int32_t c = all[static_cast<size_t>(n)].first; c != -1;
                     c = all[static_cast<size_t>(c)].next) {
                    stack.push_back(c);
                }
            }
        }
    }
    if (nodes.empty()) {
        std::vector<int32_t> pieces;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind == CutTree::Kind::kPiece) {
                pieces.push_back(static_cast<int32_t>(i));
            }
        }
        if (pieces.empty()) {
            return;
        }
        const int32_t take = 1 + random_.Below(static_cast<int32_t>(pieces.size()));
        for (int32_t i = 0; i < take; ++i) {
            const int32_t j = i + random_.Below(static_cast<int32_t>(pieces.size()) - i);
            std::swap(pieces[static_cast<size_t>(i)], pieces[static_cast<size_t>(j)]);
            nodes.push_back(pieces[static_cast<size_t>(i)]);
        }
    }
    // Remove and Normalize never free or move a node still holding a piece, so the indexes
    // collected above stay valid while earlier ones are removed.
    for (int32_t n : nodes) {
        const int32_t kind = b.tree.node(n).piece;
        const int64_t area = problem_.kinds[static_cast<size_t>(kind)].Area();
        b.tree.Remove(n);
        b.used -= area;
        --b.pieces;
        state.left_over.push_back(kind);
        state.left_over_area += area;
        work_ += 4;
    }
}

void GoalSearch::DropEmptyBins(State& state) {
    // bins is compacted in place, keeping its order. Each emptied sheet lowers its kind's use
    // count by one and takes its share off the material; Add gets the count as it stood before the
    // decrement.
    size_t kept = 0;
    for (size_t b = 0; b < state.bins.size(); ++b) {
        if (state.bins[b]->pieces == 0) {
            const int32_t s = state.bins[b]->sheet;
            state.material.Add(problem_.sheets[static_cast<size_t>(s)],
                               state.used[static_cast<size_t>(s)], -1, problem_.tiers);
            --state.used[static_cast<size_t>(s)];
            continue;
        }
        state.bins[kept++] = std::move(state.bins[b]);
    }
    state.bins.resize(kept);
}

void GoalSearch::SortPieces(std::vector<int32_t>& pieces) {
    // One draw picks the rule for the whole call. Below 60, pieces sort by area then longer side;
    // below 75, by longer then shorter side; below 88, by width then height; otherwise by height
    // then width. Larger keys come first, and ties go to the lower kind index. Example: a 300 x
    // 200 piece (area 60000) goes before a 400 x 100 piece (area 40000) by area, but after it by
    // longer side.
    const int rule = random_.Below(100);
    auto key = [&](int32_t k) {
        const PieceKind& p = problem_.kinds[static_cast<size_t>(k)];
        const int64_t longer = std::max(p.w, p.h);
        const int64_t shorter = std::min(p.w, p.h);
        if (rule < 60) {
            return std::pair<int64_t, int64_t>{p.Area(), longer};
        }
        if (rule < 75) {
            return std::pair<int64_t, int64_t>{longer, shorter};
        }
        if (rule < 88) {
            return std::pair<int64_t, int64_t>{p.w, p.h};
        }
        return std::pair<int64_t, int64_t>{p.h, p.w};
    };
    std::stable_sort(pieces.begin(), pieces.end(), [&](int32_t a, int32_t b) {
        const auto ka = key(a);
        const auto kb = key(b);
        if (ka != kb) {
            return ka > kb;
        }
        return a < b;
    });
}

void GoalSearch::Recreate(State& state, std::vector<int32_t> pieces, const Material& limit) {
    SortPieces(pieces);
    for (int32_t kind : pieces) {
        // A piece that fits no sheet, not even a new one within limit, is kept with its area, so
        // Run can compare trials by left-over area.
        if (!Insert(state, kind, limit)) {
            state.left_over.push_back(kind);
            state.left_over_area += problem_.kinds[static_cast<size_t>(kind)].Area();
        }
    }
}

void GoalSearch::ConsiderLeftover(const Bin& bin, int32_t bin_index, int32_t node, int32_t kind,
                                  Option& best) {
    const CutTree::Node& l = bin.tree.node(node);
    const PieceKind& p = problem_.kinds[static_cast<size_t>(kind)];
    for (int turn = 0; turn < 2; ++turn) {
        // The second orientation is tried only for kinds that may turn and are not square, since a
        // turned square is the same box.
        if (turn == 1 && (!p.can_turn || p.w == p.h)) {
            break;
        }
        const int32_t w = turn == 0 ? p.w : p.h;
        const int32_t h = turn == 0 ? p.h : p.w;
        if (w > l.w || h > l.h) {
            continue;
        }
        // The free space whose shorter leftover side is the smallest, then the least area left:
        // it leaves strips the next pieces still fit across (measured on the bin-packing
        // classes, it saves a few sheets more than fitting by area first).
        const int64_t short_side = std::min(l.w - w, l.h - h);
        const int64_t tie = static_cast<int64_t>(l.w) * l.h - static_cast<int64_t>(w) * h;
        // Lower short_side wins, then lower tie. An equal pair keeps the spot found first, so
        // earlier sheets and lower node indexes win ties.
        if (short_side > best.short_side || (short_side == best.short_side && tie >= best.tie)) {
            continue;
        }
        // Of the two cuts, the one that leaves the larger free piece.
        const int64_t column_big =
            std::max(static_cast<int64_t>(w) * (l.h - h), static_cast<int64_t>(l.w - w) * l.h);
        const int64_t row_big =
            std::max(static_cast<int64_t>(l.w - w) * h, static_cast<int64_t>(l.w) * (l.h - h));
        const FirstCut first = column_big >= row_big ? FirstCut::kColumn : FirstCut::kRow;
        const FirstCut second = first == FirstCut::kColumn ? FirstCut::kRow : FirstCut::kColumn;
        FirstCut cut = first;
        if (!bin.tree.Allows(node, w, h, first, problem_.min_strip)) {
            if (!bin.tree.Allows(node, w, h, second, problem_.min_strip)) {
                continue;
            }
            cut = second;
        }
        // With blink_ set, a spot that passed every test may still be passed over at random.
        if (blink_ > 0 && random_.Chance(blink_)) {
            continue;
        }
        best = Option{bin_index, bin.sheet, node, turn == 1, cut, short_side, tie};
    }
}

bool GoalSearch::Insert(State& state, int32_t kind, const Material& limit) {
    const PieceKind& p = problem_.kinds[static_cast<size_t>(kind)];
    const int64_t area = p.Area();
    Option best;
    best.short_side = std::numeric_limits<int64_t>::max();
    best.tie = std::numeric_limits<int64_t>::max();
    for (size_t b = 0; b < state.bins.size(); ++b) {
        const Bin& bin = *state.bins[b];
        const SheetKind& sheet = problem_.sheets[static_cast<size_t>(bin.sheet)];
        ++work_;
        // A sheet with less free area than the piece cannot hold it, so its leftovers are not
        // scanned. work_ counts each sheet and each leftover looked at.
        if (sheet.Area() - bin.used < area) {
            continue;
        }
        const auto& nodes = bin.tree.nodes();
        for (size_t n = 0; n < nodes.size(); ++n) {
            if (nodes[n].kind == CutTree::Kind::kLeftover) {
                ++work_;
                ConsiderLeftover(bin, static_cast<int32_t>(b), static_cast<int32_t>(n), kind, best);
            }
        }
    }
    if (best.bin < 0) {
        // A new sheet, when one is left and the material stays below the limit.
        for (int32_t s : sheet_order_) {
            const SheetKind& sheet = problem_.sheets[static_cast<size_t>(s)];
            if (state.used[static_cast<size_t>(s)] >= sheet.most) {
                continue;
            }
            Material after = state.material;
            after.Add(sheet, state.used[static_cast<size_t>(s)], 1, problem_.tiers);
            if (!(after < limit)) {
                continue;
            }
            auto fresh = std::make_shared<Bin>();
            fresh->sheet = s;
            fresh->tree = CutTree(sheet.w, sheet.h);
            Option option;
            option.short_side = std::numeric_limits<int64_t>::max();
            option.tie = std::numeric_limits<int64_t>::max();
            const int saved_blink = blink_;
            // Off so the fresh sheet's single leftover is not skipped by chance.
            blink_ = 0;
            // The index given is the position the sheet takes once it is pushed.
            ConsiderLeftover(*fresh, static_cast<int32_t>(state.bins.size()), fresh->tree.root(),
                             kind, option);
            blink_ = saved_blink;
            if (option.node < 0) {
                continue;
            }
            state.material = std::move(after);
            ++state.used[static_cast<size_t>(s)];
            state.bins.push_back(std::move(fresh));
            best = option;
            break;
        }
        if (best.node < 0) {
            return false;
        }
    }
    // For a fresh sheet, Writable finds a single owner and copies nothing.
    Bin& bin = Writable(state, static_cast<size_t>(best.bin));
    const int32_t w = best.turned ? p.h : p.w;
    const int32_t h = best.turned ? p.w : p.h;
    bin.tree.Insert(best.node, w, h, best.cut, kind, best.turned);
    bin.used += area;
    ++bin.pieces;
    work_ += 4;
    return true;
}

void GoalSearch::RemoveWeakestBin(State& state) {
    if (state.bins.empty()) {
        return;
    }
    // The sheet whose material counts most, and of those the emptiest.
    auto rank = [&](const Bin& bin) {
        const SheetKind& sheet = problem_.sheets[static_cast<size_t>(bin.sheet)];
        const bool bought = state.used[static_cast<size_t>(bin.sheet)] > sheet.stock;
        return bought ? -1 : problem_.tiers - 1 - sheet.tier;
    };
    size_t weakest = 0;
    for (size_t b = 1; b < state.bins.size(); ++b) {
        const Bin& x = *state.bins[b];
        const Bin& y = *state.bins[weakest];
        const int rx = rank(x);
        const int ry = rank(y);
        if (rx != ry) {
            if (rx < ry) {
                weakest = b;
            }
            continue;
        }
        if (RatioLess(x.used, problem_.sheets[static_cast<size_t>(x.sheet)].Area(), y.used,
                      problem_.sheets[static_cast<size_t>(y.sheet)].Area())) {
            weakest = b;
        }
    }
    RemoveAll(state, weakest);
    DropEmptyBins(state);
}

Packing GoalSearch::ToPacking(const State& state) const {
    Packing packing;
    packing.reserve(state.bins.size());
    // Sheets come in bins order, and pieces in node index order, each with its kind index,
    // top-left position and turn flag.
    for (const auto& bin : state.bins) {
        PackedSheet sheet;
        sheet.sheet = bin->sheet;
        for (const CutTree::Node& n : bin->tree.nodes()) {
            if (n.kind == CutTree::Kind::kPiece) {
                sheet.pieces.push_back({n.piece, n.x, n.y, n.turned});
            }
        }
        packing.push_back(std::move(sheet));
    }
    return packing;
}

} // namespace kerfline::improve
