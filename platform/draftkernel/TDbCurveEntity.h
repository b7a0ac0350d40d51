// TDbCurveEntity.h - the base of architecture entities drawn as curves (roofs, rectangles) and of
// the suite's own curve entities, which derive from it and register themselves.
//
// It adds the output scale (drawing units per paper mm) that annotations of such entities are
// drawn at. Data code: 48 output scale.
#pragma once

#include "draftkernel/TDbEntity.h"

class TDbCurveEntity : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbCurveEntity);
  TDbCurveEntity();
  ~TDbCurveEntity() override;

  double GetPScale() const { return m_pscale; }
  // eInvalidInput for a scale not above 0.
  Acad::ErrorStatus SetPScale(double s);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  double m_pscale = 100.0;
};
