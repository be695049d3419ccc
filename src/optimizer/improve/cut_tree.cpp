/*
 * Keeps one sheet's guillotine layout as a tree stored in a flat node vector, where indexes stand
 * for the parent, first and last child, and prev and next sibling links, and -1 means none. Insert
 * splits a leftover leaf into a piece and new leftovers. When the parent already cuts the same
 * way, the new nodes are spliced into the parent, so a node never holds its own kind. Remove turns
 * a piece back into a leftover, and Normalize merges and dissolves nodes upwards from there. Freed
 * slots go on a free list that NewNode reuses, so an index names the same node only while that
 * node is in the tree.
 */
#include "optimizer/improve/cut_tree.h"

#include <cassert>

namespace kerfline::improve {

// The node vector and free list start empty here, so the root of a fresh tree is always node 0.
CutTree::CutTree(int32_t width, int32_t height) : width_(width), height_(height) {
    root_ = NewNode(Kind::kLeftover, 0, 0, width, height);
}

// A slot from the free list is taken before the vector grows. emplace_back may reallocate, so a
// Node reference held across this call can dangle; that is why Insert copies its leftover by
// value. The slot is reset to a default Node, so no stale link survives reuse.
int32_t CutTree::NewNode(Kind kind, int32_t x, int32_t y, int32_t w, int32_t h) {
    int32_t index;
    if (!unused_.empty()) {
        index = unused_.back();
        unused_.pop_back();
    } else {
        index = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& n = at(index);
    n = Node{};
    n.kind = kind;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    return index;
}

// The reset marks the slot kUnused, so any scan of nodes() that checks kind passes over it.
void CutTree::FreeNode(int32_t index) {
    at(index) = Node{};
    unused_.push_back(index);
}

void CutTree::Link(int32_t a, int32_t b) {
    at(a).next = b;
    at(b).prev = a;
}

// Clearing the chain's outer ends lets a chain built with Link become the whole child list, and
// the walk stops at last because its next was just cleared.
void CutTree::SetChildren(int32_t parent, int32_t first, int32_t last) {
    Node& p = at(parent);
    p.first = first;
    p.last = last;
    at(first).prev = -1;
    at(last).next = -1;
    for (int32_t c = first; c != -1; c = at(c).next) {
        at(c).parent = parent;
    }
}

// old is copied because its links are read after its neighbours and parent are rewired. Only a
// chain of one may replace the root, since a root has no parent to hold siblings. old itself keeps
// its stale links; callers either free it or reuse it.
void CutTree::ReplaceInParent(int32_t old, int32_t first, int32_t last) {
    const Node o = at(old);
    for (int32_t c = first;; c = at(c).next) {
        at(c).parent = o.parent;
        if (c == last) {
            break;
        }
    }
    if (o.parent == -1) {
        assert(first == last);
        root_ = first;
        at(first).prev = -1;
        at(first).next = -1;
        return;
    }
    at(first).prev = o.prev;
    at(last).next = o.next;
    if (o.prev != -1) {
        at(o.prev).next = first;
    } else {
        at(o.parent).first = first;
    }
    if (o.next != -1) {
        at(o.next).prev = last;
    } else {
        at(o.parent).last = last;
    }
}

bool CutTree::Allows(int32_t leftover, int32_t w, int32_t h, FirstCut cut,
                     int32_t min_strip) const {
    const Node& l = node(leftover);
    if (l.kind != Kind::kLeftover || w > l.w || h > l.h) {
        return false;
    }
    if (min_strip <= 0) {
        return true;
    }
    // A strip left beside the box is either none or wide enough to be broken off. Both cuts
    // leave the same two gaps, only the pieces they fall into differ.
    (void)cut;
    // Example with min_strip 30 on a leftover 1000 x 600: a box 980 x 600 leaves gap_x 20 and is
    // refused, while a box 960 x 600 leaves 40 and 0 and is allowed.
    const int32_t gap_x = l.w - w;
    const int32_t gap_y = l.h - h;
    return (gap_x == 0 || gap_x >= min_strip) && (gap_y == 0 || gap_y >= min_strip);
}

int32_t CutTree::Insert(int32_t leftover, int32_t w, int32_t h, FirstCut cut, int32_t piece,
                        bool turned) {
    // A copy, because NewNode can reallocate nodes_. The piece always takes the leftover's
    // top-left corner. The leftover's node is either reused as the new inner node or replaced and
    // freed.
    const Node l = at(leftover);
    assert(l.kind == Kind::kLeftover && w <= l.w && h <= l.h);
    const int32_t item = NewNode(Kind::kPiece, l.x, l.y, w, h);
    at(item).piece = piece;
    at(item).turned = turned;
    const Kind parent_kind = l.parent == -1 ? Kind::kUnused : at(l.parent).kind;

    // The first cut splits the leftover along one axis into the strip holding the box and the
    // rest; the strip is then split along the other axis into the box and what is beside it.
    const bool column = cut == FirstCut::kColumn;
    const Kind outer = column ? Kind::kColumns : Kind::kRows;
    const Kind inner = column ? Kind::kRows : Kind::kColumns;
    // Example, column cut, leftover 1000 x 600 at (0,0), box 400 x 250: a row node (0,0) 400 x 600
    // holds the piece and a leftover (0,250) 400 x 350, and a leftover (400,0) 600 x 600 follows
    // it.
    const bool strip_is_whole = column ? w == l.w : h == l.h;
    const bool box_fills_strip = column ? h == l.h : w == l.w;

    // The strip's content: the box alone, or the box followed by the space beside it.
    auto strip_rest = [&] {
        return column ? NewNode(Kind::kLeftover, l.x, l.y + h, w, l.h - h)
                      : NewNode(Kind::kLeftover, l.x + w, l.y, l.w - w, h);
    };

    if (strip_is_whole) {
        if (box_fills_strip) {
            ReplaceInParent(leftover, item, item);
            FreeNode(leftover);
            return item;
        }
        const int32_t rest = strip_rest();
        Link(item, rest);
        // When the parent already cuts along the inner axis, the piece and its rest join the
        // parent's own children. Otherwise the leftover becomes the inner node. A root's
        // parent_kind is kUnused, so a root leftover is always reused in place.
        if (parent_kind == inner) {
            ReplaceInParent(leftover, item, rest);
            FreeNode(leftover);
        } else {
            at(leftover).kind = inner;
            SetChildren(leftover, item, rest);
        }
        return item;
    }

    int32_t strip = item;
    if (!box_fills_strip) {
        strip = column ? NewNode(inner, l.x, l.y, w, l.h) : NewNode(inner, l.x, l.y, l.w, h);
        const int32_t rest = strip_rest();
        Link(item, rest);
        SetChildren(strip, item, rest);
    }
    const int32_t beyond = column ? NewNode(Kind::kLeftover, l.x + w, l.y, l.w - w, l.h)
                                  : NewNode(Kind::kLeftover, l.x, l.y + h, l.w, l.h - h);
    Link(strip, beyond);
    // The same rule one level out: the strip and the space beyond it join a parent of the outer
    // kind directly.
    if (parent_kind == outer) {
        ReplaceInParent(leftover, strip, beyond);
        FreeNode(leftover);
    } else {
        at(leftover).kind = outer;
        SetChildren(leftover, strip, beyond);
    }
    return item;
}

void CutTree::Remove(int32_t piece_node) {
    Node& n = at(piece_node);
    assert(n.kind == Kind::kPiece);
    n.kind = Kind::kLeftover;
    n.piece = -1;
    n.turned = false;
    // A piece at the root filled the whole sheet; it simply becomes the leftover covering it.
    if (n.parent != -1) {
        Normalize(n.parent);
    }
}

void CutTree::Normalize(int32_t parent) {
    int32_t p = parent;
    // The walk climbs because dissolving a node can put its child beside leftovers in the
    // grandparent, and those must merge there too.
    while (p != -1) {
        const bool columns = at(p).kind == Kind::kColumns;
        // Neighbouring leftovers become one.
        for (int32_t c = at(p).first; c != -1;) {
            const int32_t d = at(c).next;
            if (d != -1 && at(c).kind == Kind::kLeftover && at(d).kind == Kind::kLeftover) {
                // Children run in order of position, so c keeps its top-left corner and grows by
                // d's size along the parent's axis. c is not advanced, so it can also swallow the
                // leftover after d. Example in a column node: leftovers 300 and 200 wide become
                // one 500 wide.
                if (columns) {
                    at(c).w += at(d).w;
                } else {
                    at(c).h += at(d).h;
                }
                const int32_t after = at(d).next;
                at(c).next = after;
                if (after != -1) {
                    at(after).prev = c;
                } else {
                    at(p).last = c;
                }
                FreeNode(d);
                continue;
            }
            c = d;
        }
        const int32_t only = at(p).first;
        if (only == -1 || at(only).next != -1) {
            return;
        }
        // A node with one child is that child: the child takes its place.
        const int32_t grand = at(p).parent;
        ReplaceInParent(p, only, only);
        FreeNode(p);
        // only can share grand's kind only when it is an inner node, since its kind differs from
        // p's and p's differs from grand's. Lifting its children restores the rule.
        if (grand != -1 && at(only).kind == at(grand).kind) {
            // A column node inside a column node: its columns become the outer node's own.
            const int32_t first = at(only).first;
            const int32_t last = at(only).last;
            ReplaceInParent(only, first, last);
            FreeNode(only);
        }
        p = grand;
    }
}

} // namespace kerfline::improve
