// StoreyTestUtil.h - hand-built storeys for the storey-pass tests: rectangular rooms and the walls
// around them, plan outlines.
#pragma once

#include "ElementTestUtil.h"

#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "draftkernel/XPoly2D.h"

#include <string>

namespace StoreyTest {

struct Rect {
  double x0, y0, x1, y1;
};

// The rectangle as a plan polygon, counter-clockwise or clockwise.
inline XPoly2D RectPoly(const Rect& r, bool ccw) {
  XPointList pts = {{r.x0, r.y0, 0}, {r.x1, r.y0, 0}, {r.x1, r.y1, 0}, {r.x0, r.y1, 0}};
  if (!ccw)
    pts.Reverse();
  return XPoly2D(pts);
}

// A room whose baseline is the rectangle, its position point in the middle at height z.
inline SESpace* AddRoom(SEStorey& s, const Rect& r, const std::string& code, double z = 0.0) {
  auto* room = new SESpace;
  room->SetCode(code);
  room->SetStorey(&s);
  room->SetBoundary(RectPoly(r, true));
  room->SetLocation(XPoint((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, z));
  s.AddSpace(room);
  return room;
}

inline SEWall* AddWall(SEStorey& s, const XPoint& a, const XPoint& b) {
  auto* w = new SEWall;
  w->SetStartPoint(a);
  w->SetEndPoint(b);
  w->SetStorey(&s);
  s.AddWall(w);
  return w;
}

// The four walls round the rectangle, counter-clockwise.
inline void AddWalls(SEStorey& s, const Rect& r) {
  AddWall(s, {r.x0, r.y0}, {r.x1, r.y0});
  AddWall(s, {r.x1, r.y0}, {r.x1, r.y1});
  AddWall(s, {r.x1, r.y1}, {r.x0, r.y1});
  AddWall(s, {r.x0, r.y1}, {r.x0, r.y0});
}

} // namespace StoreyTest
