#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kerfline::improve {

// Which cut frees a box in a leftover first: a column as wide as the box (cut along y), or a row
// as high as the box (cut along x).
enum class FirstCut : uint8_t { kColumn, kRow };

// One sheet's layout as a tree of edge-to-edge cuts: every inner node is split into columns or
// rows that fill it completely, every leaf is a piece or a leftover. A layout kept this way is
// cuttable by guillotine cuts whatever is inserted or removed, and the space a removed piece gives
// back merges with the leftovers beside it. Children of a column node are never column nodes (and
// rows never hold rows), so neighbouring leftovers are always siblings.
//
// Pieces are identified by the number the caller gives them; a piece keeps its node while it is
// in the tree. Positions are relative to the sheet's top-left corner.
class CutTree {
public:
    enum class Kind : uint8_t { kUnused, kLeftover, kPiece, kColumns, kRows };

    struct Node {
        int32_t x = 0;
        int32_t y = 0;
        int32_t w = 0;
        int32_t h = 0;
        Kind kind = Kind::kUnused;
        bool turned = false;
        int32_t piece = -1;
        int32_t parent = -1;
        int32_t first = -1;
        int32_t last = -1;
        int32_t prev = -1;
        int32_t next = -1;
    };

    CutTree() = default;
    // An empty sheet: one leftover covering it.
    CutTree(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t root() const { return root_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& node(int32_t index) const { return nodes_[static_cast<size_t>(index)]; }

    // Whether a box of w x h goes into leftover `leftover` with this first cut without leaving a
    // strip narrower than `min_strip` beside it (0 allows any strip).
    bool Allows(int32_t leftover, int32_t w, int32_t h, FirstCut cut, int32_t min_strip) const;
    // Puts a piece of w x h into the top-left corner of the leftover; the rest of the leftover
    // stays free. Returns the piece's node. The box must fit.
    int32_t Insert(int32_t leftover, int32_t w, int32_t h, FirstCut cut, int32_t piece,
                   bool turned);
    // Gives the piece's place back as free space, merged with the leftovers beside it.
    void Remove(int32_t piece_node);

private:
    int32_t NewNode(Kind kind, int32_t x, int32_t y, int32_t w, int32_t h);
    void FreeNode(int32_t index);
    // Puts the chain first..last (linked by prev/next) in place of `old` in old's parent.
    void ReplaceInParent(int32_t old, int32_t first, int32_t last);
    void SetChildren(int32_t parent, int32_t first, int32_t last);
    void Link(int32_t a, int32_t b);
    // Merges neighbouring leftovers under `parent` and dissolves nodes left with one child, up
    // to the root.
    void Normalize(int32_t parent);
    Node& at(int32_t index) { return nodes_[static_cast<size_t>(index)]; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t root_ = -1;
    std::vector<Node> nodes_;
    std::vector<int32_t> unused_;
};

} // namespace kerfline::improve
