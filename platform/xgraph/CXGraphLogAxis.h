// CXGraphLogAxis.h - an axis that is always read logarithmically: its own value at a position, a
// range setting that keeps the range positive, and a type value of its own that nothing reads.
#pragma once

#include "xgraph/CXGraphAxis.h"

class CXGraphLogAxis : public CXGraphAxis {
public:
  explicit CXGraphLogAxis(bool horizontal = true) : CXGraphAxis(horizontal) { m_AxisType = atLog; }

  // The value at a screen position on the decades of the range.
  double GetValueForPos(int pos) const override;
  // Shows [fMin, fMax] with auto-scale off; false (nothing changed) unless 0 < fMin < fMax.
  bool SetLogRange(double fMin, double fMax);

  int m_nLogType = atLog; // stored by the automation wrapper's type setter; not read
};
