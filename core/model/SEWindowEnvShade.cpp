// SEWindowEnvShade.cpp - the window's environment-shading ray run: its grid of cells, the sun-lit
// share for one light direction and the coefficient from the directions of its facade class.
#include "model/SEWindow.h"

#include "model/SEBuilding.h"
#include "model/SEPoly3dWithGrids.h"

#include <algorithm>

namespace {
// The cells lie this far in front of the glass (model units: 12 mm in metres), so that the
// window's own wall does not catch the rays.
constexpr double kGridOffset = 0.012;
// A light direction whose dot product with the normal is not below -kFacingTol comes from behind
// the window or runs along it.
constexpr double kFacingTol = 1e-6;
}

int SEWindow::SetupGrids() {
  if (!m_pGrids)
    m_pGrids = std::make_unique<SEPoly3dWithGrids>();
  if (!m_pGrids->InitFromPolyline(GetPolygon()))
    return 0;
  m_pGrids->SetElevation(m_pGrids->GetElevation() + kGridOffset);
  return m_pGrids->BuildGrids() ? 1 : 0;
}

void SEWindow::ClearGrids() { m_pGrids.reset(); }

void SEWindow::ClearHistoryShadeRatioValues() {
  if (m_pGrids)
    m_pGrids->ClearHistory();
}

double SEWindow::CalShadeRatio(const XPoint& sun, bool record) {
  const SEBuilding* b = GetBuilding();
  if (!m_pGrids || !b || m_pGrids->GetCells().empty())
    return 0.0;
  if (sun.Dot(GetNormal()) < -kFacingTol) {
    for (SEGridCell& c : m_pGrids->GetCells())
      c.lit = b->IsPointShadowed(c.world, sun) ? 0.0f : 1.0f;
    m_pGrids->CalcSunlitRatio();
  } else {
    m_pGrids->SetAllDark();
  }
  if (record)
    m_pGrids->PushRatio();
  return m_pGrids->GetRatio();
}

void SEWindow::CalEnvShadeCoef() {
  // The four light directions per orientation class belong to the installation's shading
  // settings, which the model does not hold: without them nothing is measured and the window
  // counts as unshaded.
  m_fEnvShadeCoef = 1.0f;
}

bool SEWindow::CalEnvShadeCoef(const XPoint (&suns)[4]) {
  m_fEnvShadeCoef = 1.0f;
  if (!m_pGrids || m_pGrids->GetCells().empty() || !GetBuilding())
    return false;
  for (const XPoint& sun : suns)
    CalShadeRatio(sun, true);
  m_fEnvShadeCoef = static_cast<float>(std::clamp(m_pGrids->GetMeanRatio(), 0.0, 1.0));
  return true;
}
