// SERadRes.h - radiation that reaches a window with and without the obstacles around it, summed
// over the hours of one season of an irradiation run.
#pragma once

struct SERadRes {
  double m_dShaded = 0.0;   // kWh, the obstacles in place
  double m_dUnshaded = 0.0; // kWh, without obstacles

  // Shaded over unshaded radiation: 1 (no shading) when nothing unshaded was summed.
  double CalcShadeCoef() const { return m_dUnshaded <= 0.0 ? 1.0 : m_dShaded / m_dUnshaded; }
};
