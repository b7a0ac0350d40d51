// CPrRoomTypeRefWithName.cpp - named design overrides and their XML form.
#include "records/CPrRoomTypeRefWithName.h"

#include "draftkernel/CMarkup.h"
#include "records/CPrRoomType.h"

CPrRoomTypeRefWithName::CPrRoomTypeRefWithName(const CPrRoomType& roomType)
    : CPrRoomTypeDesign(roomType.GetDesign()), Name(roomType.Name) {}

void CPrRoomTypeRefWithName::SaveTo(CMarkup& xml) const {
  CPrRoomTypeDesign::SaveTo(xml);
  xml.AddElem("Name", Name);
}

void CPrRoomTypeRefWithName::LoadFrom(CMarkup& xml) {
  CPrRoomTypeDesign::LoadFrom(xml);
  Name = xml.FindElem("Name") ? xml.GetData() : std::string();
}
