// TDbSlab.h - a floor or roof slab: a plan outline with holes, laid in a plane.
//
// Outline and holes are given in the slab's own plane coordinates (the arbitrary-axis system of
// its normal, as planar host entities keep theirs), at the slab's elevation along the normal; with
// the default normal +z that is plan at height `elevation` (mm). The slab is `thickness` thick
// below that surface. The attribute word is set to 3 when faces are merged into the slab.
//
// Data codes: 90/10/42 outline, 91 hole count with 92/11/43 per hole (all closed), 210 normal,
// 40 elevation, 41 thickness, 72 attribute word.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class TDbSlab : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSlab);
  TDbSlab();
  ~TDbSlab() override;

  const XPoly2D& GetOutline() const { return m_outline; }
  const std::vector<XPoly2D>& GetHoles() const { return m_holes; }
  int GetHoleCount() const { return static_cast<int>(m_holes.size()); }
  // Sets the outline and the holes (closed).
  Acad::ErrorStatus SetOutline(const XPoly2D& outline, const std::vector<XPoly2D>& holes = {});
  XPoint GetNormal() const { return m_normal; }
  Acad::ErrorStatus SetNormal(const XPoint& n);
  double GetElevation() const { return m_elevation; } // mm
  Acad::ErrorStatus SetElevation(double z);
  double GetThickness() const { return m_thickness; } // mm
  Acad::ErrorStatus SetThickness(double t);
  int GetAttribute() const { return m_attribute; }
  Acad::ErrorStatus SetAttribute(int a);

  // Outline area less the holes' areas (mm², in the slab's plane).
  double GetArea() const;
  // The upper surface in world coordinates as triangles (outline less holes).
  int GetFaces(std::vector<X3DFace>& faces) const;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  XPoly2D m_outline;
  std::vector<XPoly2D> m_holes;
  XPoint m_normal{0.0, 0.0, 1.0};
  double m_elevation = 0.0;
  double m_thickness = 120.0;
  int m_attribute = 0;
};

// Process-wide switch of the library, 0 at start: 1 asks for slabs in their solid form (the
// outline with the slab's thickness) wherever an entity is broken into primitives for its geometry.
// Readers of the model's geometry set it for their reading and put the former value back. The
// slab's own explode gives its plan picture either way.
extern int g_bSlabThickPolyline;
