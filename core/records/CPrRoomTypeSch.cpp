// CPrRoomTypeSch.cpp - the schedule overrides of a room type and their XML form.
#include "records/CPrRoomTypeSch.h"

#include "draftkernel/CMarkup.h"

namespace {
struct SchElem {
  const char* name;
  std::string CPrRoomTypeSch::*field;
};
// Element names and their order in the XML form.
constexpr SchElem kSchedules[] = {
    {"AC", &CPrRoomTypeSch::AC},
    {"Person", &CPrRoomTypeSch::Person},
    {"Light", &CPrRoomTypeSch::Light},
    {"Equip", &CPrRoomTypeSch::Equip},
    {"WorkHighT", &CPrRoomTypeSch::WorkHighT},
    {"WorkLowT", &CPrRoomTypeSch::WorkLowT},
    {"ACWEH", &CPrRoomTypeSch::ACWEH},
    {"PersonWEH", &CPrRoomTypeSch::PersonWEH},
    {"LightWEH", &CPrRoomTypeSch::LightWEH},
    {"EquipWEH", &CPrRoomTypeSch::EquipWEH},
    {"WorkHighTWEH", &CPrRoomTypeSch::WorkHighTWEH},
    {"WorkLowTWEH", &CPrRoomTypeSch::WorkLowTWEH},
};
} // namespace

void CPrRoomTypeSch::Reset() {
  for (const SchElem& e : kSchedules)
    (this->*e.field).clear();
}

void CPrRoomTypeSch::SaveTo(CMarkup& xml) const {
  for (const SchElem& e : kSchedules)
    if (!(this->*e.field).empty())
      xml.AddElem(e.name, this->*e.field);
}

void CPrRoomTypeSch::LoadFrom(CMarkup& xml) {
  Reset();
  for (const SchElem& e : kSchedules)
    if (xml.FindElem(e.name))
      this->*e.field = xml.GetData();
}
