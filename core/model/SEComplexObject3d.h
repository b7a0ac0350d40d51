// SEComplexObject3d.h - a 3D shading obstacle of the building or of a storey (data part; the model-object operations complete it).
//
// The obstacle is a list of planar faces of space (triangles and quadrilaterals) in world
// coordinates of the model.
#pragma once

#include "model/SEObject.h"

#include "draftkernel/X3DFace.h"
#include "foundation/XList.h"

#include <string>
#include <vector>

class AcDbExtents;
class AcDbPolyline;
class Entity;
class CPtrMap;
class SEStorey;

class SEComplexObject3d : public SEObject {
public:
  SEComplexObject3d() = default;
  // Every field copied; the faces are copies, never shared.
  SEComplexObject3d(const SEComplexObject3d& other);
  SEComplexObject3d& operator=(const SEComplexObject3d& other);

  SEObject* Clone() const override { return new SEComplexObject3d(*this); }

  // True when it holds at least one face.
  bool IsValid() const { return m_faces.Length() > 0; }
  bool IsBalcony() const { return m_iBalcony != 0; }
  XList<X3DFace>& GetFaces() { return m_faces; }
  const XList<X3DFace>& GetFaces() const { return m_faces; }
  // The list takes the face over.
  void AddFace(X3DFace* face) { m_faces.Append(face); }

  // ---- made from the drawing, placed, queried ----
  // The 3D faces among the entity's primitives, in primitive order, tidied; other primitives are
  // ignored. Binds the object to the entity; balcony entities mark it as a balcony. Emptied first;
  // nonzero when at least one face was made.
  int InitFrom(const AcDbEntity* entity);
  int InitFrom(const AcDbObjectId& id);
  int InitFrom(const Entity& entity);
  // The same over several entities together, without binding; `twoSided` follows every face by a
  // reversed copy, so that it shades from both sides.
  int InitFrom(const std::vector<const AcDbEntity*>& entities, bool twoSided);
  // The faces of a closed or open polyline's polygon, triangulated in its plane, in world
  // coordinates. Emptied first; nonzero when at least one face was made. Not bound to the polyline.
  int InitFrom(const AcDbPolyline* pline);
  // Scales every corner about the origin.
  void UnitConvert(double factor) override;
  void TransformBy(const AcGeMatrix3d& m) override;
  // Adds each face's box; an object without faces leaves the extents as they are.
  void GetExtend(AcDbExtents& ext) const;
  // Least and greatest dot product of the corners with `dir`; false without faces.
  bool GetMinMaxElevOn(const XPoint& dir, double& low, double& high) const;
  // Nonzero when a face lies between `pt` and the sun; `light` points from the sun to the point.
  // One-sided: only a face whose normal (right-hand rule on its corners) faces the sun counts.
  int IsPointShadowed(const XPoint& pt, const XPoint& light) const;
  void GetObjDesc(std::string& desc) const override { desc = "遮挡物"; }

protected:
  XList<X3DFace> m_faces{1};
  int m_iBalcony = 0; // 1 for an obstacle made from a balcony

private:
  // Appends the faces among the entity's primitives (and reversed copies when `twoSided`).
  void AddFacesOf(const AcDbEntity* entity, bool twoSided);
};
