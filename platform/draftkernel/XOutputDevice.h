// XOutputDevice.h - where an entity of the library draws its 2D picture: the screen (XDrawDevice),
// a set of host entities (XEntityDevice, for explode), or a recording (XRecordDevice).
//
// An entity draws polylines, lines, arcs, circles, points and whole host entities (texts, polylines with
// widths) on a device, naming before each piece its sub-entity marker when it has markers. The
// device keeps the current layer, linetype and colour index that the pieces drawn take; a null
// layer id means the drawing entity's own layer. Coordinates are world coordinates (mm), angles
// radians counter-clockwise about the normal.
//
// The descriptor names the kind of device; an entity compares it without regard to case, and the
// screen device's is kXDrawDeviceDescriptor.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
#include "cad/AcGiSubEntityTraits.h"

class AcDbEntity;
class XPoly2D;

inline constexpr const char* kXDrawDeviceDescriptor = "XDrawDevice";

class XOutputDevice {
public:
  virtual ~XOutputDevice();

  virtual const char* GetDescriptor() const = 0;

  // Pieces. A polyline keeps its bulges and its closed flag; an arc runs from its start angle to
  // its end angle counter-clockwise.
  virtual void Polyline(const XPoly2D& poly) = 0;
  virtual void Line(const AcGePoint3d& start, const AcGePoint3d& end) = 0;
  virtual void Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                   const AcGeVector3d& normal = AcGeVector3d::kZAxis) = 0;
  virtual void Circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal = AcGeVector3d::kZAxis) = 0;
  // A single point (a point entity of the host's point style).
  virtual void Point(const AcGePoint3d& point) = 0;
  // A host entity drawn as a piece of the drawing entity; the device copies what it keeps.
  virtual void Entity(const AcDbEntity* entity) = 0;
  // The marker of the pieces that follow.
  virtual void SubEntityMarker(Adesk::GsMarker marker) = 0;
  // Asked by an entity's 3D drawing (Output3d). A plan device has no 3D picture to add, so the
  // screen and entity devices do nothing; the recording device notes the call.
  virtual void Draw3d() {}

  AcDbObjectId GetLayer() const { return m_layer; }
  virtual void SetLayer(AcDbObjectId layer) { m_layer = layer; }
  AcDbObjectId GetLinetype() const { return m_linetype; }
  void SetLinetype(AcDbObjectId linetype) { m_linetype = linetype; }
  // 0 by block, 1-255, 256 by layer.
  int GetColorIndex() const { return m_color; }
  void SetColorIndex(int index) { m_color = index; }

private:
  AcDbObjectId m_layer;
  AcDbObjectId m_linetype;
  int m_color = 256;
};
