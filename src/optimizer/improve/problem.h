#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kerfline::improve {

// A part type as the improvement packs it: a box of its stored size (cut size plus one kerf,
// grinding and banding included), turned only when the part may turn.
struct PieceKind {
    int32_t w = 0;
    int32_t h = 0;
    bool can_turn = false;
    int32_t required = 0; // pieces that must be cut
    int32_t optional = 0; // pieces that may be cut beyond them
    int64_t Area() const { return static_cast<int64_t>(w) * h; }
};

// A stock entry: a sheet size with how many may be used and what one costs the job's measure.
struct SheetKind {
    int32_t w = 0;
    int32_t h = 0;
    int32_t stock = 0;    // in stock
    int32_t most = 0;     // may be used; more than the stock only where sheets can be bought
    int tier = 0;         // order of use: tier 0 is used first
    int64_t material = 0; // one sheet's area, or its price when cost decides
    int64_t Area() const { return static_cast<int64_t>(w) * h; }
};

struct Problem {
    std::vector<PieceKind> kinds;
    std::vector<SheetKind> sheets;
    int tiers = 1;
    // A strip left between a piece and its neighbour or the sheet edge is none or at least this
    // wide (0: any).
    int32_t min_strip = 0;
};

// What a result costs the job's measure, most significant first: the material of sheets that
// must be bought, then the material of each tier from the last used to the first. A smaller
// vector (compared in order) is the better result.
class Material {
public:
    Material() = default;
    explicit Material(int tiers) : values_(static_cast<size_t>(tiers) + 1, 0) {}

    // Adds (or, with a negative count, takes away) sheets of a kind, given how many of the kind
    // were used before.
    void Add(const SheetKind& sheet, int32_t used_before, int32_t count, int tiers);

    const std::vector<int64_t>& values() const { return values_; }
    friend bool operator<(const Material& a, const Material& b) { return a.values_ < b.values_; }
    friend bool operator==(const Material& a, const Material& b) = default;

private:
    std::vector<int64_t> values_;
};

// The material of a list of sheet counts (parallel to the problem's sheets).
Material MaterialOf(const Problem& problem, const std::vector<int32_t>& used);

// A packing the search found: per sheet, its kind and where its pieces lie (positions of the
// box's top-left corner from the sheet's top-left corner).
struct Placement {
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool turned = false;
};

struct PackedSheet {
    int32_t sheet = 0;
    std::vector<Placement> pieces;
};

using Packing = std::vector<PackedSheet>;

inline constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

} // namespace kerfline::improve
