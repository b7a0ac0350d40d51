// CXGraphBitmap.h - a picture placed on a curve chart, with or without a border.
#pragma once

#include "xgraph/CXGraphObject.h"

class CXGraphBitmap : public CXGraphObject {
public:
  bool m_bBorder = false;
};
