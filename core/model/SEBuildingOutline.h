// SEBuildingOutline.h - a neighbouring building as a vertical prism: a closed plan polygon between
// a bottom and a top elevation; it shades the windows of the designed building.
#pragma once

#include "model/SEObject.h"

#include "draftkernel/XPoly2D.h"
#include "foundation/XList.h"

#include <string>

class AcDbExtents;
class CPtrMap;
class Entity;
class SEStorey;
class SObjectTipEx;

class SEBuildingOutline : public SEObject {
public:
  SEBuildingOutline() = default;
  // Every field copied (the outline is a copy of its own).
  SEBuildingOutline(const SEBuildingOutline&) = default;
  SEBuildingOutline& operator=(const SEBuildingOutline&) = default;

  SEObject* Clone() const override { return new SEBuildingOutline(*this); }

  // Plan polygon at elevation 0, clockwise seen from above once made from a drawing entity.
  XPoly2D& GetOutline() { return m_outline; }
  const XPoly2D& GetOutline() const { return m_outline; }

  // Bottom elevation and height above it (length units of the model).
  double GetBottom() const { return m_dBottom; }
  double GetHeight() const { return m_dHeight; }
  double GetTopElev() const { return m_dBottom + m_dHeight; }

  // ---- made from the drawing, placed, queried ----
  // Fills the outline from a slab (outline, elevation, thickness; normal exactly +z), or from a
  // closed polyline or circle with an elevation and a thickness (normal exactly +z). 1 on success;
  // 0 leaves an unusable outline (empty polygon or zero height) and nothing half-read.
  int InitFrom(const AcDbEntity* entity);
  int InitFrom(const AcDbObjectId& id);
  int InitFrom(const Entity& entity);
  // At least two nodes, closed, and taller than the distance tolerance.
  bool IsValid() const;
  void UnitConvert(double factor) override;
  // The polygon transformed; bottom and height scaled by the matrix's scale.
  void TransformBy(const AcGeMatrix3d& m) override;
  // Adds (plan minimum; bottom) and (plan maximum; top).
  void GetExtend(AcDbExtents& ext) const;
  // Least and greatest dot product of the prism's corners with `dir`; false without nodes.
  bool GetMinMaxElevOn(const XPoint& dir, double& low, double& high) const;
  // Nonzero when `pt` lies in the prism's shadow; `light` points from the sun to the point (its z
  // negative while the sun is up).
  int IsPointShadowed(const XPoint& pt, const XPoint& light) const;
  // "其它建筑物", or "阳台" for a balcony outline.
  void GetObjDesc(std::string& desc) const override;


  // ---- tips (SEBuildingOutline.cpp) ----
  // "底高" and "高度" of the prism, two decimals, "m".
  void GetObjTips(XList<SObjectTipEx>& tips) const;
protected:
  XPoly2D m_outline;
  double m_dBottom = 0.0;
  double m_dHeight = 0.0;
  int m_iBalcony = 0; // 1 for an outline made from a balcony
};
