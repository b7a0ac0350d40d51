// XDrawDevice.h - the output device over the host's draw contexts: what an entity draws on it goes
// to the world draw or viewport draw context it was made with, with the device's marker, layer and
// colour as the context's sub-entity traits.
#pragma once

#include "draftkernel/XOutputDevice.h"

class AcGiCommonDraw;
class AcGiViewportDraw;
class AcGiWorldDraw;

class XDrawDevice : public XOutputDevice {
public:
  explicit XDrawDevice(AcGiWorldDraw* wd);
  explicit XDrawDevice(AcGiViewportDraw* vd);

  const char* GetDescriptor() const override { return kXDrawDeviceDescriptor; }
  // The context drawn into: one of them, the other null.
  AcGiWorldDraw* GetWorldDraw() const { return m_world; }
  AcGiViewportDraw* GetViewportDraw() const { return m_viewport; }

  void Polyline(const XPoly2D& poly) override;
  void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
  void Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
           const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Point(const AcGePoint3d& point) override;
  void Entity(const AcDbEntity* entity) override;
  void SubEntityMarker(Adesk::GsMarker marker) override;

private:
  AcGiCommonDraw* context() const;
  // Puts the device's layer (or the entity's own for a null one) and colour on the traits.
  void applyTraits();

  AcGiWorldDraw* m_world = nullptr;
  AcGiViewportDraw* m_viewport = nullptr;
  AcDbObjectId m_ownLayer; // the layer the traits had when the device was made
  int m_ownColor = 256;
};
