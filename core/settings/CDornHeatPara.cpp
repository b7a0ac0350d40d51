// CDornHeatPara.cpp - the heating plant of the energy-consumption parameters.
#include "settings/CDornHeatPara.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/XPushPrec.h"
#include "library/ThermalTol.h"
#include "settings/DornRecordIo.h"

#include <cmath>

IMPLEMENT_SERIAL(CDornHeatPara, CObject, 4)

int CDornHeatPara::g_iVersion = 4;

namespace {

constexpr int kDesignRows = 4;
// Pump efficiencies are stored in %.
constexpr double kPercent = 0.01;

CDornHeatWaterPump* NewPump() { return new CDornHeatWaterPump; }
CDornHeatLoadPara* NewRow() { return new CDornHeatLoadPara; }
CDornWaterPumpLoadPara* NewPumpRow() { return new CDornWaterPumpLoadPara; }

} // namespace

CDornHeatPara::CDornHeatPara() { ChkNeedDefault(); }

CDornHeatPara::CDornHeatPara(const CDornHeatPara& other) : CObject() { *this = other; }

CDornHeatPara& CDornHeatPara::operator=(const CDornHeatPara& other) {
  if (this == &other)
    return *this;
  DesignBudEHR = other.DesignBudEHR;
  HeatProvider = other.HeatProvider;
  CopyDornList(WaterPumps, other.WaterPumps);
  CopyDornList(LoadParas, other.LoadParas);
  CopyDornList(WaterPumpLoadParas, other.WaterPumpLoadParas);
  MaxLoad = other.MaxLoad;
  RefBudEHR = other.RefBudEHR;
  HeWaterPumpEHR = other.HeWaterPumpEHR;
  CopyDornList(LoadParasRef, other.LoadParasRef);
  CopyDornList(WaterPumpLoadParasRef, other.WaterPumpLoadParasRef);
  Reserved = other.Reserved;
  return *this;
}

double CDornHeatPara::GetDesignBudEHR() const {
  if (WaterPumpLoadParas.Length() != kDesignRows)
    return 0;
  const double capacity = WaterPumpLoadParas[kDesignRows - 1].HeatCapacity; // the 100 % row
  if (std::fabs(capacity) < kTolPlantZero)
    return 0;
  double power = 0; // kW
  for (int i = 0; i < WaterPumps.Length(); ++i) {
    const CDornHeatWaterPump& pump = WaterPumps[i];
    const double efficiency = pump.Coef * kPercent;
    if (std::fabs(efficiency) < kTolPlantZero)
      continue;
    power += pump.Num * pump.ShaftPower / efficiency;
  }
  return power / capacity;
}

double CDornHeatPara::GetBoilerTotalHeatCapacity() const {
  return HeatProvider.HeatTypeVal == CDornHeatProvider::Boilers ? HeatProvider.GetBoilersCapacity() : 0;
}

double CDornHeatPara::GetChillUnitTotalHeatCapacity() const {
  return HeatProvider.HeatTypeVal == CDornHeatProvider::HeatPumpUnits ? HeatProvider.GetPumpUnitCapacity() : 0;
}

void CDornHeatPara::SetRefLoadParaFrmDes() {
  CopyDornList(LoadParasRef, LoadParas);
  CopyDornList(WaterPumpLoadParasRef, WaterPumpLoadParas);
}

void CDornHeatPara::ChkNeedDefault() {
  HeatProvider.ChkNeedDefault();
  if (WaterPumps.Length() == 0)
    WaterPumps.Append(NewPump());
  if (LoadParas.Length() != kDesignRows) {
    // Load rate, heating capacity, heat-pump energy and pump energy (kW) at 25 to 100 %.
    LoadParas.Reset();
    LoadParas.Append(new CDornHeatLoadPara("25", 125.0, 31.25, 8.0));
    LoadParas.Append(new CDornHeatLoadPara("50", 250.0, 62.5, 8.0));
    LoadParas.Append(new CDornHeatLoadPara("75", 375.0, 93.75, 8.0));
    LoadParas.Append(new CDornHeatLoadPara("100", 500.0, 125.0, 8.0));
  }
  if (WaterPumpLoadParas.Length() != kDesignRows) {
    // Load rate, heating capacity (kW), pumps running and pump energy (kW) at 25 to 100 %.
    WaterPumpLoadParas.Reset();
    WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("25", 250.0, 1, 8.0));
    WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("50", 500.0, 1, 8.0));
    WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("75", 750.0, 1, 8.0));
    WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("100", 1000.0, 1, 8.0));
  } else if (WaterPumps.Length() > 0) {
    // A row that gives no pump energy (kNoPumpEnergy) runs its pumps at the first pump's power.
    const double shaftPower = WaterPumps.Head()->ShaftPower;
    for (int i = 0; i < kDesignRows; ++i) {
      CDornWaterPumpLoadPara* row = WaterPumpLoadParas[i];
      if (row->WaterPumpE <= -_distSnap)
        row->WaterPumpE = row->Count * shaftPower;
    }
  }
  if (HeWaterPumpEHR < 0 || std::fabs(HeWaterPumpEHR) < _distSnap)
    HeWaterPumpEHR = kDefaultHeWaterPumpEHR;
}

