// CDornColdPump.cpp - one water pump (or group of equal pumps) of a project's cooling plant.
#include "settings/CDornColdPump.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornColdPump, CObject, 2)

int CDornColdPump::g_iVersion = 2;

namespace {
const char* const kSingleSpeed = "单速";
const char* const kVariableFrequency = "变频";
} // namespace

void CDornColdPump::GetAllTypeStr(std::vector<std::string>& names) {
  names.emplace_back(kSingleSpeed);
  names.emplace_back(kVariableFrequency);
}

std::string CDornColdPump::GetTypeStr() const {
  if (EType == VariableFrequency)
    return kVariableFrequency;
  if (EType == UserDefined)
    return CSType;
  return kSingleSpeed;
}

void CDornColdPump::SetTypeStr(const std::string& name) {
  if (name == kVariableFrequency) {
    EType = VariableFrequency;
  } else if (name == kSingleSpeed) {
    EType = SingleSpeed;
  } else {
    EType = UserDefined;
    CSType = name;
  }
}

void CDornColdPump::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("EType", EType);
  SetRealAttrib(xml, "ShaftPower", ShaftPower);
  SetRealAttrib(xml, "PressHead", PressHead);
  SetRealAttrib(xml, "DeltaT", DeltaT);
  SetRealAttrib(xml, "Coef", Coef);
  xml.SetAttrib("Num", Num);
  xml.SetAttrib("CSType", CSType);
}

void CDornColdPump::LoadFrom(CMarkup& xml) {
  EType = IntAttrib(xml, "EType");
  RealAttribIfGiven(xml, "ShaftPower", ShaftPower);
  PressHead = RealAttrib(xml, "PressHead");
  DeltaT = RealAttrib(xml, "DeltaT");
  Coef = RealAttrib(xml, "Coef");
  Num = IntAttrib(xml, "Num");
  CSType = xml.GetAttrib("CSType");
}

void CDornColdPump::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EType << ShaftPower << PressHead << DeltaT << Coef << Num << CSType;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornColdPump r(*this); // read whole before anything changes
  ar >> r.EType >> r.ShaftPower >> r.PressHead >> r.DeltaT >> r.Coef >> r.Num;
  if (version >= 2)
    ar >> r.CSType;
  *this = r;
}
