// CWorstShadeWin.cpp - the worst shaded window of an orientation.
#include "forms/CWorstShadeWin.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "settings/TWorkSet.h"

namespace {

constexpr double kMinPart = 0.00001;

} // namespace

CWorstShadeWin::CWorstShadeWin(SEBuilding& building, int orient) {
  m_pWindow = building.CalMinOriSDWin(static_cast<Vesk::OrientType>(orient), m_dSD, 1);
  if (!m_pWindow) {
    m_dSD = 1.0;
    return;
  }
  m_sLabel = m_pWindow->GetLabel();
  const SEExtShading* shading = m_pWindow->GetShading();
  if (!shading)
    return;
  // The working set of the window's building, else the current one.
  const TWorkSet* ws = building.GetWorkSet() ? building.GetWorkSet() : GetCurWorkSet();
  TakeShading(*shading, ws && ws->GetUseEnvShading());
}

void CWorstShadeWin::TakeShading(const SEExtShading& shading, bool envShading) {
  switch (shading.GetShadingType()) {
  case SEExtShading::kSlab: {
    m_dHorizontal = shading.Slab.Ah;
    m_dVertical = shading.Slab.Av;
    m_dBaffle = shading.Slab.Dh;
    const bool h = m_dHorizontal > kMinPart, v = m_dVertical > kMinPart, b = m_dBaffle > kMinPart;
    const int parts = (h ? 1 : 0) + (v ? 1 : 0) + (b ? 1 : 0);
    if (parts >= 2)
      m_sKind = "综合";
    else if (h)
      m_sKind = "水平";
    else if (v)
      m_sKind = "垂直";
    else if (b)
      m_sKind = "挡板";
    break;
  }
  case SEExtShading::kShutter:
    m_sKind = "百叶";
    if (shading.Shutter.Type != 0)
      m_dVertical = shading.Shutter.Extrude;
    else
      m_dHorizontal = shading.Shutter.Extrude;
    break;
  case SEExtShading::kUserInput:
    m_sKind = envShading ? "环境遮阳" : "活动遮阳";
    break;
  default:
    break;
  }
}
