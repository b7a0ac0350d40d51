// ModelWallLookup.h - from a wall picked in the drawing to the wall of the building model made from
// it, for the wall K dialogs.
#pragma once

#include "cad/AcDbObjectId.h"

#include <functional>
#include <string>

class SEBuilding;
class SEWall;

// The handle text of a drawing wall; empty when the entity cannot be opened or is not a wall.
std::string PickedWallHandle(AcDbObjectId id);
// The first model wall, storeys in order, whose handle equals `handle` (case ignored); null without
// a building or a handle, or when none does.
SEWall* FindModelWall(SEBuilding* building, const std::string& handle);
// External walls (1) and balcony partition walls (18) are the walls the K dialogs show.
bool IsKWall(SEWall& wall);

// The outcome of one wall pick.
enum class WallPick { kPicked, kMissed, kEnded };
// Asks `prompt` (keywords as acedInitGet set them before) for one drawing wall: kPicked with its id;
// kMissed when the pick hit nothing or no wall; kEnded on Enter, Esc or a keyword (`keyword` then
// holds it, empty for Enter or Esc).
WallPick PickDrawingWall(const char* prompt, AcDbObjectId& id, std::string* keyword = nullptr);
// Asks "\n选择墙体:" until `accept` takes a wall; a refused wall writes "\n选择的不是外墙！" and
// asks again. True when a wall was taken, false on Enter or Esc.
bool PickKWall(const std::function<bool(AcDbObjectId)>& accept);
