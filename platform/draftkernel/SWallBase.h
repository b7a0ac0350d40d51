// SWallBase.h - the base curve of a wall: a plan line or arc with the side that faces outside.
//
// The curve runs from the wall's start to its end (drawing units, mm). Left and right are seen
// walking from start to end: side 0 is the left face, side 1 the right face. The exterior side is
// 0 or 1 for an exterior wall whose outside is known, -1 when it is not known.
#pragma once

#include "draftkernel/XCurveSegment.h"

#include <string>

class SWallBase : public XCurveSegment {
public:
  SWallBase() = default;
  SWallBase(const XPoint& start, const XPoint& end, double angle = 0.0, int extSide = -1)
      : XCurveSegment(start, end, angle), m_extSide(extSide) {}

  // 0 left, 1 right, -1 not known.
  int GetExtSide() const { return m_extSide; }
  void SetExtSide(int side) { m_extSide = side; }
  // The length of the face at a distance `offset` to the left (negative: right) of the base
  // curve (mm): the base length for a line, the arc at the offset radius for an arc.
  double OffsetLength(double offset) const;
  // The base curve moved `offset` to the left (negative: right).
  XCurveSegment OffsetCurve(double offset) const;
  // The plan direction (radians, [0, 2*pi)) square to the base curve at the point of it nearest
  // `p`, pointing to the exterior side; to the left side when the exterior side is not known. For
  // an arc it is the radial direction at that point.
  double ExtDirection(const XPoint& p) const;
  // The plan direction (radians, [0, 2*pi)) square to the base curve at its middle, pointing to
  // `side` (0 left, 1 right); the azimuth of that face of the wall in the drawing.
  double GetAzimuth(int side) const;

  // The name of a wall material code (DXF 74): 20 glass curtain wall, 40 brick, 50 stone,
  // 60 reinforced concrete, 70 metal; any other code is shown as its number.
  static std::string GetMaterString(int code);

private:
  int m_extSide = -1;
};
