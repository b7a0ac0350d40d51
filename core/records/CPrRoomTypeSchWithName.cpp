// CPrRoomTypeSchWithName.cpp - named schedule overrides and their XML form.
#include "records/CPrRoomTypeSchWithName.h"

#include "draftkernel/CMarkup.h"
#include "records/CPrRoomType.h"

CPrRoomTypeSchWithName::CPrRoomTypeSchWithName(const CPrRoomType& roomType)
    : CPrRoomTypeSch(roomType.GetSchedule()), Name(roomType.Name) {}

void CPrRoomTypeSchWithName::SaveTo(CMarkup& xml) const {
  CPrRoomTypeSch::SaveTo(xml);
  xml.AddElem("Name", Name);
}

void CPrRoomTypeSchWithName::LoadFrom(CMarkup& xml) {
  CPrRoomTypeSch::LoadFrom(xml);
  Name = xml.FindElem("Name") ? xml.GetData() : std::string();
}
