// FixedRoomTypes.h - the fixed (built-in) room types of the installation, loaded once into
// g_FixedTypes (declared with the list, CRoomTypeList.h).
//
// Sources, in the list's order: the space library's residential room types, the climate-zone
// variants of the residential rooms (dining rooms and halls like the standard room, corridors like
// the staircase), and in front the applied standard's extra room types named by "SpcTpInfo.ini" in
// its room-function folder "sys\std\spl\<folder>\".
#pragma once

#include "records/CRoomTypeList.h"
