// CDornHeatWaterPump.cpp - one heating water pump (or group of equal pumps) of a heating plant.
#include "settings/CDornHeatWaterPump.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornHeatWaterPump, CObject, 2)

int CDornHeatWaterPump::g_iVersion = 2;

namespace {
const char* const kSingleSpeed = "单速";
const char* const kVariableFrequency = "变频";
} // namespace

std::string CDornHeatWaterPump::GetType() const {
  switch (EType) {
  case SingleSpeed:
    return kSingleSpeed;
  case VariableFrequency:
    return kVariableFrequency;
  case UserDefined:
    return CSType;
  default:
    return {};
  }
}

void CDornHeatWaterPump::SetType(const std::string& name) {
  if (name == kSingleSpeed) {
    EType = SingleSpeed;
  } else if (name == kVariableFrequency) {
    EType = VariableFrequency;
  } else {
    EType = UserDefined;
    CSType = name;
  }
}

void CDornHeatWaterPump::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("EType", EType);
  SetRealAttrib(xml, "ShaftPower", ShaftPower);
  SetRealAttrib(xml, "PressHead", PressHead);
  SetRealAttrib(xml, "DeltaT", DeltaT);
  SetRealAttrib(xml, "Coef", Coef);
  xml.SetAttrib("Num", Num);
  xml.SetAttrib("CSType", CSType);
}

void CDornHeatWaterPump::LoadFrom(CMarkup& xml) {
  EType = IntAttrib(xml, "EType");
  ShaftPower = RealAttrib(xml, "ShaftPower");
  PressHead = RealAttrib(xml, "PressHead");
  DeltaT = RealAttrib(xml, "DeltaT");
  Coef = RealAttrib(xml, "Coef");
  Num = IntAttrib(xml, "Num");
  CSType = xml.GetAttrib("CSType");
}

void CDornHeatWaterPump::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EType << ShaftPower << PressHead << DeltaT << Coef << Num << CSType;
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  CDornHeatWaterPump r(*this); // read whole before anything changes
  ar >> r.EType >> r.ShaftPower >> r.PressHead >> r.DeltaT >> r.Coef >> r.Num;
  if (version >= 2)
    ar >> r.CSType;
  *this = r;
}
