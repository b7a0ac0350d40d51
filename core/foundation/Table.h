// Table.h - the abstract indexed list: an element count, a cursor index and virtual operations.
//
// The base of the indexed list family (List, DualList, PDList). The cursor is on an element (index
// 0..length-1) or "out" (-1). The non-virtual algorithms here (search, copy, slicing, reversing,
// moving) are written only in terms of the virtual operations, which the concrete lists implement.
// Contiguous arrays take part through std::span.
#pragma once

#include "foundation/Quene.h"

#include <algorithm>
#include <span>

template <class T> class Table {
public:
  Table() = default;
  virtual ~Table() = default;

protected:
  // Copying a table copies only the count and the cursor index: the derived lists copy their
  // elements themselves.
  Table(const Table&) = default;
  Table& operator=(const Table&) = default;

  /// Grows the list to n elements (never shrinks).
  virtual void Realloc(long n) = 0;

public:
  /// Grows (default elements) or shrinks (from the end) to n elements; the flag has no effect.
  virtual void SetLength(long n, bool flag) = 0;
  /// The cursor element; the cursor must be on an element.
  virtual T& GetCurData() = 0;
  virtual void SetCurData(const T& x) = 0;
  virtual void MoveTo(long i) { m_curIndex = i; }
  virtual void MoveToFirst() { m_curIndex = 0; }
  virtual void MoveToLast() { m_curIndex = m_length - 1; }
  virtual void MoveToNext() { ++m_curIndex; }
  virtual void MoveToPre() { --m_curIndex; }
  /// Element i, growing the list first when i is at or beyond the end; i must not be negative.
  virtual T& operator[](long i) {
    if (i >= m_length)
      Realloc(i + 1);
    MoveTo(i);
    return GetCurData();
  }
  /// Element i without moving the cursor; i must be valid.
  virtual const T& GetAt(long i) const = 0;
  /// Element positions, usable as iterators: null past either end.
  virtual T* GetFirst() const = 0;
  virtual T* GetLast() const = 0;
  virtual T* GetNext(const T* p) const = 0;
  virtual T* GetPre(const T* p) const = 0;
  /// Inserts x in the cursor element's place (appends when out); the cursor ends on x.
  virtual void InsertCur(const T& x) = 0;
  /// Inserts x so that it gets index i (0..length); any other i puts x first.
  virtual void Insert(long i, const T& x) {
    MoveTo(i);
    InsertCur(x);
  }
  virtual void InsertHead(const T& x) {
    MoveToFirst();
    InsertCur(x);
  }
  /// Appends x and returns its index.
  virtual long AddTail(const T& x) {
    MoveTo(m_length);
    InsertCur(x);
    return m_curIndex;
  }
  /// Deletes the cursor element; the cursor ends on the previous one (out after the first).
  virtual void DelCur() = 0;
  virtual void Clear() {
    while (m_length > 0) {
      MoveToLast();
      DelCur();
    }
  }
  /// Moves element from so that it lands before the element that stood at index to (to = length
  /// moves it to the end). False, and nothing moves, when from = to or from = to - 1 or when either
  /// index is outside the list. The cursor ends on the moved element.
  virtual bool Move(long from, long to) {
    if (from == to || from == to - 1 || !IsValidIndex(from) || to < 0 || to > m_length)
      return false;
    MoveTo(from);
    const T x = GetCurData();
    Insert(to, x);
    if (from > to) {
      MoveTo(from + 1);
      DelCur();
      MoveTo(to);
    } else {
      MoveTo(from);
      DelCur();
      MoveTo(to - 1);
    }
    return true;
  }
  /// Stable insertion sort by T's < and > (ascending or descending).
  virtual void Arrange(bool ascending) = 0;

  long GetLength() const { return m_length; }
  bool IsEmpty() const { return m_length == 0; }
  long GetLastIndex() const { return m_length - 1; }
  long GetCur() const { return m_curIndex; }
  bool IsValidIndex(long i) const { return i >= 0 && i < m_length; }
  bool IsBegin() const { return m_curIndex < 0; }
  bool IsEnd() const { return m_curIndex >= m_length; }
  bool IsOut() const { return IsBegin() || IsEnd(); }

  /// Pointer to element i, null when i is invalid.
  T* GetTo(long i) const { return IsValidIndex(i) ? const_cast<T*>(&GetAt(i)) : nullptr; }

  void Del(long i) {
    MoveTo(i);
    if (!IsOut())
      DelCur();
  }
  void DelFirst() { Del(0); }
  void DelTail() { Del(m_length - 1); }
  void Increase(long n) { Realloc(m_length + n); }
  /// Removes the last n elements (all when n exceeds the length).
  void Decrease(long n) {
    if (n > 0)
      SetLength(std::max(0L, m_length - n), false);
  }

  Table& operator<<(const T& x) {
    AddTail(x);
    return *this;
  }
  /// Appends copies of all elements of other.
  Table& operator<<(const Table& other) {
    AppendFrom(other.GetFirst(), other, other.m_length);
    return *this;
  }
  Table& operator<<(std::span<const T> array) {
    const long n = m_length;
    SetLength(n + static_cast<long>(array.size()), true);
    MoveTo(n);
    for (const T& x : array) {
      SetCurData(x);
      MoveToNext();
    }
    return *this;
  }
  /// This becomes an element-wise copy of other; the cursor ends out.
  void DeepCopy(const Table& other) {
    if (&other == this)
      return;
    SetLength(other.m_length, false);
    CopyFrom(other.GetFirst(), other, m_length);
  }
  void DeepCopy(std::span<const T> array) {
    SetLength(static_cast<long>(array.size()), false);
    MoveToFirst();
    for (const T& x : array) {
      SetCurData(x);
      MoveToNext();
    }
    MoveTo(-1);
  }

  bool operator==(const Table& other) const {
    if (m_length != other.m_length)
      return false;
    for (const T *a = GetFirst(), *b = other.GetFirst(); a && b; a = GetNext(a), b = other.GetNext(b))
      if (!(*a == *b))
        return false;
    return true;
  }
  bool operator!=(const Table& other) const { return !(*this == other); }
  bool operator<(const Table&) const { return false; }
  bool operator>(const Table&) const { return false; }

  /// From index from onwards, stops the cursor on the first element equal to x: true; false with
  /// the cursor out when there is none.
  bool FindTo(const T& x, long from) {
    for (MoveTo(from); !IsOut(); MoveToNext())
      if (GetCurData() == x)
        return true;
    MoveTo(-1);
    return false;
  }
  /// First index in from..to whose element equals x, else -1 (to = -1 or beyond: the last index).
  long Find(const T& x, long from = 0, long to = -1) const {
    long found = -1;
    Scan(x, from, to, [&](long i) {
      found = i;
      return false;
    });
    return found;
  }
  /// Pushes the index of every element equal to x in from..to, ascending; returns queue's count.
  long Find(const T& x, Quene<long>& queue, long from = 0, long to = -1) const {
    Scan(x, from, to, [&](long i) {
      queue.Push(i);
      return true;
    });
    return queue.GetCount();
  }
  /// Deletes every element equal to x; returns how many.
  long FindAndDel(const T& x) {
    long n = 0;
    for (MoveToFirst(); !IsOut(); MoveToNext()) {
      if (GetCurData() == x) {
        DelCur();
        ++n;
      }
    }
    return n;
  }
  long FindOrAddTail(const T& x) {
    const long i = Find(x);
    return i >= 0 ? i : AddTail(x);
  }
  void FindOrInsertHead(const T& x) {
    if (Find(x) < 0)
      InsertHead(x);
  }
  /// Assigns x to every element; the cursor ends out.
  void SetAll(const T& x) {
    for (MoveToFirst(); !IsOut(); MoveToNext())
      SetCurData(x);
    MoveTo(-1);
  }

  /// out becomes a copy of the first n, the last n, or the elements from..to (only those that
  /// exist are taken).
  void Left(long n, Table& out) const { Slice(0, n, out); }
  void Right(long n, Table& out) const { Slice(m_length - n, n, out); }
  void Mid(long from, long to, Table& out) const { Slice(from, to - from + 1, out); }

  /// Reverses the order of the elements from..to (to = -1: the last); a range outside the list
  /// changes nothing.
  void Reverse(long from = 0, long to = -1) {
    if (to == -1)
      to = m_length - 1;
    if (from < 0 || to >= m_length)
      return;
    for (long k = (to - from + 1) / 2; k > 0; --k, ++from, --to) {
      const T a = (*this)[from];
      const T b = (*this)[to];
      (*this)[from] = b;
      (*this)[to] = a;
    }
  }

protected:
  long m_length = 0;
  long m_curIndex = -1;

private:
  // Calls visit(i) for every index in from..to whose element equals x until visit returns false.
  template <class Visit> void Scan(const T& x, long from, long to, Visit visit) const {
    if (to < 0 || to >= m_length)
      to = m_length - 1;
    from = std::max(from, 0L);
    if (from > to)
      return;
    const T* p = GetTo(from);
    for (long i = from; i <= to && p; ++i, p = GetNext(p))
      if (*p == x && !visit(i))
        return;
  }

  // Assigns n elements read from source, starting at p, to this list from its first element.
  void CopyFrom(const T* p, const Table& source, long n) {
    MoveToFirst();
    for (long k = 0; k < n && p; ++k, p = source.GetNext(p)) {
      SetCurData(*p);
      MoveToNext();
    }
    MoveTo(-1);
  }

  void AppendFrom(const T* p, const Table& source, long n) {
    const long old = m_length;
    SetLength(old + n, true);
    MoveTo(old);
    for (long k = 0; k < n && p; ++k, p = source.GetNext(p)) {
      SetCurData(*p);
      MoveToNext();
    }
  }

  void Slice(long from, long n, Table& out) const {
    from = std::max(from, 0L);
    n = std::clamp(n, 0L, std::max(0L, m_length - from));
    if (&out == this)
      return;
    out.SetLength(n, false);
    out.CopyFrom(GetTo(from), *this, n);
  }
};
