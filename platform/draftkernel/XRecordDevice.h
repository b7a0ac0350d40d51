// XRecordDevice.h - an output device that records every call made on it, in order, with the
// layer, linetype, colour index and marker current at that call: for tests of what an entity draws
// and in which order.
#pragma once

#include "draftkernel/XOutputDevice.h"

#include <memory>
#include <string>
#include <vector>

class XRecordDevice : public XOutputDevice {
public:
  struct Call {
    enum Kind { kPolyline, kLine, kArc, kCircle, kEntity, kMarker, kLayer, kDraw3d, kPoint };
    Kind kind = kLine;
    std::vector<AcGePoint3d> points; // polyline nodes; a line's start and end; the point
    std::vector<double> bulges;      // polyline
    bool closed = false;             // polyline
    AcGePoint3d center;              // arc, circle
    double radius = 0.0;             // arc, circle
    double startAngle = 0.0, endAngle = 0.0; // arc
    std::shared_ptr<AcDbEntity> entity;      // entity: a copy
    Adesk::GsMarker marker = 0;      // marker: the marker set; others: the marker current
    AcDbObjectId layer;              // layer: the layer set; others: the layer current
    AcDbObjectId linetype;
    int color = 256;
  };

  // The descriptor may be set, to stand in for another kind of device.
  explicit XRecordDevice(std::string descriptor = "XRecordDevice") : m_descriptor(std::move(descriptor)) {}

  const char* GetDescriptor() const override { return m_descriptor.c_str(); }
  void Polyline(const XPoly2D& poly) override;
  void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
  void Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
           const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal = AcGeVector3d::kZAxis) override;
  void Point(const AcGePoint3d& point) override;
  void Entity(const AcDbEntity* entity) override;
  void SubEntityMarker(Adesk::GsMarker marker) override;
  void SetLayer(AcDbObjectId layer) override;
  void Draw3d() override;

  const std::vector<Call>& Calls() const { return m_calls; }
  // The calls of one kind, in order.
  std::vector<const Call*> CallsOf(Call::Kind kind) const;
  void Clear() { m_calls.clear(); }

private:
  Call& add(Call::Kind kind);

  std::string m_descriptor;
  Adesk::GsMarker m_marker = 0;
  std::vector<Call> m_calls;
};
