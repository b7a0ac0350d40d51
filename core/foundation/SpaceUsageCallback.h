// SpaceUsageCallback.h - the usage text of a room entity as the architecture library shows it: the
// room type display name of the room record the entity carries, "默认" without one.
//
// EnergyModel installs it in the library when it starts (SetSpaceUsagePtr) and removes it when it
// stops.
#pragma once

#include <string>

class TDbSpace;

// Fills `usage` and answers 1. Without a room record, or with a record whose display name is
// empty, the text is "默认". 0 (`usage` untouched) for a null space or when the records cannot be
// asked (no provider of the foundation's context): the library then shows the stored usage.
int GetSpaceUsageText(TDbSpace* space, std::string& usage);
