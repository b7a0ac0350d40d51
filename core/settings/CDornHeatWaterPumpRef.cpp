// CDornHeatWaterPumpRef.cpp - the heating water pumps of a reference (or design) boiler record.
#include "settings/CDornHeatWaterPumpRef.h"

#include "base/CArchive.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornHeatWaterPumpRef, CObject, 1)

int CDornHeatWaterPumpRef::g_iVersion = 1;

void CDornHeatWaterPumpRef::SaveTo(CMarkup& xml) const {
  xml.AddElem("HeatWaterPumpRef");
  for (int i = 0; i < kRows; ++i)
    xml.SetAttrib(StrFormat("RefCount%d", i), RefCount[i]);
  for (int i = 0; i < kRows; ++i)
    xml.SetAttrib(StrFormat("RefHours%d", i), RefHours[i]);
  SetRealAttrib(xml, "EHRRef", EHRRef);
  SetRealAttrib(xml, "MaxHeRef", MaxHeRef);
  SetRealAttrib(xml, "HeElectRef", HeElectRef);
}

bool CDornHeatWaterPumpRef::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem("HeatWaterPumpRef"))
    return false;
  for (int i = 0; i < kRows; ++i) {
    RefCount[i] = IntAttrib(xml, StrFormat("RefCount%d", i));
    RefHours[i] = IntAttrib(xml, StrFormat("RefHours%d", i));
  }
  EHRRef = RealAttrib(xml, "EHRRef");
  MaxHeRef = RealAttrib(xml, "MaxHeRef");
  HeElectRef = RealAttrib(xml, "HeElectRef");
  return true;
}

void CDornHeatWaterPumpRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EHRRef << MaxHeRef << HeElectRef;
    for (int i = 0; i < kRows; ++i)
      ar << RefCount[i] << RefHours[i];
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  CDornHeatWaterPumpRef r(*this); // read whole before anything changes
  ar >> r.EHRRef >> r.MaxHeRef >> r.HeElectRef;
  for (int i = 0; i < kRows; ++i)
    ar >> r.RefCount[i] >> r.RefHours[i];
  *this = r;
}
