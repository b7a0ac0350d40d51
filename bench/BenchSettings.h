// BenchSettings.h - a benchmark's working set standing for the active drawing's: the settings
// questions of the model answered from one working set, installed for the scope of the holder.
#pragma once

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <limits>
#include <memory>
#include <string>

class BenchSettings : public ISettingsContext {
public:
  explicit BenchSettings(TWorkSet& ws) : m_ws(ws) {}
  bool CurWorkSetInfo(SCurWorkSetInfo& info) override {
    info.iThermalMethod = m_ws.GetThermalMethod();
    info.pStructLib = &m_ws.m_structLib;
    return true;
  }
  TWorkSet* CurWorkSet() override { return &m_ws; }
  CCurEnvSetting* CurEnvSetting() override { return &m_ws.m_curEnvSetting; }
  const CWinStructTrans* WinStructTrans(long) override { return nullptr; }
  bool SetCurWorkSetEnType(int) override { return false; }
  std::unique_ptr<IWorkSetRoomTypes> NewRoomTypes() override { return nullptr; }
  std::unique_ptr<IWorkSetExtShades> NewExtShades() override { return nullptr; }
  std::unique_ptr<IWorkSetSimDocs> NewSimDocs() override { return nullptr; }
  std::unique_ptr<IWorkSetAcSystems> NewAcSystems() override { return nullptr; }
  double BuildingArea(const SEBuilding&) override { return std::numeric_limits<double>::quiet_NaN(); }
  int StoreysAboveGround(const SEBuilding&) override { return -1; }
  double HeightAboveGround(const SEBuilding&) override { return std::numeric_limits<double>::quiet_NaN(); }
  bool SetOpeningRecord(AcDbEntity*, int, const std::string&, double) override { return false; }
  bool MakeCurWorkSet(TWorkSet*) override { return false; }

private:
  TWorkSet& m_ws;
};

