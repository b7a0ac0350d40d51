// PolySweepList.h - the ordered list of a plane sweep: a skip list in the sweep's arena.
//
// A sweep keeps the items that the sweep line cuts in their order along the line, bottom to top,
// and asks three things of that order: where a new item goes, which items are its neighbours, and
// where a probe falls. A skip list (Pugh, "Skip lists: a probabilistic alternative to balanced
// trees", 1990) answers the first and the last in O(log n) expected time and the second at once,
// and two neighbouring items trade places (a crossing) by swapping them between their nodes.
// Positions are found by a predicate that holds for a prefix of the list (the items below the
// probe), so the list never compares two of its own items: an order that holds only at the sweep
// line is enough. Each node carries a copy of its item's segment, and its links lie right behind
// it, so that a search reads nodes only. Levels come from a fixed-seed generator, so runs repeat
// exactly. Nodes live in the arena; erased nodes are kept for reuse.
//
// Internal to the polygon engine.
#pragma once

#include "foundation/PolyArena.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

/// A segment with its ends in (x, then y) order: (x0, y0) is the lexicographically smaller end.
struct SweepSegment {
  int32_t x0, y0, x1, y1;
};

template <class T> class SweepList {
public:
  struct Node {
    T* item;          // null for the head
    SweepSegment seg; // the item's segment
    int level;
    Node** links; // next at levels 0..level-1, then prev at the same levels (right behind the node)

    Node* Next(int i = 0) const { return links[i]; }
    Node* Prev(int i = 0) const { return links[level + i]; }
  };

  explicit SweepList(PolyArena& arena) : m_arena(arena) { m_head = MakeNode(kMaxLevel); }
  SweepList(const SweepList&) = delete;
  SweepList& operator=(const SweepList&) = delete;

  /// The bottom end: its Next is the lowest item's node; the top end's Next is null.
  Node* Head() const { return m_head; }
  bool Empty() const { return !m_head->links[0]; }

  /// The last node that satisfies below (a predicate on nodes, true for a prefix of the list), or
  /// the head when none does.
  template <class Below> Node* LastBelow(Below below) const {
    Node* x = m_head;
    for (int i = m_level - 1; i >= 0; --i)
      for (Node* n = x->links[i]; n && below(n); n = x->links[i])
        x = n;
    return x;
  }

  /// Inserts item with its segment directly after LastBelow(below); returns its node. A hint (a node
  /// of the list near the place, or null) spares the search from the top when the new node has the
  /// lowest level and its place lies within a few steps of the hint.
  template <class Below> Node* Insert(T* item, const SweepSegment& seg, Below below, Node* hint = nullptr) {
    Node* update[kMaxLevel];
    const int level = RandomLevel();
    if (level == 1 && hint && hint->item) {
      if (Node* at = LastBelowNear(hint, below)) {
        update[0] = at;
        return Link(item, seg, level, update);
      }
    }
    Node* x = m_head;
    for (int i = m_level - 1; i >= 0; --i) {
      for (Node* n = x->links[i]; n && below(n); n = x->links[i])
        x = n;
      update[i] = x;
    }
    for (int i = m_level; i < level; ++i)
      update[i] = m_head;
    if (level > m_level)
      m_level = level;
    return Link(item, seg, level, update);
  }

  /// LastBelow found by walking from a node of the list that lies near the answer: null when the
  /// answer is further than a few steps away.
  template <class Below> Node* LastBelowNear(Node* n, Below below) const {
    constexpr int kSteps = 8;
    if (below(n)) {
      for (int i = 0; i < kSteps; ++i) {
        Node* next = n->Next();
        if (!next || !below(next))
          return n;
        n = next;
      }
      return nullptr;
    }
    for (int i = 0; i < kSteps; ++i) {
      Node* prev = n->Prev();
      if (prev == m_head || below(prev))
        return prev;
      n = prev;
    }
    return nullptr;
  }

  void Erase(Node* n) {
    for (int i = 0; i < n->level; ++i) {
      Node* p = n->links[n->level + i];
      Node* q = n->links[i];
      p->links[i] = q;
      if (q)
        q->links[q->level + i] = p;
    }
    n->item = nullptr;
    n->links[0] = m_free[n->level - 1];
    m_free[n->level - 1] = n;
  }

  /// Two neighbouring items trade places (their segments go with them).
  static void Swap(Node* a, Node* b) {
    std::swap(a->item, b->item);
    std::swap(a->seg, b->seg);
  }

private:
  static constexpr int kMaxLevel = 16; // four levels a factor of 4: ample for 2^32 items

  // Links a node of the given level after update[0..level-1].
  Node* Link(T* item, const SweepSegment& seg, int level, Node* const* update) {
    Node* n = m_free[level - 1];
    if (n)
      m_free[level - 1] = n->links[0];
    else
      n = MakeNode(level);
    n->item = item;
    n->seg = seg;
    for (int i = 0; i < level; ++i) {
      Node* p = update[i];
      Node* q = p->links[i];
      n->links[i] = q;
      n->links[level + i] = p;
      if (q)
        q->links[q->level + i] = n;
      p->links[i] = n;
    }
    return n;
  }

  // A node with its links right behind it.
  Node* MakeNode(int level) {
    static_assert(sizeof(Node) % alignof(Node*) == 0);
    void* memory = m_arena.Allocate(sizeof(Node) + sizeof(Node*) * size_t(2 * level), alignof(Node));
    Node* n = ::new (memory) Node{};
    n->level = level;
    n->links = reinterpret_cast<Node**>(n + 1);
    std::uninitialized_value_construct_n(n->links, size_t(2 * level));
    return n;
  }

  // Level k with probability 3/4 · (1/4)^(k-1).
  int RandomLevel() {
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    int level = 1;
    for (uint32_t bits = m_seed; level < kMaxLevel && (bits & 3) == 0; bits >>= 2)
      ++level;
    return level;
  }

  PolyArena& m_arena;
  Node* m_head;
  Node* m_free[kMaxLevel] = {};
  int m_level = 1;
  uint32_t m_seed = 2463534242u;
};
