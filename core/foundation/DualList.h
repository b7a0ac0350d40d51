// DualList.h - the indexed list whose cursor walks the ring in both directions.
//
// Same ring as List; moving backward follows the `prev` links instead of restarting from the first
// element, so MoveTo, MoveToPre and GetAt take the shorter way from the cursor.
#pragma once

#include "foundation/List.h"

template <class T> class DualList : public List<T> {
public:
  using Node = typename List<T>::Node;

  explicit DualList(long n = 0) : List<T>(n) {}
  DualList(const DualList& other) : List<T>(other) {}
  explicit DualList(const Table<T>& other) : List<T>(other) {}
  DualList& operator=(const DualList& other) {
    this->DeepCopy(other);
    return *this;
  }
  DualList& operator=(const Table<T>& other) {
    this->DeepCopy(other);
    return *this;
  }
  ~DualList() override = default;

  /// Invalid i puts the cursor out; 0 and the last index are reached directly, any other index by
  /// stepping from the cursor.
  void MoveTo(long i) override {
    if (!this->IsValidIndex(i)) {
      this->SetOut();
      return;
    }
    if (i == 0) {
      this->MoveToFirst();
      return;
    }
    if (i == this->m_length - 1) {
      this->MoveToLast();
      return;
    }
    while (this->m_curIndex > i)
      MoveToPre();
    while (this->m_curIndex < i)
      this->MoveToNext();
  }
  /// Steps back along `prev`; from the first element the cursor goes out, from out to the last.
  void MoveToPre() override {
    this->m_curNode = this->m_curNode->prev;
    this->m_curIndex = this->m_curNode == this->m_head ? -1
                       : this->m_curIndex < 0       ? this->m_length - 1
                                                    : this->m_curIndex - 1;
  }
  const T& GetAt(long i) const override {
    const Node* node = this->m_curNode;
    long k = this->m_curIndex;
    if (k < 0) {
      node = this->m_head;
      k = -1;
    }
    for (; k < i; ++k)
      node = node->next;
    for (; k > i; --k)
      node = node->prev;
    return node->data;
  }
};
