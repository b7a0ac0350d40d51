// TDbRoof.h - the common part of roofs: a plan base outline at an eave elevation, and faces.
//
// A roof is given by its plan base outline (closed, mm; arcs are taken by their chords) at the
// eave elevation. Each kind of roof raises its own faces over that outline (GetFaces); explode
// gives them as 3D faces, and CalBaseOutline3d the base outline lifted to the eave elevation.
// The face count (GetFaceKindCount) tells callers how many planar faces the kind makes before
// triangulation: 1 for a flat or single-pitch roof, the profile's segment count for an extruded one.
//
// Data codes (after the curve entity's): 90/10/42 base outline (closed), 40 eave elevation, 71 kind.
#pragma once

#include "draftkernel/TDbCurveEntity.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <functional>
#include <vector>

class TDbRoof : public TDbCurveEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbRoof);
  TDbRoof();
  ~TDbRoof() override;

  const XPoly2D& GetBaseOutline() const { return m_outline; }
  Acad::ErrorStatus SetBaseOutline(const XPoly2D& outline);
  double GetElevation() const { return m_elevation; } // mm, eave
  Acad::ErrorStatus SetElevation(double z);
  int GetKind() const { return m_kind; }
  Acad::ErrorStatus SetKind(int k);

  // The base outlines in 3D (world, mm): one list per outline.
  virtual int CalBaseOutline3d(std::vector<XPointList>& outlines) const;
  // The roof's faces in 3D (world, mm), triangles or quadrilaterals, normals pointing up.
  virtual int GetFaces(std::vector<X3DFace>& faces) const;
  virtual int GetFaceKindCount() const { return 1; }
  // Sum of the faces' areas (mm²).
  double GetFaceArea() const;
  // Plan area of the base outline (mm²).
  double GetPlanArea() const { return m_outline.Area(); }

  // One 3DFACE per face.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;
  // Sets the outline without notifying (for kinds that derive it).
  void AssignBaseOutline(const XPoly2D& outline) { m_outline = outline; }
  // Triangulates the base outline (chords of arcs) with heights from z(x, y).
  int TriangulateOutline(std::vector<X3DFace>& faces, const std::function<double(double, double)>& z) const;

private:
  XPoly2D m_outline;
  double m_elevation = 0.0;
  int m_kind = 0;
};
