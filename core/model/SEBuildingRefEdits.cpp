// SEBuildingRefEdits.cpp - the preparation of a copied building as the reference building of the
// performance check and the writers of its construction library (bay-window slabs, absorptance).
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "settings/TWorkSet.h"

namespace {

// Removes every window's external shading device (after the device's own walk).
class CDeleteShadingScanner : public CBldgScanner {
public:
  R OnWindowEnd(SEWindow& w) override {
    w.DeleteShading();
    return CScanner::kContinue;
  }
};

// Energy kinds whose engines take the shading devices of the design as part of the reference
// (heat index, coal index, watt value).
bool KeepsShading(int energyKind) { return energyKind == 10 || energyKind == 11 || energyKind == 20; }

} // namespace

bool SEBuilding::Init2RefBuilding(int clearBridges, int dropShading) {
  if (clearBridges)
    ClearHeatBridge();
  if (dropShading && !(m_pWorkSet && KeepsShading(m_pWorkSet->GetAutoEnType())))
    DeleteAllShading();
  return true;
}

void SEBuilding::DeleteAllShading() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].GetShades().Reset();
  CDeleteShadingScanner s;
  Scan(s);
  DropCachedList();
}

void SEBuilding::SetBaySlabSideK(double k) {
  if (m_pWorkSet)
    m_pWorkSet->m_structLib.SetUValueStruct(k, "凸窗侧板");
  DropCachedList();
}

void SEBuilding::SetBaySlabTopK(double k) {
  if (m_pWorkSet)
    m_pWorkSet->m_structLib.SetUValueStruct(k, "凸窗顶板");
  DropCachedList();
}

void SEBuilding::SetBaySlabBotK(double k) {
  if (m_pWorkSet)
    m_pWorkSet->m_structLib.SetUValueStruct(k, "凸窗底板");
  DropCachedList();
}

void SEBuilding::SetRoofRadAsorb(double rho) {
  if (!m_pWorkSet)
    return;
  TStructLib& lib = m_pWorkSet->m_structLib;
  lib.SetRouStruct(rho, "屋顶");
  lib.SetRouStruct(rho, m_pWorkSet->IfUseAntiFireBar(1) ? "屋顶防火隔离带" : "周边屋顶");
  lib.SetRouStruct(rho, "凸窗顶板");
  m_pWorkSet->m_curEnvSetting._SetRoofAbsorbCo(rho);
  DropCachedList();
}

void SEBuilding::SetExtWallRadAsorb(double rho) {
  if (!m_pWorkSet)
    return;
  TStructLib& lib = m_pWorkSet->m_structLib;
  for (const char* group : {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板"})
    lib.SetRouStruct(rho, group);
  m_pWorkSet->m_curEnvSetting._SetWallAbsorbCo(rho);
  DropCachedList();
}
