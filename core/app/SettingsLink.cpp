// SettingsLink.cpp - the application shell's provider of the settings' context.
#include "app/SettingsLink.h"

#include "app/CurWorkSet.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "records/COpeningXrecData.h"
#include "records/CPrDoor.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "records/CWorkSetExtShades.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrMgr.h"
#include "simulation/CWorkSetSimDocs.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbEntity.h"

#include <limits>

namespace {

class CSettingsLink final : public ISettingsContext {
public:
  CSettingsLink() { g_SettingsContext.Install(this); }
  ~CSettingsLink() override {
    if (g_SettingsContext.Provider() == this)
      g_SettingsContext.Install(nullptr);
  }
  CSettingsLink(const CSettingsLink&) = delete;
  CSettingsLink& operator=(const CSettingsLink&) = delete;

  // The working set of the active drawing (GetCurWorkSet); "none" while no drawing was activated.
  bool CurWorkSetInfo(SCurWorkSetInfo& info) override {
    info = SCurWorkSetInfo();
    TWorkSet* ws = GetCurWorkSet();
    if (!ws)
      return false;
    ws->FillCurWorkSetInfo(info);
    return true;
  }
  TWorkSet* CurWorkSet() override { return GetCurWorkSet(); }
  CCurEnvSetting* CurEnvSetting() override {
    TWorkSet* ws = GetCurWorkSet();
    return ws ? &ws->m_curEnvSetting : nullptr;
  }
  const CWinStructTrans* WinStructTrans(long id) override {
    TWorkSet* ws = GetCurWorkSet();
    return ws ? ws->GetWinStructTrans(id) : nullptr;
  }
  std::unique_ptr<IWorkSetRoomTypes> NewRoomTypes() override { return std::make_unique<CWorkSetRoomTypes>(); }
  std::unique_ptr<IWorkSetExtShades> NewExtShades() override { return std::make_unique<CWorkSetExtShades>(); }
  std::unique_ptr<IWorkSetSimDocs> NewSimDocs() override {
    return std::make_unique<CWorkSetSimDocs>(g_SystemPrMgr, g_PlantPrMgr);
  }
  std::unique_ptr<IWorkSetAcSystems> NewAcSystems() override { return std::make_unique<CWorkSetAcSystems>(); }
  bool MakeCurWorkSet(TWorkSet* workSet) override {
    SetCurWorkSet(workSet);
    return true;
  }
  bool SetCurWorkSetEnType(int kind) override {
    TWorkSet* ws = GetCurWorkSet();
    if (!ws)
      return false;
    ws->SetEnType(kind);
    return true;
  }

  // The model's building area in square metres (a model still in millimetres is scaled).
  double BuildingArea(const SEBuilding& building) override {
    const double a = building.CalBuildingArea();
    switch (building.GetUnitMode()) {
    case SEBuilding::kUnitMeter:
      return a;
    case SEBuilding::kUnitMM:
      return a * 1e-6;
    default:
      adsout << "\n 建筑模型的长度单位未知：无法计算建筑面积。";
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  int StoreysAboveGround(const SEBuilding& building) override { return building.CalNumStoreyAboveGround(); }
  // The model's height above ground in metres: a model still in drawing millimetres is scaled, one
  // scaled by another factor cannot be read as a length.
  double HeightAboveGround(const SEBuilding& building) override {
    const double h = building.CalHeightAboveGround();
    switch (building.GetUnitMode()) {
    case SEBuilding::kUnitMeter:
      return h;
    case SEBuilding::kUnitMM:
      return h * 0.001;
    default:
      adsout << "\n 建筑模型的长度单位未知：无法计算地上建筑高度。";
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  // The construction id and the door record's gap values (opening xrecord items 1 and 2, the other
  // items kept) of a door or window entity open for write.
  bool SetOpeningRecord(AcDbEntity* entity, int structId, const std::string& gapLen, double gapCo) override {
    if (entity == nullptr || !entity->isWriteEnabled() || !(CPrDoor::IsDoor(entity) || CPrWindow::IsWindow(entity)))
      return false;
    CPrThermoObject::SetStructID(entity, structId);
    COpeningXrecData gaps;
    gaps.GetFrom(entity);
    gaps.m_sGapCo = StrFormat("%f", gapCo);
    gaps.m_sGapLen = gapLen;
    return gaps.SetTo(entity);
  }
};

CSettingsLink s_link;

} // namespace

ISettingsContext& CoreSettingsLink() { return s_link; }
