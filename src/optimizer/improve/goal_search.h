#pragma once

#include "core/progress.h"
#include "optimizer/improve/cut_tree.h"
#include "optimizer/improve/problem.h"
#include "optimizer/improve/search_random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kerfline::improve {

// Looks for a packing of the required pieces into less material than a given one. The search
// keeps a set of sheets below that material and the pieces that do not fit yet; it takes pieces
// out of a few sheets and puts them back, together with the pieces left over, one by one into
// the best-fitting free space (ruin and recreate), and keeps a change when no more piece area is
// left over than a while ago (late acceptance). Once every piece fits, the packing is recorded,
// its weakest sheet is emptied, and the search goes on for a packing with one sheet less.
//
// Work is counted in units (free spaces looked at, pieces moved), never by a clock, so the same
// problem, seed and budget give the same packing.
class GoalSearch {
public:
    // A request on `stop` ends the search at its next step by throwing WorkStopped.
    GoalSearch(const Problem& problem, uint64_t seed, const StopRequest* stop = nullptr);

    // The best packing found below `limit`, if any, after at most `budget` units of work; stops
    // early when a packing reaches `floor` (the material no packing can go below). The packing
    // holds every required piece and as many optional ones as fit in its sheets.
    std::optional<Packing> Run(const Material& limit, int64_t budget,
                               const std::optional<Material>& floor);

    int64_t work() const { return work_; }
    // Complete packings found on the way (each better than the one before).
    int improvements() const { return improvements_; }
    // The work done when the last of them was found.
    int64_t last_improvement_work() const { return last_improvement_work_; }

private:
    struct Bin {
        int32_t sheet = 0;
        CutTree tree;
        int64_t used = 0; // area of the pieces in it
        int32_t pieces = 0;
    };

    struct State {
        std::vector<std::shared_ptr<Bin>> bins;
        std::vector<int32_t> left_over; // piece kinds, one entry per piece not placed
        std::vector<int32_t> used;      // sheets of each kind
        Material material;
        int64_t left_over_area = 0;
    };

    struct Option {
        int32_t bin = -1; // -1: a new sheet of kind `sheet`
        int32_t sheet = -1;
        int32_t node = -1;
        bool turned = false;
        FirstCut cut = FirstCut::kColumn;
        int64_t short_side = 0;
        int64_t tie = 0;
    };

    Bin& Writable(State& state, size_t bin);
    void Ruin(State& state);
    void RemoveAll(State& state, size_t bin);
    void RemoveSome(State& state, size_t bin);
    void Recreate(State& state, std::vector<int32_t> pieces, const Material& limit);
    bool Insert(State& state, int32_t kind, const Material& limit);
    void ConsiderLeftover(const Bin& bin, int32_t bin_index, int32_t node, int32_t kind,
                          Option& best);
    void RemoveWeakestBin(State& state);
    void FillOptional(State& state);
    void DropEmptyBins(State& state);
    Packing ToPacking(const State& state) const;
    void SortPieces(std::vector<int32_t>& pieces);

    const Problem& problem_;
    SearchRandom random_;
    const StopRequest* stop_ = nullptr;
    int64_t work_ = 0;
    int improvements_ = 0;
    int64_t last_improvement_work_ = 0;
    // Sheet kinds in the order new sheets are opened.
    std::vector<int32_t> sheet_order_;
    // Chance (per thousand) that an insertion passes over a fitting free space.
    int blink_ = 10;
};

} // namespace kerfline::improve
