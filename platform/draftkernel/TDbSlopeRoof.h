// TDbSlopeRoof.h - a single-pitch sloped roof over its base outline.
//
// The roof is one plane rising from the eave edge (the outline's edge `eaveEdge`, from node i to
// node i + 1) inward at the slope angle: a point at plan distance d from that edge's line lies at
// eave elevation + d * tan(slope). The faces are the outline's triangles lifted onto that plane,
// so their area is the plan area divided by cos(slope). The plain geometric answer: no hips or
// valleys; a gable or hipped roof is drawn as several such roofs.
//
// Extra data codes: 41 slope (radians, 0 <= slope < pi/2), 72 eave edge index.
#pragma once

#include "draftkernel/TDbRoof.h"

class TDbSlopeRoof : public TDbRoof {
public:
  ACRX_DECLARE_MEMBERS(TDbSlopeRoof);
  TDbSlopeRoof();
  ~TDbSlopeRoof() override;

  double GetSlope() const { return m_slope; }
  // eInvalidInput for a slope outside [0, pi/2).
  Acad::ErrorStatus SetSlope(double radians);
  int GetEaveEdge() const { return m_eaveEdge; }
  Acad::ErrorStatus SetEaveEdge(int i);
  // Height of the roof plane above the eave at a plan point (mm).
  double RiseAt(double x, double y) const;

  int GetFaces(std::vector<X3DFace>& faces) const override;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  double m_slope = 0.0;
  int m_eaveEdge = 0;
};
