// XEntityDevice.h - the output device that turns what an entity draws into free-standing host
// entities (lines, polylines, arcs, circles, points and copies of the entities it draws), appended to a
// set that the caller owns (release it with ReleaseEntSet). This is how a library entity explodes.
//
// The new entities take the device's layer (the source entity's layer for a null one) and colour
// index; copied entities keep their own. Markers are not kept.
#pragma once

#include "cad/AcDbObject.h"
#include "draftkernel/XOutputDevice.h"

#include <string>

class XEntityDevice : public XOutputDevice {
public:
  // `source` (may be null) gives the layer and colour the pieces start with.
  XEntityDevice(AcDbVoidPtrArray& entitySet, const AcDbEntity* source);

  const char* GetDescriptor() const override { return "XEntityDevice"; }

  void Polyline(const XPoly2D& poly) override;
  void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
  void Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
           const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Point(const AcGePoint3d& point) override;
  void Entity(const AcDbEntity* entity) override;
  void SubEntityMarker(Adesk::GsMarker) override {}

private:
  void add(AcDbEntity* ent, bool takeProperties);

  AcDbVoidPtrArray& m_set;
  AcDbObjectId m_ownLayer;
  std::string m_ownLayerName;
};

// Deletes every entity of a set made by explode (free-standing entities) and empties it.
void ReleaseEntSet(AcDbVoidPtrArray& entitySet);
