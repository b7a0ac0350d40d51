// XList.h - the list of item pointers whose index operator yields the item itself.
//
// Same representation and operations as DList; only the index operators differ: they return a
// reference to the item, so the index must be valid (check with IsValidIndex or Length first).
// Most element lists of the building model are XLists.
#pragma once

#include "foundation/DList.h"

template <class T> class XList : public DList<T> {
public:
  /// own: nonzero when the list deletes its items.
  explicit XList(int own) : DList<T>(own) {}

  /// Moves the cursor to node i and returns its item; i must be a valid index.
  T& operator[](int i) { return Item(i); }
  T& operator[](int i) const { return Item(i); }

private:
  T& Item(int i) const {
    DListNode<T>* node = this->Walk(i);
    assert(node && node->data);
    return *node->data;
  }
};
