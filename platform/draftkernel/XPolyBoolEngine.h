// XPolyBoolEngine.h - the one interface behind polygon intersection, subtraction, union and
// self-trimming, and the slot that holds the engine in use.
//
// The geometry layer ships a built-in engine (CurveGraphBoolEngine, exact on arcs, tolerance
// _distSnap). A library may install another at start-up with SetPolyBoolEngine; every boolean of
// the X* types then goes through it.
#pragma once

#include "draftkernel/XPoly2D.h"

#include <memory>
#include <vector>

class XPolyBoolEngine {
public:
  enum Op { kIntersect, kUnion, kDifference, kXor };

  virtual ~XPolyBoolEngine() = default;
  // False when the engine takes straight segments only; arcs are then cut into chords within
  // _distSnap before the call.
  virtual bool SupportsArcs() const = 0;
  // Applies `op` to the region of `subject` and the region of `clip`, each the set of points about
  // which the winding numbers of its polygons sum to non-zero. `result` receives the boundary
  // loops of the answer: outer loops counter-clockwise (PathArea < 0) first, then holes clockwise
  // (PathArea > 0). Returns 5100 (normal) or -5001 (input it cannot take).
  virtual int Execute(Op op, const std::vector<XPoly2D>& subject, const std::vector<XPoly2D>& clip, double tol,
                      std::vector<XPoly2D>& result) = 0;
};

// The engine in use (the built-in one until another is installed).
//
// Nothing installs the suite's integer polygon engine (the one behind the region areas of floors
// and roofs) here, on purpose: the booleans of this layer clip and trim outlines that carry arcs
// (round walls and columns, space outlines) in model units within _distSnap, and their results keep
// those arcs; the integer engine takes straight edges only and snaps every point to a grid, so arcs
// would come back as chords and points moved. Both stay: each is exact for what it serves.
XPolyBoolEngine& GetPolyBoolEngine();
// Installs `engine` and returns the previous one (null when the built-in engine was in use);
// a null `engine` puts the built-in engine back.
std::unique_ptr<XPolyBoolEngine> SetPolyBoolEngine(std::unique_ptr<XPolyBoolEngine> engine);
