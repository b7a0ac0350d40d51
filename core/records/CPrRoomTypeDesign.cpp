// CPrRoomTypeDesign.cpp - the design overrides of a room type and their XML form.
#include "records/CPrRoomTypeDesign.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

namespace {
// Reset values of the lighting design.
constexpr float kDefaultIlluminance = 300.0f; // lx
constexpr float kDefaultEfficacy = 78.0f;     // lm/W
// Below this efficacy (lm/W) the derived lighting power would be meaningless.
constexpr double kMinEfficacy = 0.0001;

struct OverrideElem {
  const char* name;
  double CPrRoomTypeDesign::*field;
};
constexpr OverrideElem kOverrides[] = {
    {"SummerT", &CPrRoomTypeDesign::SummerT},           {"WinterT", &CPrRoomTypeDesign::WinterT},
    {"SummerFa", &CPrRoomTypeDesign::SummerFa},         {"WinterFa", &CPrRoomTypeDesign::WinterFa},
    {"FreshAirFlow", &CPrRoomTypeDesign::FreshAirFlow}, {"People", &CPrRoomTypeDesign::People},
    {"Equip", &CPrRoomTypeDesign::Equip},               {"Light", &CPrRoomTypeDesign::Light},
};
} // namespace

void CPrRoomTypeDesign::Reset() {
  for (const OverrideElem& e : kOverrides)
    this->*e.field = kUnassigned;
  NotUseLightQ = false;
  Illuminace = kDefaultIlluminance;
  EffOfLight = kDefaultEfficacy;
}

bool CPrRoomTypeDesign::IsNeedSave() const {
  for (const OverrideElem& e : kOverrides)
    if (IsAssigned(this->*e.field))
      return true;
  return NotUseLightQ;
}

double CPrRoomTypeDesign::GetLightPowerPerArea() const {
  if (NotUseLightQ && EffOfLight > kMinEfficacy)
    return static_cast<double>(Illuminace) / static_cast<double>(EffOfLight);
  return Light;
}

void CPrRoomTypeDesign::SaveTo(CMarkup& xml) const {
  for (const OverrideElem& e : kOverrides)
    if (IsAssigned(this->*e.field))
      xml.AddElem(e.name, StrFormat("%g", this->*e.field));
  xml.AddElem("NotUseLightQ", NotUseLightQ ? "1" : "0");
  xml.AddElem("Illuminace", StrFormat("%g", static_cast<double>(Illuminace)));
  xml.AddElem("EffOfLight", StrFormat("%g", static_cast<double>(EffOfLight)));
}

void CPrRoomTypeDesign::LoadFrom(CMarkup& xml) {
  // Each search starts after the element found last, so elements are found in this order only.
  for (const OverrideElem& e : kOverrides)
    this->*e.field = xml.FindElem(e.name) ? AtofC(xml.GetData()) : kUnassigned;
  if (xml.FindElem("NotUseLightQ"))
    NotUseLightQ = AtoiC(xml.GetData()) != 0;
  if (xml.FindElem("Illuminace"))
    Illuminace = static_cast<float>(AtofC(xml.GetData()));
  if (xml.FindElem("EffOfLight"))
    EffOfLight = static_cast<float>(AtofC(xml.GetData()));
}