void CDornHeatPara::SaveTo(CMarkup& xml) const {
  xml.AddElem("HeatPara");
  SetRealAttrib(xml, "RefBudEHR", RefBudEHR);
  SetRealAttrib(xml, "DesignBudEHR", DesignBudEHR);
  SetRealAttrib(xml, "MaxLoad", MaxLoad);
  SetRealAttrib(xml, "HeWaterPumpEHR", HeWaterPumpEHR);
  xml.IntoElem();
  HeatProvider.SaveTo(xml);
  SaveDornXmlList(xml, "WaterPump", "HeatItem", WaterPumps);
  SaveDornXmlList(xml, "LoadPara", "HeatItem", LoadParas);
  SaveDornXmlList(xml, "WaterPumpLoadPara", "HeatItem", WaterPumpLoadParas);
  xml.OutOfElem();
}

void CDornHeatPara::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem("HeatPara"))
    return;
  RefBudEHR = RealAttrib(xml, "RefBudEHR");
  DesignBudEHR = RealAttrib(xml, "DesignBudEHR");
  MaxLoad = RealAttrib(xml, "MaxLoad");
  HeWaterPumpEHR = RealAttrib(xml, "HeWaterPumpEHR");
  xml.IntoElem();
  HeatProvider.LoadFrom(xml);
  // A list whose element is missing keeps what it held.
  LoadDornXmlList(xml, "WaterPump", "HeatItem", WaterPumps, NewPump);
  LoadDornXmlList(xml, "LoadPara", "HeatItem", LoadParas, NewRow);
  LoadDornXmlList(xml, "WaterPumpLoadPara", "HeatItem", WaterPumpLoadParas, NewPumpRow);
  xml.OutOfElem();
  ChkNeedDefault();
}

void CDornHeatPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << RefBudEHR << DesignBudEHR << MaxLoad;
    HeatProvider.Serialize(ar);
    StoreDornList(ar, WaterPumps);
    StoreDornList(ar, LoadParas);
    StoreDornList(ar, WaterPumpLoadParas);
    StoreDornList(ar, LoadParasRef);
    StoreDornList(ar, WaterPumpLoadParasRef);
    ar << Reserved << HeWaterPumpEHR;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornHeatPara r(*this); // read whole before anything changes
  ar >> r.RefBudEHR >> r.DesignBudEHR >> r.MaxLoad;
  r.HeatProvider.Serialize(ar);
  r.WaterPumps = LoadDornList<CDornHeatWaterPump>(ar, "CDornHeatPara pumps", NewPump);
  r.LoadParas = LoadDornList<CDornHeatLoadPara>(ar, "CDornHeatPara part-load rows", NewRow);
  r.WaterPumpLoadParas = LoadDornList<CDornWaterPumpLoadPara>(ar, "CDornHeatPara pump part-load rows", NewPumpRow);
  if (version >= 4) {
    r.LoadParasRef = LoadDornList<CDornHeatLoadPara>(ar, "CDornHeatPara reference part-load rows", NewRow);
    r.WaterPumpLoadParasRef =
        LoadDornList<CDornWaterPumpLoadPara>(ar, "CDornHeatPara reference pump part-load rows", NewPumpRow);
    ar >> r.Reserved >> r.HeWaterPumpEHR;
  }
  r.ChkNeedDefault();
  *this = r;
}
