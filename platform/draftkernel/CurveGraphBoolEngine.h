// CurveGraphBoolEngine.h - the built-in polygon boolean engine: overlay of both operands' curves
// in one planar graph (CurveGraph), each edge kept when the answer differs on its two sides.
//
// Arcs stay arcs. Nodes closer than the tolerance merge, so slivers thinner than it vanish.
#pragma once

#include "draftkernel/XPolyBoolEngine.h"

class CurveGraphBoolEngine : public XPolyBoolEngine {
public:
  bool SupportsArcs() const override { return true; }
  int Execute(Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip, double tol,
              std::vector<XPoly2D>& result) override;
};
