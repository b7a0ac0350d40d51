// CPrRoomTypeDesign.cpp - the design overrides of a room type and their XML form.
#include "records/CPrRoomTypeDesign.h"

#include "records/RoomTypeNumber.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {
// Reset values of the lighting design.
constexpr float kDefaultIlluminance = 300.0f; // lx
constexpr float kDefaultEfficacy = 78.0f;     // lm/W
// Below this efficacy (lm/W) the derived lighting power would be meaningless.
constexpr double kMinEfficacy = 0.0001;

struct OverrideElem {
  const char* name;
  double CPrRoomTypeDesign::*field;
  RoomTypeRange range; // checked when read from a room type file
};
constexpr OverrideElem kOverrides[] = {
    {"SummerT", &CPrRoomTypeDesign::SummerT, RoomTypeRange::kTemperature},
    {"WinterT", &CPrRoomTypeDesign::WinterT, RoomTypeRange::kTemperature},
    {"SummerFa", &CPrRoomTypeDesign::SummerFa, RoomTypeRange::kPercent},
    {"WinterFa", &CPrRoomTypeDesign::WinterFa, RoomTypeRange::kPercent},
    {"FreshAirFlow", &CPrRoomTypeDesign::FreshAirFlow, RoomTypeRange::kNotNegative},
    {"People", &CPrRoomTypeDesign::People, RoomTypeRange::kNotNegative},
    {"Equip", &CPrRoomTypeDesign::Equip, RoomTypeRange::kNotNegative},
    {"Light", &CPrRoomTypeDesign::Light, RoomTypeRange::kNotNegative},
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

bool CPrRoomTypeDesign::LoadFrom(CMarkup& xml, std::string* reason) {
  // Each search starts after the element found last, so elements are found in this order only.
  // Checked: a number must pass its range; an empty element is no value (an unassigned override,
  // the lighting values kept).
  auto number = [&xml, reason](const char* name, RoomTypeRange range, double& out) {
    const std::string text = xml.GetData();
    if (!reason) {
      // Unchecked (the working set's own records): read whole, a text that is not one number (one
      // whole number) leaving the value as it was.
      if (range == RoomTypeRange::kInteger) {
        if (int n = 0; ParseWholeInt(text, n))
          out = n;
      } else if (const std::optional<double> v = ParseFiniteDouble(text)) {
        out = *v;
      }
      return true;
    }
    if (Trim(text).empty())
      return true;
    double v = 0.0;
    std::string why = CheckRoomTypeNumber(text, range, v);
    // The lighting design values are kept as single precision.
    if (why.empty() && range != RoomTypeRange::kInteger && std::fabs(v) > std::numeric_limits<float>::max() &&
        (std::string_view(name) == "Illuminace" || std::string_view(name) == "EffOfLight"))
      why = "超出范围";
    if (!why.empty()) {
      *reason = StrFormat("design/%s“%s”%s", name, text, why);
      return false;
    }
    out = v;
    return true;
  };
  for (const OverrideElem& e : kOverrides) {
    this->*e.field = kUnassigned;
    if (xml.FindElem(e.name) && !number(e.name, e.range, this->*e.field))
      return false;
  }
  double v = NotUseLightQ ? 1 : 0;
  if (xml.FindElem("NotUseLightQ")) {
    if (!number("NotUseLightQ", RoomTypeRange::kInteger, v))
      return false;
    NotUseLightQ = v != 0;
  }
  v = Illuminace;
  if (xml.FindElem("Illuminace")) {
    if (!number("Illuminace", RoomTypeRange::kNotNegative, v))
      return false;
    Illuminace = static_cast<float>(v);
  }
  v = EffOfLight;
  if (xml.FindElem("EffOfLight")) {
    if (!number("EffOfLight", RoomTypeRange::kNotNegative, v))
      return false;
    EffOfLight = static_cast<float>(v);
  }
  return true;
}
