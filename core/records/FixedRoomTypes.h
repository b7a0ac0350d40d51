// FixedRoomTypes.h - the fixed (built-in) room types of the installation, loaded once into
// g_FixedTypes (declared with the list, CRoomTypeList.h).
//
// Sources, in the list's order: the space library's residential room types and the usage map's
// public room types, the climate-zone
// variants of the residential rooms (dining rooms and halls like the standard room, corridors like
// the staircase), and in front the applied standard's extra room types named by "SpcTpInfo.ini" in
// its room-function folder "sys\std\spl\<folder>\".
#pragma once

#include "records/CRoomTypeList.h"

#include <string>

// Says that no room type of that name was found ("没有找到房间类型：" and the name), or for an empty
// name that a room has no type, once per command: every room of the type meets the same cause.
void SayNotFound(const std::string& name);
