// CDornWaterPumpLoadPara.cpp - one part-load row of the heating water pumps.
#include "settings/CDornWaterPumpLoadPara.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornWaterPumpLoadPara, CObject, 2)

int CDornWaterPumpLoadPara::g_iVersion = 2;

void CDornWaterPumpLoadPara::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("LoadCoef", LoadCoef);
  SetRealAttrib(xml, "HeatCapacity", HeatCapacity);
  xml.SetAttrib("Count", Count);
  SetRealAttrib(xml, "Energy", Energy);
  xml.SetAttrib("Hour", Hour);
  SetRealAttrib(xml, "WaterPumpE", WaterPumpE);
}

void CDornWaterPumpLoadPara::LoadFrom(CMarkup& xml) {
  LoadCoef = xml.GetAttrib("LoadCoef");
  HeatCapacity = RealAttrib(xml, "HeatCapacity");
  Count = IntAttrib(xml, "Count");
  Energy = RealAttrib(xml, "Energy");
  Hour = IntAttrib(xml, "Hour");
  WaterPumpE = kNoPumpEnergy;
  RealAttribIfGiven(xml, "WaterPumpE", WaterPumpE);
}

void CDornWaterPumpLoadPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << LoadCoef << HeatCapacity << Count << Energy << Hour << WaterPumpE;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornWaterPumpLoadPara r(*this); // read whole before anything changes
  ar >> r.LoadCoef >> r.HeatCapacity >> r.Count >> r.Energy >> r.Hour;
  if (version >= 2)
    ar >> r.WaterPumpE;
  *this = r;
}
