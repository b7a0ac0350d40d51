// SEWindowEnvShade.cpp - the window's environment-shading ray run: its grid of cells, the sun-lit
// share for one light direction, the coefficient from the directions of its facade class, and the
// solids of its shading device that the rays meet.
#include "model/SEWindow.h"

#include "model/SEBuilding.h"
#include "model/SEPoly3dWithGrids.h"

#include "records/SEExtShading.h"
#include "settings/SEExtShadeSetting.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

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
  m_fEnvShadeCoef = 1.0f;
  if (!m_pGrids || m_pGrids->GetCells().empty() || !GetBuilding())
    return;
  const int c = CalOrientType2();
  if (c < 0 || c >= SEExtShadeSetting::kClassCount)
    return;
  // Only the directions the settings file gave: a direction left out of the file is no sun.
  int measured = 0;
  for (const SEShadeSunDir& d : g_ExtShadeSet.m_sunDirs[c])
    if (d.m_bGiven) {
      CalShadeRatio(d.m_ptDir, true);
      ++measured;
    }
  if (measured > 0)
    m_fEnvShadeCoef = static_cast<float>(std::clamp(m_pGrids->GetMeanRatio(), 0.0, 1.0));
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

// ---- the device's solids ----

int SEWindow::Output3d(AcDbVoidPtrArray& entities) const {
  const SEExtShading* d = m_pShading.get();
  if (!d || (d->GetShadingType() != SEExtShading::kSlab && d->GetShadingType() != SEExtShading::kShutter))
    return 0;
  const AcDbPolyline& outline = GetPolygon();
  XPoint n = GetNormal();
  if (outline.numVerts() == 0 || !n.Normalize())
    return 0;
  const double az = const_cast<SEWindow&>(*this).GetAzimuth();
  // The upright frame of the facade, and the window's own "up": up the slope for a sloped window.
  const XPoint along(-std::sin(az), std::cos(az), 0.0), facing(std::cos(az), std::sin(az), 0.0), zAxis(0, 0, 1);
  const double tilt = std::acos(std::clamp(n.z, -1.0, 1.0));
  const XPoint up = zAxis * std::sin(tilt) - facing * std::cos(tilt);
  // The sill midpoint: the middle of the outline's extent along the width, at its lowest.
  XPoint centre;
  std::vector<XPoint> corners;
  for (unsigned i = 0; i < outline.numVerts(); ++i) {
    AcGePoint3d p;
    outline.getPointAt(i, p);
    corners.emplace_back(p);
    centre += corners.back();
  }
  centre = centre / static_cast<double>(corners.size());
  double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
  double bottom = std::numeric_limits<double>::max();
  for (const XPoint& p : corners) {
    lo = std::min(lo, (p - centre).Dot(along));
    hi = std::max(hi, (p - centre).Dot(along));
    bottom = std::min(bottom, (p - centre).Dot(up));
  }
  const XPoint insert = centre + along * ((lo + hi) / 2.0) + up * bottom;

  const int before = entities.length();
  XEntityDevice device(entities, nullptr);
  if (d->GetShadingType() == SEExtShading::kSlab)
    d->Slab.Output3d(device, insert, az, GetWidth(), GetHeight());
  else
    d->Shutter.Output3d(device, insert, az, GetWidth(), GetHeight());
  // A sloped window's device leans back with the glass: turned about normal x Z through the sill.
  const double turn = std::numbers::pi / 2 - tilt;
  if (std::fabs(turn) > _angSnap) {
    XPoint axis = n.Cross(zAxis);
    if (!axis.Normalize())
      axis = XPoint(std::sin(az), -std::cos(az), 0.0); // a flat window: turn about the facade's width
    const AcGeMatrix3d rot = AcGeMatrix3d::rotation(turn, axis.AsVector(), insert.AsPoint());
    for (int i = before; i < entities.length(); ++i)
      static_cast<AcDbEntity*>(entities[i])->transformBy(rot);
  }
  return entities.length() - before;
}

void SEWindow::RefreshGeoCache() {
  m_shadeGeo.GetFaces().Reset();
  AcDbVoidPtrArray solids;
  if (Output3d(solids) > 0) {
    std::vector<const AcDbEntity*> faces;
    for (int i = 0; i < solids.length(); ++i)
      faces.push_back(static_cast<const AcDbEntity*>(solids[i]));
    m_shadeGeo.InitFrom(faces, false);
  }
  ReleaseEntSet(solids);
  m_shadeGeo.SetID(GetID());
  m_shadeGeo.SetHandle(GetHandle());
}

void SEWindow::ClearGeoCache() { m_shadeGeo.GetFaces().Reset(); }

int SEWindow::IsPointShadowed(const XPoint& pt, const XPoint& light) const {
  return m_shadeGeo.IsValid() && m_shadeGeo.IsPointShadowed(pt, light) ? 1 : 0;
}
