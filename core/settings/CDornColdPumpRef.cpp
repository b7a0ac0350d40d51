// CDornColdPumpRef.cpp - a water pump of the design or reference building's cooling system.
#include "settings/CDornColdPumpRef.h"

#include "base/CArchive.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornColdPumpRef, CDornColdPump, 1)

int CDornColdPumpRef::g_iVersion = 1;

namespace {
const char* const kElem = "RefColdPumpRef";
} // namespace

void CDornColdPumpRef::SaveTo(CMarkup& xml) const {
  xml.AddElem(kElem);
  CDornColdPump::SaveTo(xml);
  SetRealAttrib(xml, "RefMaxLoad", RefMaxLoad);
  SetRealAttrib(xml, "RefColdPumpE", RefColdPumpE);
  SetRealAttrib(xml, "RefColdPumpEER", RefColdPumpEER);
  for (int i = 0; i < kSteps; ++i)
    xml.SetAttrib(StrFormat("RefColdPumpHours%d", i), RefColdPumpHours[i]);
  for (int i = 0; i < kSteps; ++i)
    xml.SetAttrib(StrFormat("RefColdPumpNum%d", i), RefColdPumpNum[i]);
}

void CDornColdPumpRef::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kElem))
    return;
  CDornColdPump::LoadFrom(xml);
  RefMaxLoad = RealAttrib(xml, "RefMaxLoad");
  RefColdPumpE = RealAttrib(xml, "RefColdPumpE");
  RefColdPumpEER = RealAttrib(xml, "RefColdPumpEER");
  for (int i = 0; i < kSteps; ++i) {
    RefColdPumpHours[i] = IntAttrib(xml, StrFormat("RefColdPumpHours%d", i));
    RefColdPumpNum[i] = IntAttrib(xml, StrFormat("RefColdPumpNum%d", i));
  }
}

void CDornColdPumpRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CDornColdPump::Serialize(ar);
    ar << g_iVersion << RefMaxLoad << RefColdPumpE << RefColdPumpEER;
    for (int i = 0; i < kSteps; ++i)
      ar << RefColdPumpHours[i] << RefColdPumpNum[i];
    return;
  }
  CDornColdPumpRef r(*this); // read whole before anything changes
  r.CDornColdPump::Serialize(ar);
  ReadDornVersion(ar, g_iVersion);
  ar >> r.RefMaxLoad >> r.RefColdPumpE >> r.RefColdPumpEER;
  for (int i = 0; i < kSteps; ++i)
    ar >> r.RefColdPumpHours[i] >> r.RefColdPumpNum[i];
  *this = r;
}
