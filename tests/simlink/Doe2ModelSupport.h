// Doe2ModelSupport.h - small building models for the tests of the LOADS body: enclosures of a fixed
// kind whose faces are given by world points, rooms, storeys, and a reader of the written blocks.
//
// Faces are given as world points (metres) with their outward normal, the way a surveyor would
// write them down; the fixture carries them into the polyline's plane by the platform's
// world-to-plane matrix, so the oracles of the tests (corners seen from outside, DOE-2 azimuths
// clockwise from north) are computed by hand, apart from the writer's own transforms.
#pragma once

#include "Doe2TestSupport.h"

#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "cad/AcGeMatrix3d.h"

#include <cmath>
#include <memory>
#include <numbers>

template <class Base> class TKind : public Base {
public:
  explicit TKind(int kind) : m_kind(kind) {}
  SEEnclosure::EnclosureType GetEnclosureType() override { return static_cast<SEEnclosure::EnclosureType>(m_kind); }
  int m_kind;
};
using TWall = TKind<SEWall>;
using TFloor = TKind<SEFloor>;

// Gives the enclosure the closed face through the world points, with the outward unit normal n.
inline void SetWorldFace(SEEnclosure& e, const std::vector<XPoint>& pts, const XPoint& n) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n.AsVector());
  AcDbPolyline pl;
  double elevation = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    XPoint q = pts[i];
    q.TransformBy(toPlane);
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(q.x, q.y));
    elevation = q.z;
  }
  pl.setNormal(n.AsVector());
  pl.setElevation(elevation);
  pl.setClosed(true);
  ASSERT_TRUE(e.SetPolygon(pl));
}

// An upright wall over the base segment a-b (plan, at height z0) of height h; its outward side is
// to the right of a→b seen from above.
inline void SetUprightFace(SEEnclosure& e, XPoint a, XPoint b, double z0, double h) {
  a.z = b.z = z0;
  XPoint n = (b - a).Cross(XPoint(0, 0, 1));
  n.Normalize();
  SetWorldFace(e, {a, b, b + XPoint(0, 0, h), a + XPoint(0, 0, h)}, n);
  e.SetWidth(a.Distance2d(b));
}

// A window in the upright wall a-b: `left` metres from a along the wall, sill `sill` above z0.
inline SEWindow* AddUprightWindow(SEMainEnclosure& wall, XPoint a, XPoint b, double z0, double left, double sill,
                                  double w, double h, int id) {
  XPoint u = b - a;
  u.z = 0;
  u.Normalize();
  const XPoint start = XPoint(a.x, a.y, z0 + sill) + u * left;
  auto* win = new SEWindow;
  win->SetEnclosureType(SEEnclosure::kExtWindow);
  SetUprightFace(*win, start, start + u * w, z0 + sill, h);
  win->SetID(id);
  win->SetStructId(70 + id);
  win->SetHost(&wall);
  wall.AddOpening(win);
  return win;
}

// A horizontal face over the plan polygon at height z, facing up or down.
inline void SetFlatFace(SEEnclosure& e, std::vector<XPoint> plan, double z, bool up, double width) {
  for (XPoint& p : plan)
    p.z = z;
  SetWorldFace(e, plan, XPoint(0, 0, up ? 1.0 : -1.0));
  e.SetWidth(width);
}

// Points turned by `angle` about the origin in plan.
inline XPoint Turned(const XPoint& p, double angle) {
  return {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle), p.z};
}

// A rectangular room x0..x0+lx by 0..ly (turned by `angle`), its storey and boundary.
inline SESpace* AddRoom(SEStorey& storey, const std::string& code, double x0, double lx, double ly, double height,
                        double angle = 0.0) {
  auto* space = new SESpace;
  space->SetCode(code);
  space->SetDesc("房间" + code);
  space->SetHeight(height);
  space->SetStorey(&storey);
  XPoly2D boundary;
  for (const XPoint& p : {XPoint(x0, 0), XPoint(x0 + lx, 0), XPoint(x0 + lx, ly), XPoint(x0, ly)})
    boundary.AppendNode(Turned(p, angle));
  boundary.SetClosed(true);
  space->SetBoundary(boundary);
  storey.AddSpace(space);
  return space;
}
