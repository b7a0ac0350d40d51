// DList.h - the general list of item pointers with a remembered position.
//
// A doubly linked chain of nodes, each carrying a pointer to an item (possibly null). The list
// remembers one node, the cursor, together with its index, and every index walk starts from it, so
// visiting consecutive indices is O(1) per step. The list either owns its items (deletes each item
// when its node goes) or merely refers to them; `m_delFlag` decides.
//
// The cursor is a cache, not part of the list's value: operations declared const that walk by index
// move it (the cursor fields are mutable).
//
// Lists are not copyable: a copy would leave two lists believing they own (or share the nodes of)
// the same items. They can be moved.
#pragma once

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> struct DListNode {
  T* data = nullptr;
  DListNode* prev = nullptr;
  DListNode* next = nullptr;
};

template <class T> class DList {
public:
  /// own: nonzero when the list deletes its items.
  explicit DList(int own) : m_delFlag(own) {}
  DList(const DList&) = delete;
  DList& operator=(const DList&) = delete;
  DList(DList&& other) noexcept { Take(other); }
  DList& operator=(DList&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  virtual ~DList() { FreeNodes(); }

  int Length() const { return m_count; }
  int GetDelFlag() const { return m_delFlag; }
  void SetDelFlag(int flag) { m_delFlag = flag; }
  int IsValidIndex(int i) const { return i >= 0 && i < m_count ? 1 : 0; }
  int operator!() const { return m_head ? 0 : 1; }

  T* Head() const { return m_head ? m_head->data : nullptr; }
  T* Tail() const { return m_tail ? m_tail->data : nullptr; }
  T* CurData() const { return m_cur ? m_cur->data : nullptr; }
  /// Index of the cursor, or -1. While the cursor is cleared the remembered index may still be
  /// below the count (after MoveEnd and an Insert it reads 0): the next walk restarts at the head.
  int CurPosition() const { return m_curIndex < m_count ? m_curIndex : -1; }
  void MoveEnd() {
    m_cur = nullptr;
    m_curIndex = -1;
  }

  /// Moves the cursor to node i and returns its item; null and no change when i is outside.
  T* operator[](int i) {
    DListNode<T>* node = Walk(i);
    return node ? node->data : nullptr;
  }
  /// The item at i as a reference; i must be a valid index.
  T& operator[](int i) const {
    DListNode<T>* node = Walk(i);
    assert(node && node->data);
    return *node->data;
  }

  /// Inserts p before the cursor node, or at the tail when there is no cursor.
  void Insert(T* p) {
    auto* node = new DListNode<T>;
    node->data = p;
    if (!m_head) {
      m_head = m_tail = node;
    } else if (!m_cur) {
      node->prev = m_tail;
      m_tail->next = node;
      m_tail = node;
    } else {
      node->next = m_cur;
      node->prev = m_cur->prev;
      if (m_cur->prev)
        m_cur->prev->next = node;
      else
        m_head = node;
      m_cur->prev = node;
    }
    ++m_count;
    ++m_curIndex;
  }
  /// Appends p at the tail; the cursor stays cleared.
  void Append(T* p) {
    m_cur = nullptr;
    m_curIndex = m_count;
    Insert(p);
  }

  /// Removes the cursor node; the cursor moves to its follower (cleared after the tail). 1, or 0
  /// when there is no cursor.
  int Remove() { return RemoveCur(true); }
  /// Walks to i and removes the cursor node; an index outside the list removes the node at the
  /// cursor, if any.
  int Remove(int i) {
    Walk(i);
    return Remove();
  }
  /// Removes nodes holding the pointer p, walking indices from 0. After a removal the node that
  /// moved into that index is not examined, so of two adjacent nodes holding p only the first goes.
  /// In an owning list the item is deleted once, at the first removal.
  int Remove(T* p) {
    int result = 0;
    bool deleted = false;
    for (int i = 0; i < m_count; ++i) {
      DListNode<T>* node = Walk(i);
      if (node->data == p) {
        result = RemoveCur(!deleted);
        deleted = deleted || (m_delFlag && p);
      }
    }
    return result;
  }

  /// Stores p into the node at i (a negative i means the cursor node); the old item is deleted
  /// when owning. Replacing an item by itself keeps it.
  void Replace(T* p, int i) {
    if (i >= 0)
      Walk(i);
    if (!m_cur)
      return;
    if (m_delFlag && m_cur->data && m_cur->data != p)
      delete m_cur->data;
    m_cur->data = p;
  }

  /// Frees every node (deleting the items when owning); the ownership flag stays.
  void Reset() {
    FreeNodes();
    m_count = 0;
    m_curIndex = 0;
    m_cur = m_head = m_tail = nullptr;
  }

  /// Reverses the order of the items; nodes stay, items move. The cursor ends on the last node.
  void Reverse() {
    DListNode<T>* front = m_head;
    DListNode<T>* back = m_tail;
    for (int k = 0; k < m_count / 2; ++k) {
      std::swap(front->data, back->data);
      front = front->next;
      back = back->prev;
    }
    if (m_count > 0) {
      m_cur = m_tail;
      m_curIndex = m_count - 1;
    }
  }

  /// Exchanges the items of nodes i and j when both are valid; the cursor ends on node j.
  void Swap(int i, int j) {
    if (!IsValidIndex(i) || !IsValidIndex(j))
      return;
    DListNode<T>* a = Walk(i);
    DListNode<T>* b = Walk(j);
    std::swap(a->data, b->data);
  }

  /// 1 with the cursor on the first node whose item compares equal to p (identity); 0 otherwise,
  /// the cursor on the last node.
  int Find(const T* p) {
    for (int i = 0; i < m_count; ++i)
      if (Compare(Walk(i)->data, p) == 0)
        return 1;
    return 0;
  }
  /// The same test as Find without touching the cursor.
  int Exist(const T* p) const {
    for (DListNode<T>* n = m_head; n; n = n->next)
      if (Compare(n->data, p) == 0)
        return 1;
    return 0;
  }
  /// Index of the first node holding the pointer p, or -1.
  int FindIndex(const T* p) const {
    for (int i = 0; i < m_count; ++i)
      if (Walk(i)->data == p)
        return i;
    return -1;
  }
  /// First item, in index order, for which cmp(item, key) is 0; null when none. cmp is any callable
  /// taking (const T*, const void*) and returning int, a plain function pointer included.
  template <class Cmp> T* FindNode(const void* key, Cmp cmp) {
    for (int i = 0; i < m_count; ++i) {
      DListNode<T>* node = Walk(i);
      if (cmp(static_cast<const T*>(node->data), key) == 0)
        return node->data;
    }
    return nullptr;
  }

  /// Stable ascending sort by cmp(a, b) > 0 meaning a after b: an exchange sort of neighbours,
  /// every pass run to its end. The cursor ends on node 1. Quadratic; the lists it sorts are short.
  template <class Cmp> void QuickSort(Cmp cmp) {
    const int n = m_count;
    if (n < 2)
      return;
    for (int k = 0; k < n - 1; ++k) {
      DListNode<T>* node = m_head;
      for (int i = 0; i <= n - 2 - k; ++i, node = node->next)
        if (cmp(static_cast<const T*>(node->data), static_cast<const T*>(node->next->data)) > 0)
          std::swap(node->data, node->next->data);
    }
    m_cur = m_head->next;
    m_curIndex = 1;
  }

  /// The order QuickSort gives for a comparator that compares keys, keyOf(a) against keyOf(b), when
  /// the keys are costly to make (texts converted for their byte order): each item's key is made
  /// once, the items sorted stably by their keys with operator<, in n log n comparisons. Items of
  /// equal keys keep their order, as in QuickSort. The cursor ends on node 1, as after QuickSort.
  template <class KeyOf> void SortByKey(KeyOf keyOf) {
    const int n = m_count;
    if (n < 2)
      return;
    using Key = std::decay_t<decltype(keyOf(static_cast<const T*>(nullptr)))>;
    std::vector<std::pair<Key, T*>> keyed;
    keyed.reserve(static_cast<size_t>(n));
    for (DListNode<T>* node = m_head; node; node = node->next)
      keyed.emplace_back(keyOf(static_cast<const T*>(node->data)), node->data);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DListNode<T>* node = m_head;
    for (auto& k : keyed) {
      node->data = k.second;
      node = node->next;
    }
    m_cur = m_head->next;
    m_curIndex = 1;
  }

  /// Moves every node of other to the end of this list; other is left empty with no cursor, its
  /// ownership flag unchanged. This list's cursor is not touched. The moved items fall under this
  /// list's ownership flag. Splicing a list onto itself changes nothing.
  DList& operator<<(DList& other) {
    if (&other == this || !other.m_head)
      return *this;
    if (!m_head) {
      m_head = other.m_head;
    } else {
      m_tail->next = other.m_head;
      other.m_head->prev = m_tail;
    }
    m_tail = other.m_tail;
    m_count += other.m_count;
    other.m_head = other.m_tail = other.m_cur = nullptr;
    other.m_count = 0;
    other.m_curIndex = 0;
    return *this;
  }

protected:
  /// 0 when a and b are the same pointer, 1 otherwise.
  int Compare(const T* a, const T* b) const { return a == b ? 0 : 1; }

  /// The index walk: moves the cursor to node i, starting from the cursor (from the head when
  /// there is none). Null and no change when i is outside 0..count-1.
  DListNode<T>* Walk(int i) const {
    if (i < 0 || i >= m_count)
      return nullptr;
    if (!m_cur) {
      m_cur = m_head;
      m_curIndex = 0;
    }
    for (int d = i - m_curIndex; d > 0; --d)
      m_cur = m_cur->next;
    for (int d = m_curIndex - i; d > 0; --d)
      m_cur = m_cur->prev;
    m_curIndex = i;
    return m_cur;
  }

  int m_count = 0;
  mutable int m_curIndex = 0;
  mutable DListNode<T>* m_cur = nullptr;
  int m_delFlag = 0;
  DListNode<T>* m_head = nullptr;
  DListNode<T>* m_tail = nullptr;

private:
  // Removes the cursor node, deleting its item when owning and deleteItem is set.
  int RemoveCur(bool deleteItem) {
    if (!m_cur)
      return 0;
    DListNode<T>* node = m_cur;
    if (deleteItem && m_delFlag && node->data)
      delete node->data;
    if (node->prev)
      node->prev->next = node->next;
    else
      m_head = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      m_tail = node->prev;
    m_cur = node->next; // null after the tail: the cursor is cleared
    delete node;
    --m_count;
    return 1;
  }

  void FreeNodes() {
    DListNode<T>* node = m_head;
    while (node) {
      DListNode<T>* next = node->next;
      if (m_delFlag && node->data)
        delete node->data;
      delete node;
      node = next;
    }
  }

  void Take(DList& other) noexcept {
    m_count = std::exchange(other.m_count, 0);
    m_curIndex = std::exchange(other.m_curIndex, 0);
    m_cur = std::exchange(other.m_cur, nullptr);
    m_delFlag = other.m_delFlag;
    m_head = std::exchange(other.m_head, nullptr);
    m_tail = std::exchange(other.m_tail, nullptr);
  }
};
