// CDornChillUnitRef.cpp - the chiller record of the design or reference building's cooling system.
#include "settings/CDornChillUnitRef.h"

#include "base/CArchive.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornChillUnitRef, CDornChillUnit, 1)

int CDornChillUnitRef::g_iVersion = 1;

void CDornChillUnitRef::SaveTo(CMarkup& xml, std::string_view name) const {
  xml.AddElem(name);
  CDornChillUnit::SaveTo(xml);
  for (int i = 0; i < kSteps; ++i)
    SetRealAttrib(xml, StrFormat("RefCop%d", i), RefCop[i]);
  for (int i = 0; i < kSteps; ++i)
    SetRealAttrib(xml, StrFormat("RefLoad%d", i), RefLoad[i]);
  for (int i = 0; i < kSteps; ++i)
    SetRealAttrib(xml, StrFormat("RefLoadE%d", i), RefLoadE[i]);
  for (const CDornColdPumpRef& pump : Pumps)
    pump.SaveTo(xml);
}

void CDornChillUnitRef::LoadFrom(CMarkup& xml, std::string_view name) {
  if (!xml.FindElem(name))
    return;
  CDornChillUnit::LoadFrom(xml);
  for (int i = 0; i < kSteps; ++i) {
    RefCop[i] = RealAttrib(xml, StrFormat("RefCop%d", i));
    RefLoad[i] = RealAttrib(xml, StrFormat("RefLoad%d", i));
    RefLoadE[i] = RealAttrib(xml, StrFormat("RefLoadE%d", i));
  }
  for (CDornColdPumpRef& pump : Pumps)
    pump.LoadFrom(xml);
}

void CDornChillUnitRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CDornChillUnit::Serialize(ar);
    ar << g_iVersion;
    for (int i = 0; i < kSteps; ++i)
      ar << RefCop[i] << RefLoad[i] << RefLoadE[i];
    for (CDornColdPumpRef& pump : Pumps)
      pump.Serialize(ar);
    return;
  }
  CDornChillUnitRef r(*this); // read whole before anything changes
  r.CDornChillUnit::Serialize(ar);
  ReadDornVersion(ar, g_iVersion);
  for (int i = 0; i < kSteps; ++i)
    ar >> r.RefCop[i] >> r.RefLoad[i] >> r.RefLoadE[i];
  for (CDornColdPumpRef& pump : r.Pumps)
    pump.Serialize(ar);
  *this = r;
}
