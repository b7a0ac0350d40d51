// SGeomFace.h - a face of an OpenGL scene: a planar face of three or four corners with its unit
// normal, drawn as a triangle or a quadrilateral.
#pragma once

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoint.h"

class SGeomFace : public X3DFace {
public:
  SGeomFace() = default;
  // The face with its normal by the right-hand rule on the corner order.
  explicit SGeomFace(const X3DFace& face) : X3DFace(face), m_normal(face.GetNormal()) {}
  SGeomFace(const X3DFace& face, const XPoint& normal) : X3DFace(face), m_normal(normal) {}
  virtual ~SGeomFace() = default;
  SGeomFace(const SGeomFace&) = default;
  SGeomFace& operator=(const SGeomFace&) = default;

  const XPoint& GetNormal() const { return m_normal; }
  void SetNormal(const XPoint& n) { m_normal = n; }
  // Three corners when flagged or shaped as a triangle, else four.
  int CornerCount() const { return IsTriangle() ? 3 : 4; }
  // Whether sunlight travelling along `sunDir` falls on the face: with `front`, on the side its
  // normal points to (normal . sunDir < 0); without, on the other side. A face edge-on to the light
  // is not lit.
  bool IsSunLightOn(const XPoint& sunDir, bool front) const;
  // Draws the face with its normal, corners in stored order (a context must be current).
  void Draw() const;

private:
  XPoint m_normal;
};
