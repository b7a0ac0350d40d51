// CPrRoomTypeRefWithName.h - the design overrides of a fixed room type kept apart with the room
// type's name, so that they survive a reload of the fixed types ("RTRef" items of the working set).
#pragma once

#include "records/CPrRoomTypeDesign.h"

#include <string>

class CPrRoomType;

class CPrRoomTypeRefWithName : public CPrRoomTypeDesign {
public:
  CPrRoomTypeRefWithName() = default;
  // The room type's whole design part, under its stored name.
  explicit CPrRoomTypeRefWithName(const CPrRoomType& roomType);

  // The design elements, then "Name" (always).
  void SaveTo(CMarkup& xml) const;
  // The design elements, then "Name"; without it the name is empty.
  void LoadFrom(CMarkup& xml);

  std::string Name;
};
