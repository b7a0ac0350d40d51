// SceneBoxes.h - boxes and quads of the scene tests, with outward normals.
#pragma once

#include "viewer/CGeomEntity.h"
#include "viewer/CGeomGroup.h"

#include <memory>

namespace scene_test {

inline SGeomFace Face(XPoint a, XPoint b, XPoint c, XPoint d) { return SGeomFace(X3DFace(a, b, c, d)); }

// A box [x0, x1] x [y0, y1] x [z0, z1] with its six faces turned outwards.
inline std::unique_ptr<CGeomEntity> Box(double x0, double y0, double x1, double y1, double z0, double z1, int key = 1) {
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  e->AddFace(Face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}));  // bottom
  e->AddFace(Face({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}));  // top
  e->AddFace(Face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}));  // south
  e->AddFace(Face({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}));  // north
  e->AddFace(Face({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}));  // west
  e->AddFace(Face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}));  // east
  return e;
}

// A horizontal quad at height z facing up (or down).
inline std::unique_ptr<CGeomEntity> Slab(double x0, double y0, double x1, double y1, double z, bool up = true, int key = 1) {
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  if (up)
    e->AddFace(Face({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}));
  else
    e->AddFace(Face({x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}));
  return e;
}

// A wall in the plane y = y, from x0 to x1 and z0 to z1, facing south (-y).
inline std::unique_ptr<CGeomEntity> Wall(double x0, double x1, double y, double z0, double z1, int key = 1) {
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  e->AddFace(Face({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}));
  return e;
}

} // namespace scene_test
