// CDornBoilerRef.cpp - the boiler record of the design or reference building's heat source.
#include "settings/CDornBoilerRef.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornBoilerRef, CDornBoiler, 1)

int CDornBoilerRef::g_iVersion = 1;

void CDornBoilerRef::SaveTo(CMarkup& xml) const {
  CDornBoiler::SaveTo(xml);
  SetRealAttrib(xml, "HeTransEffiRef", HeTransEffiRef);
  SetRealAttrib(xml, "HeatLoadRef", HeatLoadRef);
  SetRealAttrib(xml, "HeElectRef", HeElectRef);
  SetRealAttrib(xml, "dERef", dERef);
  xml.IntoElem();
  PumpRef.SaveTo(xml);
  xml.OutOfElem();
}

void CDornBoilerRef::LoadFrom(CMarkup& xml) {
  CDornBoiler::LoadFrom(xml);
  HeTransEffiRef = RealAttrib(xml, "HeTransEffiRef");
  HeatLoadRef = RealAttrib(xml, "HeatLoadRef");
  HeElectRef = RealAttrib(xml, "HeElectRef");
  dERef = RealAttrib(xml, "dERef");
  xml.IntoElem();
  PumpRef.LoadFrom(xml);
  xml.OutOfElem();
}

void CDornBoilerRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CDornBoiler::Serialize(ar);
    ar << g_iVersion << HeTransEffiRef << HeatLoadRef << HeElectRef << dERef;
    PumpRef.Serialize(ar);
    return;
  }
  CDornBoilerRef r(*this); // read whole before anything changes
  r.CDornBoiler::Serialize(ar);
  ReadDornVersion(ar, g_iVersion);
  ar >> r.HeTransEffiRef >> r.HeatLoadRef >> r.HeElectRef >> r.dERef;
  r.PumpRef.Serialize(ar);
  *this = r;
}
