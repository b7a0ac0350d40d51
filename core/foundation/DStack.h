// DStack.h - a list of borrowed items (query results such as the walls of a space).
//
// A DList that never owns its items: it is constructed not owning and cannot be made owning, so
// removing, resetting or destroying it never deletes an item.
#pragma once

#include "foundation/DList.h"

template <class T> class DStack : public DList<T> {
public:
  DStack() : DList<T>(0) {}

private:
  using DList<T>::SetDelFlag;
};
