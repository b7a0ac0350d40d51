// SEUnitACResDat.cpp - one unit air-conditioner result and its XML form.
#include "simulation/SEUnitACResDat.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <optional>

int SEUnitACResDat::Compare(const SEUnitACResDat* a, const SEUnitACResDat* b) {
  return Cp936Compare(a->Label, b->Label);
}

void SEUnitACResDat::SaveTo(CMarkup& xml) const {
  xml.AddElem("Label", Label);
  xml.AddElem("EER", StrFormat("%g", EER));
  xml.AddElem("Energy", StrFormat("%g", Energy));
  xml.AddElem("HeatingEER", StrFormat("%g", HeatingEER));
  xml.AddElem("HeatingEnergy", StrFormat("%g", HeatingEnergy));
  xml.AddElem("Note", Note);
  xml.AddElem("UnitCool", UnitCool);
  xml.AddElem("UnitHeat", UnitHeat);
}

namespace {

// The refusal line of an element's text: "第N行 <EER> "1.5abc" 数值后有多余字符".
std::string Refusal(const CMarkup& xml, const std::string& text, const std::string& why) {
  return StrFormat("第%d行 <%s> \"%s\" %s", xml.GetElemLine(), xml.GetTagName().c_str(), text.c_str(), why.c_str());
}

} // namespace

void SEUnitACResDat::LoadFrom(CMarkup& xml, std::vector<std::string>* refusals) {
  auto real = [&](const char* name, double& field, Figure figure) {
    if (!xml.FindElem(name))
      return;
    const std::string text = xml.GetData();
    if (const std::optional<double> v = ParseFiniteDouble(text)) {
      field = *v;
      return;
    }
    Refused |= figure;
    if (refusals)
      refusals->push_back(Refusal(xml, text, FiniteNumberRefusal(text)));
  };
  auto flag = [&](const char* name, int& field, Figure figure) {
    if (!xml.FindElem(name))
      return;
    const std::string text = xml.GetData();
    std::string why;
    if (ParseWholeInt(text, field, &why))
      return;
    Refused |= figure;
    if (refusals)
      refusals->push_back(Refusal(xml, text, why));
  };
  if (xml.FindElem("Label"))
    Label = xml.GetData();
  real("EER", EER, kEER);
  real("Energy", Energy, kEnergy);
  real("HeatingEER", HeatingEER, kHeatingEER);
  real("HeatingEnergy", HeatingEnergy, kHeatingEnergy);
  if (xml.FindElem("Note"))
    Note = xml.GetData();
  flag("UnitCool", UnitCool, kUnitCool);
  flag("UnitHeat", UnitHeat, kUnitHeat);
}
