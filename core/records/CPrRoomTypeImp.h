// CPrRoomTypeImp.h - the part of a room type that a project may change without touching the room
// type itself: its design overrides and its schedule overrides. Owned by its room type.
#pragma once

#include "records/CPrRoomTypeDesign.h"
#include "records/CPrRoomTypeSch.h"

struct CPrRoomTypeImp {
  CPrRoomTypeDesign design;
  CPrRoomTypeSch schedule;
};
