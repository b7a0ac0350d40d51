// TDbStdRoof.h - a flat (standard) roof: the base outline at the eave elevation, one face.
//
// Extra data codes: 41 thickness (mm).
#pragma once

#include "draftkernel/TDbRoof.h"

class TDbStdRoof : public TDbRoof {
public:
  ACRX_DECLARE_MEMBERS(TDbStdRoof);
  TDbStdRoof();
  ~TDbStdRoof() override;

  double GetThickness() const { return m_thickness; }
  Acad::ErrorStatus SetThickness(double t);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  double m_thickness = 120.0;
};
