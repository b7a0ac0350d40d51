// CDornChillUnit.cpp - one chiller (or group of equal chillers) of a project's cooling plant.
#include "settings/CDornChillUnit.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornChillUnit, CObject, 2)

int CDornChillUnit::g_iVersion = 2;

namespace {

// Names of the fixed types by type value; type 2 is named by the record.
const char* const kTypeNames[] = {"水冷-螺杆式冷水机组", "水冷-离心式冷水机组", nullptr, "风冷-螺杆式冷水机组",
                                  "空气源热泵机组"};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeNames));

} // namespace

void CDornChillUnit::GetAllTypeStr(std::vector<std::string>& names) {
  for (const char* name : kTypeNames)
    if (name)
      names.emplace_back(name);
}

std::string CDornChillUnit::GetTypeStr() const {
  if (EType == UserDefined)
    return CSType;
  if (EType < 0 || EType >= kTypeCount)
    return {};
  return kTypeNames[EType];
}

void CDornChillUnit::SetTypeStr(const std::string& name) {
  for (int t = 0; t < kTypeCount; ++t)
    if (kTypeNames[t] && name == kTypeNames[t]) {
      EType = t;
      return;
    }
  EType = UserDefined;
  CSType = name;
}

int CDornChillUnit::IsAirSourceHeatPump() const { return EType == AirCooledScrew || EType == AirSourceHeatPump ? 1 : 0; }

double CDornChillUnit::GetToltalCoolCapacity() const { return Num * CoolCapacity; }

void CDornChillUnit::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("EType", EType);
  xml.SetAttrib("CSType", CSType);
  SetRealAttrib(xml, "CoolCapacity", CoolCapacity);
  SetRealAttrib(xml, "COP", COP);
  xml.SetAttrib("Num", Num);
}

void CDornChillUnit::LoadFrom(CMarkup& xml) {
  EType = IntAttrib(xml, "EType");
  Num = IntAttrib(xml, "Num");
  CoolCapacity = RealAttrib(xml, "CoolCapacity");
  RealAttribIfGiven(xml, "COP", COP);
  CSType = xml.GetAttrib("CSType");
}

void CDornChillUnit::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EType << CoolCapacity << Num << COP << CSType;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornChillUnit r(*this); // read whole before anything changes
  ar >> r.EType >> r.CoolCapacity >> r.Num >> r.COP;
  if (version >= 2)
    ar >> r.CSType;
  *this = r;
}
