// CXGraphObject.h - the base of everything a curve chart holds: axes, curves, labels, notations and
// bitmaps. Each has a rectangle in the chart's client coordinates, a selected and a visible flag
// and a colour (COLORREF).
//
// Objects are handed to outside programs by address. The kit keeps the set of its living objects
// so that such an address can be checked before it is used: FromHandle answers the object only
// while it lives. The objects belong to the thread of their chart window.
#pragma once

#include "ui/UiDefs.h"

class CXGraph;

class CXGraphObject {
public:
  CXGraphObject();
  virtual ~CXGraphObject();
  CXGraphObject(const CXGraphObject&) = delete;
  CXGraphObject& operator=(const CXGraphObject&) = delete;

  // The living object at `handle` (an address handed out as static_cast<CXGraphObject*>), or null.
  static CXGraphObject* FromHandle(const void* handle);

  CXGraph* m_pGraph = nullptr; // the chart that holds the object; null for one made alone
  CRect m_clRect;
  bool m_bSelected = false;
  bool m_bVisible = true;
  COLORREF m_crColor = 0;
};
