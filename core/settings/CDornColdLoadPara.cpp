// CDornColdLoadPara.cpp - one part-load row of a cooling plant.
#include "settings/CDornColdLoadPara.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornColdLoadPara, CObject, 3)

int CDornColdLoadPara::g_iVersion = 3;

double CDornColdLoadPara::COP() const { return COP(ColdCapacity); }

double CDornColdLoadPara::COP(double capacity) const {
  const double denominator = CVesStdSetting::g_stdSet.GetDesignBudPumpCalcMethod() != 0
                                 ? ChillUnitE
                                 : ChillUnitE + CoolPumpE + FreezePumpE + CoolTowerE;
  if (denominator <= kTolPlantZero)
    return 0;
  return (ColdCapacity < kTolPlantZero ? capacity : ColdCapacity) / denominator;
}

void CDornColdLoadPara::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("LoadCoef", LoadCoef);
  SetRealAttrib(xml, "ColdCapacity", ColdCapacity);
  SetRealAttrib(xml, "ChillUnitE", ChillUnitE);
  SetRealAttrib(xml, "CoolPumpE", CoolPumpE);
  SetRealAttrib(xml, "FreezePumpE", FreezePumpE);
  SetRealAttrib(xml, "Energy", Energy);
  xml.SetAttrib("NumOfHours", NumOfHours);
  SetRealAttrib(xml, "CoolTowerE", CoolTowerE);
  xml.SetAttrib("OpenCount", OpenCount);
}

void CDornColdLoadPara::LoadFrom(CMarkup& xml) {
  LoadCoef = xml.GetAttrib("LoadCoef");
  ColdCapacity = RealAttrib(xml, "ColdCapacity");
  ChillUnitE = RealAttrib(xml, "ChillUnitE");
  CoolPumpE = RealAttrib(xml, "CoolPumpE");
  FreezePumpE = RealAttrib(xml, "FreezePumpE");
  Energy = RealAttrib(xml, "Energy");
  NumOfHours = IntAttrib(xml, "NumOfHours");
  CoolTowerE = RealAttrib(xml, "CoolTowerE");
  const std::string open = xml.GetAttrib("OpenCount");
  OpenCount = open.empty() ? 1 : IntAttrib(xml, "OpenCount");
}

void CDornColdLoadPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << LoadCoef << ColdCapacity << ChillUnitE << CoolPumpE << FreezePumpE << Energy << NumOfHours
       << CoolTowerE << OpenCount;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornColdLoadPara r(*this); // read whole before anything changes
  ar >> r.LoadCoef >> r.ColdCapacity >> r.ChillUnitE >> r.CoolPumpE >> r.FreezePumpE >> r.Energy >> r.NumOfHours;
  if (version >= 2)
    ar >> r.CoolTowerE;
  if (version >= 3)
    ar >> r.OpenCount;
  *this = r;
}
