// CSetBayWinScanner.h - the visitor that gives the windows of bay windows a library window
// construction of target K and SC and the shading type of target seasonal coefficients.
#pragma once

#include "model/CBldgScanner.h"

class CSetBayWinScanner : public CBldgScanner {
public:
  // W/(m²·K); below 0.01 keeps the window's current U.
  double m_dK = -1.0;
  // Shading coefficient of the construction; below 0.01 takes the window's own.
  double m_dSC = -1.0;
  // Seasonal coefficients of the shading device; -1 keeps the window's.
  double m_dSummer = -1.0;
  double m_dWinter = -1.0;
  // -1 any orientation (Vesk::OrientType).
  int m_iOrient = -1;
  // Only windows with a heated space on exactly one side.
  bool m_bHeatedBoundaryOnly = false;

  R OnWindowBegin(SEWindow& e) override;

private:
  int m_iCurOrient = -1;
};
