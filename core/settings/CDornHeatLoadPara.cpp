// CDornHeatLoadPara.cpp - one part-load row of a heat source.
#include "settings/CDornHeatLoadPara.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "library/ThermalTol.h"
#include "settings/DornRecordIo.h"

#include <cmath>

IMPLEMENT_SERIAL(CDornHeatLoadPara, CObject, 1)

int CDornHeatLoadPara::g_iVersion = 1;

double CDornHeatLoadPara::GetCOP() const {
  if (std::fabs(UnitE * PumpE) < kTolPlantEnergyProduct)
    return 0;
  return HeatCapacity / (UnitE + PumpE);
}

double CDornHeatLoadPara::GetCOP(double capacity) const {
  if (UnitE < kTolPlantZero)
    return 0;
  return (HeatCapacity < kTolPlantZero ? capacity : HeatCapacity) / UnitE;
}

void CDornHeatLoadPara::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("LoadCoef", LoadCoef);
  SetRealAttrib(xml, "ColdCapacity", HeatCapacity);
  SetRealAttrib(xml, "ChillUnitE", UnitE);
  SetRealAttrib(xml, "HeatPumpE", PumpE);
  SetRealAttrib(xml, "Energy", Energy);
  xml.SetAttrib("Hour", Hour);
}

void CDornHeatLoadPara::LoadFrom(CMarkup& xml) {
  LoadCoef = xml.GetAttrib("LoadCoef");
  HeatCapacity = RealAttrib(xml, "ColdCapacity");
  UnitE = RealAttrib(xml, "ChillUnitE");
  PumpE = RealAttrib(xml, "HeatPumpE");
  Energy = RealAttrib(xml, "Energy");
  Hour = IntAttrib(xml, "Hour");
}

void CDornHeatLoadPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << HeatCapacity << UnitE << PumpE << Energy << Hour;
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  CDornHeatLoadPara r(*this); // read whole before anything changes
  ar >> r.HeatCapacity >> r.UnitE >> r.PumpE >> r.Energy >> r.Hour;
  *this = r;
}
