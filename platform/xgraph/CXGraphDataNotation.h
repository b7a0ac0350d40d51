// CXGraphDataNotation.h - a note at one point of a curve: a small box with the point's values,
// tied to the curve and the point by number.
#pragma once

#include "xgraph/CXGraphObject.h"

#include <string>

class CXGraphDataNotation : public CXGraphObject {
public:
  CXGraphDataNotation(int curve, int index) : m_nCurve(curve), m_nIndex(index) {}
  int m_nCurve;
  int m_nIndex;
  std::string m_cText;
};
