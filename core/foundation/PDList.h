// PDList.h - the owning list of item pointers (slots) with a two-way cursor.
//
// A DualList of T pointers that owns the items its slots point to; a null pointer is an empty slot.
// Deleting a slot deletes its item first (through T's virtual destructor). An item leaves the list's
// ownership only through the fetch operations.
//
// T offers a virtual destructor, == and < / > for searching and sorting, and, for the copying
// operations (copy construction, assignment, DeepCopy, appending and slicing into another PDList,
// FindDataOrAddTail, FindDataOrInsertHead), a way to copy an item: a member `T* Clone() const`, or,
// for a type without virtual functions, its copy constructor. A copy of a PDList therefore holds
// copies of the items, never the same items: two lists never own one item.
#pragma once

#include "foundation/DualList.h"

#include <concepts>
#include <utility>
#include <type_traits>
#include <vector>

template <class T> class PDList : public DualList<T*> {
  using Base = DualList<T*>;

public:
  using Node = typename Base::Node;

  /// n empty slots.
  explicit PDList(long n = 0) : Base(0) { PDList::Realloc(n); }
  PDList(const PDList& other) : Base(0) { DeepCopy(other); }
  PDList& operator=(const PDList& other) {
    DeepCopy(other);
    return *this;
  }
  ~PDList() override {
    ReleaseAll();
    Base::Clear();
  }

  /// Number of non-empty slots.
  long GetDataNum() const {
    long n = 0;
    for (T* const* p = this->GetFirst(); p; p = this->GetNext(p))
      n += *p ? 1 : 0;
    return n;
  }
  /// True when i is invalid or slot i is empty.
  bool IsEmptyData(long i) const { return !this->IsValidIndex(i) || !this->GetAt(i); }
  /// True when the cursor is out or its slot is empty.
  bool IsCurEmpty() const { return this->IsOut() || !this->m_curNode->data; }
  /// The item of the cursor slot / of slot i / of slot i through operator[] (which grows the list);
  /// the slot must not be empty.
  T& GetCurPData() { return *this->m_curNode->data; }
  T& GetPData(long i) const { return *this->GetAt(i); }
  T& operator()(long i) { return *(*this)[i]; }

  /// Take the item out of the cursor slot (of slot i, the first, the last slot), delete the slot and
  /// return the item, which now belongs to the caller; null when the cursor is out.
  T* FetchCur() {
    if (this->IsOut())
      return nullptr;
    T* item = std::exchange(this->m_curNode->data, nullptr);
    DelCur();
    return item;
  }
  T* Fetch(long i) {
    this->MoveTo(i);
    return FetchCur();
  }
  T* FetchFirst() {
    this->MoveToFirst();
    return FetchCur();
  }
  T* FetchLast() {
    this->MoveToLast();
    return FetchCur();
  }
  /// Delete the item of the cursor slot (of slot i) and empty the slot; the slot stays.
  void ReleaseCur() {
    if (!this->IsOut())
      ReleaseNode(this->m_curNode);
  }
  void Release(long i) {
    this->MoveTo(i);
    ReleaseCur();
  }
  /// Delete every item and empty every slot; the length stays, the cursor ends out.
  void ReleaseAll() {
    for (Node* n = this->m_head->next; n != this->m_head; n = n->next)
      ReleaseNode(n);
    this->SetOut();
  }
  /// Store p into the first empty slot, or append it; returns the slot's index.
  long FillIn(T* p) {
    long i = 0;
    for (Node* n = this->m_head->next; n != this->m_head; n = n->next, ++i) {
      if (!n->data) {
        n->data = p;
        this->m_curNode = n;
        this->m_curIndex = i;
        return i;
      }
    }
    return this->AddTail(p);
  }
  /// Delete the first slot holding the pointer p, and its item: 1; 0 when absent.
  long FindAndDel(T* p) {
    for (this->MoveToFirst(); !this->IsOut(); this->MoveToNext()) {
      if (this->m_curNode->data == p) {
        DelCur();
        return 1;
      }
    }
    return 0;
  }
  /// First index in from..to whose item equals x (empty slots never match), else -1.
  long FindData(const T& x, long from = 0, long to = -1) const {
    long found = -1;
    ScanData(x, from, to, [&](long i) {
      found = i;
      return false;
    });
    return found;
  }
  /// Pushes every index in from..to whose item equals x; returns the queue's count.
  long FindData(const T& x, Quene<long>& queue, long from = 0, long to = -1) const {
    ScanData(x, from, to, [&](long i) {
      queue.Push(i);
      return true;
    });
    return queue.GetCount();
  }
  /// Delete every non-empty slot whose item equals x; returns how many.
  long FindDataAndDel(const T& x) {
    long n = 0;
    for (this->MoveToFirst(); !this->IsOut(); this->MoveToNext()) {
      if (this->m_curNode->data && *this->m_curNode->data == x) {
        DelCur();
        ++n;
      }
    }
    return n;
  }
  /// Index of the first item equal to x; when there is none, a copy of x is appended and its index
  /// returned. x stays with the caller either way.
  long FindDataOrAddTail(const T& x) {
    const long i = FindData(x);
    return i >= 0 ? i : this->AddTail(CloneItem(x));
  }
  /// Inserts a copy of x at the head unless an equal item exists. x stays with the caller.
  void FindDataOrInsertHead(const T& x) {
    if (FindData(x) < 0)
      this->InsertHead(CloneItem(x));
  }

  bool operator==(const PDList& other) const {
    if (this->m_length != other.m_length)
      return false;
    for (T* const *a = this->GetFirst(), *const *b = other.GetFirst(); a && b;
         a = this->GetNext(a), b = other.GetNext(b)) {
      if (!*a != !*b)
        return false;
      if (*a && !(**a == **b))
        return false;
    }
    return true;
  }
  bool operator!=(const PDList& other) const { return !(*this == other); }

  /// This list becomes a slot-by-slot copy of other, holding copies of its items.
  void DeepCopy(const PDList& other) {
    if (&other == this)
      return;
    Clear();
    AppendCopies(other, 0, other.m_length);
  }
  /// Appends copies of other's slots (items copied).
  PDList& operator<<(const PDList& other) {
    AppendCopies(other, 0, other.m_length);
    return *this;
  }
  PDList& operator<<(T* p) {
    this->AddTail(p);
    return *this;
  }
  void Left(long n, PDList& out) const { SliceCopies(0, n, out); }
  void Right(long n, PDList& out) const { SliceCopies(this->m_length - n, n, out); }
  void Mid(long from, long to, PDList& out) const { SliceCopies(from, to - from + 1, out); }
  // Assigning one pointer to every slot would make every slot its owner.
  void SetAll(T* const&) = delete;

  /// Deletes the cursor slot's item, when there is one, then the slot.
  void DelCur() override {
    if (this->IsOut())
      return;
    ReleaseNode(this->m_curNode);
    Base::DelCur();
  }
  void Clear() override {
    ReleaseAll();
    Base::Clear();
  }
  /// Moves the pointer of slot from so that it lands before the slot that stood at index to; the
  /// source slot is emptied before it is deleted, so no item is deleted.
  bool Move(long from, long to) override {
    if (from == to || from == to - 1 || !this->IsValidIndex(from) || to < 0 || to > this->m_length)
      return false;
    this->MoveTo(from);
    T* item = std::exchange(this->m_curNode->data, nullptr);
    this->Insert(to, item);
    this->MoveTo(from > to ? from + 1 : from);
    Base::DelCur();
    this->MoveTo(from > to ? to : to - 1);
    return true;
  }
  /// Stable sort of the items by T's ordering; empty slots go to the end. A list of empty slots
  /// stays as it is. The cursor ends out.
  void Arrange(bool ascending) override {
    std::vector<Node*> full, empty;
    for (Node* n = this->m_head->next; n != this->m_head; n = n->next)
      (n->data ? full : empty).push_back(n);
    std::stable_sort(full.begin(), full.end(), [ascending](const Node* a, const Node* b) {
      return ascending ? *b->data > *a->data : *b->data < *a->data;
    });
    full.insert(full.end(), empty.begin(), empty.end());
    this->RelinkInOrder(full);
  }

protected:
  void Realloc(long n) override { Base::Realloc(n); }
  void DestroyNode(Node* node) override {
    ReleaseNode(node);
    delete node;
  }

private:
  static void ReleaseNode(Node* node) { delete std::exchange(node->data, nullptr); }

  static T* CloneItem(const T& x) {
    if constexpr (requires { { x.Clone() } -> std::convertible_to<T*>; }) {
      return x.Clone();
    } else {
      static_assert(!std::is_polymorphic_v<T>,
                    "copying a PDList of a polymorphic type needs T* T::Clone() const");
      return new T(x);
    }
  }

  void AppendCopies(const PDList& source, long from, long n) {
    if (&source == this) {
      PDList copy(source);
      AppendCopies(copy, from, n);
      return;
    }
    T* const* p = source.GetTo(from);
    for (long k = 0; k < n && p; ++k, p = source.GetNext(p))
      this->AddTail(*p ? CloneItem(**p) : nullptr);
    this->SetOut();
  }

  void SliceCopies(long from, long n, PDList& out) const {
    from = std::max(from, 0L);
    n = std::clamp(n, 0L, std::max(0L, this->m_length - from));
    if (&out == this)
      return;
    out.Clear();
    out.AppendCopies(*this, from, n);
  }

  template <class Visit> void ScanData(const T& x, long from, long to, Visit visit) const {
    if (to < 0 || to >= this->m_length)
      to = this->m_length - 1;
    from = std::max(from, 0L);
    if (from > to)
      return;
    T* const* p = this->GetTo(from);
    for (long i = from; i <= to && p; ++i, p = this->GetNext(p))
      if (*p && **p == x && !visit(i))
        return;
  }
};
