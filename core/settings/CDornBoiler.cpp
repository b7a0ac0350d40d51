// CDornBoiler.cpp - one boiler (or group of equal boilers) of a project's heat source.
#include "settings/CDornBoiler.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornBoiler, CObject, 1)

int CDornBoiler::g_iVersion = 1;

std::string CDornBoiler::GetFuelTypeName(int type) {
  static const char* const kNames[] = {"烟煤II", "烟煤III", "燃油", "燃气"};
  return type >= 0 && type < static_cast<int>(std::size(kNames)) ? kNames[type] : "";
}

void CDornBoiler::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Type", Type);
  SetRealAttrib(xml, "Capacity", Capacity);
  SetRealAttrib(xml, "Eifficiency", Efficiency);
  xml.SetAttrib("Count", Count);
}

void CDornBoiler::LoadFrom(CMarkup& xml) {
  Type = IntAttrib(xml, "Type");
  Capacity = RealAttrib(xml, "Capacity");
  Efficiency = RealAttrib(xml, "Eifficiency");
  Count = IntAttrib(xml, "Count");
}

void CDornBoiler::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << Type << Capacity << Efficiency << Count;
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  CDornBoiler r(*this); // read whole before anything changes
  ar >> r.Type >> r.Capacity >> r.Efficiency >> r.Count;
  *this = r;
}
