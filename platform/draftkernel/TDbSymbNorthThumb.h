// TDbSymbNorthThumb.h - the north arrow: where it stands and which way north points.
//
// The direction angle is the plan angle of north (radians, counter-clockwise from +x; pi/2 when
// north is up the drawing). Data codes: 10 insertion point, 50 direction, 40 symbol size (mm).
#pragma once

#include "draftkernel/TDbEntity.h"

class TDbSymbNorthThumb : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSymbNorthThumb);
  TDbSymbNorthThumb();
  ~TDbSymbNorthThumb() override;

  XPoint GetInsertPoint() const { return m_insert; }
  Acad::ErrorStatus SetInsertPoint(const XPoint& p);
  double GetDirection() const { return m_angle; }
  Acad::ErrorStatus SetDirection(double radians);
  double GetSize() const { return m_size; }
  Acad::ErrorStatus SetSize(double s);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint m_insert;
  double m_angle = 1.5707963267948966;
  double m_size = 2400.0;
};
