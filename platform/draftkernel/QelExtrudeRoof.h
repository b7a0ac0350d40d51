// QelExtrudeRoof.h - a roof made by sweeping a cross-section profile along a straight axis.
//
// The axis starts at the base point (plan, mm) and runs `length` along its plan direction. The
// profile is a list of (offset, rise) pairs kept as points: x the offset to the left of the axis
// (mm), y the height above the eave elevation (mm). Each profile segment swept along the axis is
// one planar quadrilateral face. The base outline (TDbRoof) is set from the profile's offset range
// and the axis whenever the roof changes.
//
// Extra data codes: 11 base point, 12 direction, 41 length, 91+13 profile.
#pragma once

#include "draftkernel/TDbRoof.h"

class QelExtrudeRoof : public TDbRoof {
public:
  ACRX_DECLARE_MEMBERS(QelExtrudeRoof);
  QelExtrudeRoof();
  ~QelExtrudeRoof() override;

  XPoint GetBasePoint() const { return m_base; }
  XPoint GetDirection() const { return m_dir; }
  double GetLength() const { return m_length; }
  const XPointList& GetProfile() const { return m_profile; }
  // eInvalidInput for a zero direction, a length not above 0 or fewer than two profile points.
  Acad::ErrorStatus SetAxis(const XPoint& base, const XPoint& direction, double length);
  Acad::ErrorStatus SetProfile(const XPointList& profile);

  int GetFaces(std::vector<X3DFace>& faces) const override;
  int GetFaceKindCount() const override;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  XPoint m_base;
  XPoint m_dir{1.0, 0.0, 0.0};
  double m_length = 0.0;
  XPointList m_profile;
};
