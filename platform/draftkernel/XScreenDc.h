// XScreenDc.h - the device that draws temporary pictures on the screen over the drawing (marks,
// measured rectangles). The host here has no screen: the device takes every piece and shows none.
#pragma once

#include "draftkernel/XOutputDevice.h"

inline constexpr const char* kXScreenDcDescriptor = "XScreenDc";

class XScreenDc : public XOutputDevice {
public:
  XScreenDc() = default;
  ~XScreenDc() override;

  const char* GetDescriptor() const override { return kXScreenDcDescriptor; }
  void Polyline(const XPoly2D&) override {}
  void Line(const AcGePoint3d&, const AcGePoint3d&) override {}
  void Arc(const AcGePoint3d&, double, double, double, const AcGeVector3d& = AcGeVector3d::kZAxis) override {}
  void Circle(const AcGePoint3d&, double, const AcGeVector3d& = AcGeVector3d::kZAxis) override {}
  void Point(const AcGePoint3d&) override {}
  void Entity(const AcDbEntity*) override {}
  void SubEntityMarker(Adesk::GsMarker) override {}
};
