// QelLinearHeatTranBaseline.h - the base line along which a linear thermal transmittance is taken.
//
// Start and end are plan points (mm); the reference parameter (0-1) places the reference point
// along the line; the upper and lower ranges (mm) bound the region on either side.
// Data codes: 10 start, 11 end, 40 reference parameter, 41 upper range, 42 lower range.
#pragma once

#include "draftkernel/TDbEntity.h"

class QelLinearHeatTranBaseline : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(QelLinearHeatTranBaseline);
  QelLinearHeatTranBaseline();
  ~QelLinearHeatTranBaseline() override;

  XPoint GetStartPoint() const { return m_start; }
  XPoint GetEndPoint() const { return m_end; }
  Acad::ErrorStatus SetEnds(const XPoint& start, const XPoint& end);
  double GetRefParam() const { return m_refParam; }
  Acad::ErrorStatus SetRefParam(double t);
  double GetUpperRange() const { return m_upper; }
  double GetLowerRange() const { return m_lower; }
  Acad::ErrorStatus SetRanges(double upper, double lower);
  XPoint GetRefPoint() const { return m_start + (m_end - m_start) * m_refParam; }

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint m_start, m_end;
  double m_refParam = 0.5;
  double m_upper = 500.0;
  double m_lower = 500.0;
};
