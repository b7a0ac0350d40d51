// CPrRoomTypeSchWithName.h - the schedule overrides of a fixed room type kept apart with the room
// type's name, so that they survive a reload of the fixed types ("RTSch" items of the working set).
#pragma once

#include "records/CPrRoomTypeSch.h"

#include <string>

class CPrRoomType;

class CPrRoomTypeSchWithName : public CPrRoomTypeSch {
public:
  CPrRoomTypeSchWithName() = default;
  // The room type's schedule overrides, under its stored name.
  explicit CPrRoomTypeSchWithName(const CPrRoomType& roomType);

  // The schedule elements, then "Name" (always).
  void SaveTo(CMarkup& xml) const;
  // The schedule elements, then "Name"; without it the name is empty.
  void LoadFrom(CMarkup& xml);

  std::string Name;
};
