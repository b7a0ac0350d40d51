// Skylights.h - which of the windows facing up are skylights, and the skylights of each room.
//
// The roof's windows (orientation up) are the skylights, lying in the roof floors, and the dormers'
// windows, which stand upright on the roof and light the roof space: both count in the roof's
// window area. The skylight checks and every book's skylight section count the skylights only: a
// dormer's window is no skylight, and a building whose only roof window is a dormer's has none. A
// skylight is a model element; a dormer's window comes as an item of its dormer.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SCalMeanValue;
class SEBuilding;
class SESpace;

// Removes from `windows` (items of windows facing up, as SEBuilding::GetWinKSC or GetEnclosureK of
// the window type give them) every item that is no skylight. Returns the area (m² once the model is
// in metres) of the items it removed.
double KeepSkylights(SCalMeanValue& windows);

// The building's skylights as items, into the empty list `items`: its windows facing up (SEBuilding::GetWinKSC of `kind` and
// `season`) less every item that is no skylight. Returns their area (m² once the model is in metres).
double CollectSkylights(const SEBuilding& building, SCalMeanValue& items, int kind, int season = 0);

// The building's skylight area (m² once the model is in metres): the windows facing up less the
// dormers' windows.
double SkylightArea(const SEBuilding& building);

// Room by room: JGJ 26-2018 clause 4.1.5 and GB 55015-2021 clause 3.1.5 limit the skylights of a
// room against that room's roof. The skylights of a room are the windows facing up in its ceilings
// (a dormer's window only where the standard counts the dormers as skylights of the room under
// them); its roof is the area of its ceilings. The skylight checks and the report's table of rooms
// read the rooms from here, so they judge and print one figure.
// One room with skylights.
struct SRoomSkylights {
  const SESpace* space = nullptr;
  std::string code;
  std::string labels;       // every skylight's label followed by ","
  double skyArea = 0.0;     // m² once the model is in metres
  double ceilingArea = 0.0; // m², the room's ceilings (SESpace::GetCeilingArea, bay parts left out)

  // The skylights over the roof; none when the room has no roof area (m², not above 1e-6).
  std::optional<double> Ratio() const;
};

// The rooms, storey by storey, whose non-empty ceilings hold skylights (openings counted upwards),
// and, with the standard's other flag 8192, the rooms under a dormer (the room of the storey below
// that holds the dormer's inner point) with the dormer's window.
std::vector<SRoomSkylights> RoomSkylights(SEBuilding& building);

// The largest skylight-to-roof ratio of the rooms: 0 (no value) when no room has skylights, 1 with
// the ratio, and 1 with NaN (a figure that is missing) when a room with skylights has no roof area.
int LargestRoomSkylightRatio(SEBuilding& building, double& ratio);
