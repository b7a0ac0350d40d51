// SEShadeCacheRuns.cpp - the shade cache's runs over the window grids: gridding the filed windows,
// the lit ratio of every window for one light direction, and the environment shading coefficients
// from the light directions of the shading settings.
#include "shading/SEShadeCache.h"

#include "model/SEPoly3dWithGrids.h"
#include "model/SEWindow.h"

#include "settings/SEExtShadeSetting.h"

#include "foundation/CAuditStatusBar.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/EdPrompts.h"
#include "draftkernel/KeyPress.h"

#include <array>
#include <vector>

namespace {
// The runs' progress meters show in the host's status bar and in the 3D view's bar.
constexpr int kRunMeterFlags = CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar;
// The orientation classes' names in the run's messages (east, south, west, north, roof windows).
const char* const kRunClassNames[SEExtShadeSetting::kClassCount] = {"东", "南", "西", "北", "天"};

bool HasCells(const SEWindow& w) { return w.GetGrids() && !w.GetGrids()->GetCells().empty(); }
} // namespace

bool SEShadeCache::IsUserBreak() { return acedUsrBrk() != 0 || IsKeyPressed(kVkEscape) != 0; }

bool SEShadeCache::IsCellRayBlocked(const SEGridCell& cell, const XPoint& light) const {
  return m_mesh.IsRayBlocked(ToMeshPoint(cell.world), light);
}

float SEShadeCache::CalcWindowLitRatio(SEPoly3dWithGrids& grid, const XPoint& groupNormal, const XPoint& light) const {
  if (!(light.Dot(groupNormal) < 0.0)) {
    grid.SetAllDark();
    return grid.GetRatio();
  }
  // The cells' rays toward the light go to the mesh together.
  std::vector<XPoint> origins;
  origins.reserve(grid.GetCells().size());
  for (const SEGridCell& c : grid.GetCells())
    origins.push_back(ToMeshPoint(c.world));
  std::vector<unsigned char> blocked;
  m_mesh.AreRaysBlocked(origins, light, blocked);
  std::size_t i = 0;
  for (SEGridCell& c : grid.GetCells())
    c.lit = blocked[i++] ? 0.0f : 1.0f;
  return grid.CalcSunlitRatio();
}

bool SEShadeCache::SetupWindowShadeGrids(const char* name) {
  BuildShadeObstacleModel();
  CAuditStatusBar meter("环境遮阳用窗分网格", static_cast<long>(CountWindows()), kRunMeterFlags);
  long pos = 0;
  for (auto& [key, bands] : m_groups)
    for (auto& [bk, band] : bands) {
      for (SEWindow* w : band.m_windows)
        if (IsSelected(name, *w) && !w->GetGrids())
          w->SetupGrids();
      pos += static_cast<long>(band.m_windows.size());
      meter.SetPos(pos);
      if (IsUserBreak())
        return false;
    }
  return true;
}

void SEShadeCache::CalcPointShadeRatio(const XPoint& light, bool keepHistory) {
  CAuditStatusBar meter("环境遮阳计算", static_cast<long>(CountGridCells()), kRunMeterFlags);
  long pos = 0;
  ForEachWindow([&](const SEShadeGroupKey& key, SEShadePlaneBand&, SEWindow& w) {
    if (!HasCells(w))
      return true;
    SEPoly3dWithGrids& grid = *w.GetGrids();
    CalcWindowLitRatio(grid, key.m_normal, light);
    if (keepHistory)
      grid.PushRatio();
    pos += static_cast<long>(grid.GetCells().size());
    meter.SetPos(pos);
    return !IsUserBreak();
  });
}

void SEShadeCache::CalcWindowEnvShadeCoef(const char* name) {
  CAuditStatusBar meter("环境遮阳系数计算", static_cast<long>(CountGridCells()), kRunMeterFlags);
  long pos = 0;
  std::array<bool, SEExtShadeSetting::kClassCount> told{};
  ForEachWindow([&](const SEShadeGroupKey& key, SEShadePlaneBand&, SEWindow& w) {
    if (!IsSelected(name, w) || !HasCells(w))
      return true;
    SEPoly3dWithGrids& grid = *w.GetGrids();
    // A window of no class of the settings (a floor window, class 5) has no light directions: it
    // is passed over and the run goes on with the next one.
    const int c = w.CalOrientType2();
    if (c >= 0 && c < SEExtShadeSetting::kClassCount) {
      // Only the directions the settings file gave: one it left out is no sun.
      int measured = 0;
      for (const SEShadeSunDir& d : g_ExtShadeSet.m_sunDirs[c])
        if (d.m_bGiven) {
          CalcWindowLitRatio(grid, key.m_normal, d.m_ptDir);
          grid.PushRatio();
          ++measured;
        }
      if (measured > 0) {
        w.SetEnvShadeCoef(grid.GetMeanRatio());
      } else if (!told[c]) {
        told[c] = true;
        adsout << StrFormat("\n 环境遮阳设置没有给出%s窗的太阳方向，这些窗的环境遮阳系数不变.", kRunClassNames[c]);
      }
    }
    pos += static_cast<long>(grid.GetCells().size());
    meter.SetPos(pos);
    return !IsUserBreak();
  });
}
