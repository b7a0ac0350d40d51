// CRowDataEx.h - a grid row's data that points at two objects of the caller's (neither owned): the
// object the row stands for and a second one (for instance the window of a room's window row).
#pragma once

#include "draftkernel/CSRowData.h"

template <class T>
class CRowDataEx : public CSRowData {
public:
  CRowDataEx(T* object, T* second = nullptr) : m_pObject(object), m_pSecond(second) {}
  T* m_pObject;
  T* m_pSecond;
};
