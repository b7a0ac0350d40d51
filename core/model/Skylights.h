// Skylights.h - which of the windows facing up are skylights.
//
// The roof's windows (orientation up) are the skylights, lying in the roof floors, and the dormers'
// windows, which stand upright on the roof and light the roof space: both count in the roof's
// window area. The skylight checks and every book's skylight section count the skylights only: a
// dormer's window is no skylight, and a building whose only roof window is a dormer's has none. A
// skylight is a model element; a dormer's window comes as an item of its dormer.
#pragma once

class SCalMeanValue;
class SEBuilding;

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
