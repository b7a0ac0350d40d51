// XPushPrec.h - the tolerances of the architecture geometry, in one place, and their scoped push.
//
// Every geometric decision of the X* types is taken against these two values:
//   _distSnap  distance below which two points are one and a node deviating less from a straight
//              run is redundant (drawing units; the drawings are in millimetres). Default 0.001.
//   _angSnap   angle below which two directions are one (radians). Default 1e-5.
// Derived tolerances are computed from them, never written as literals in the logic:
//   XAreaSnap()   = _distSnap^2, the area below which a polygon counts as empty (drawing units^2).
// A command that works in another unit or needs a coarser grid pushes its own values for a scope
// with `XPushPrec`; the previous values come back when the scope ends, on every path out of it.
#pragma once

extern double _distSnap;
extern double _angSnap;

inline double XAreaSnap() { return _distSnap * _distSnap; }

class XPushPrec {
public:
  // Sets _distSnap to `dist` (drawing units) and _angSnap to `ang` (radians) until destroyed.
  // A negative or non-finite value leaves that tolerance as it is.
  XPushPrec(double dist, double ang);
  ~XPushPrec();
  XPushPrec(const XPushPrec&) = delete;
  XPushPrec& operator=(const XPushPrec&) = delete;

private:
  double m_oldDist;
  double m_oldAng;
};
