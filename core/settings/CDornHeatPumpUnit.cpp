// CDornHeatPumpUnit.cpp - one heat-pump unit (or group of equal units) of a project's heat source.
#include "settings/CDornHeatPumpUnit.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornHeatPumpUnit, CObject, 1)

int CDornHeatPumpUnit::g_iVersion = 1;

void CDornHeatPumpUnit::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Type", Type);
  SetRealAttrib(xml, "RatedCapacity", RatedCapacity);
  SetRealAttrib(xml, "COP", COP);
  xml.SetAttrib("Count", Count);
}

void CDornHeatPumpUnit::LoadFrom(CMarkup& xml) {
  Type = xml.GetAttrib("Type");
  RatedCapacity = RealAttrib(xml, "RatedCapacity");
  COP = RealAttrib(xml, "COP");
  Count = IntAttrib(xml, "Count");
}

void CDornHeatPumpUnit::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << Type << RatedCapacity << Count << COP;
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  CDornHeatPumpUnit r(*this); // read whole before anything changes
  ar >> r.Type >> r.RatedCapacity >> r.Count >> r.COP;
  *this = r;
}
