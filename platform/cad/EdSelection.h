// EdSelection.h - selection sets of the current drawing: selecting with modes and filters, the
// pick-first set, single picks.
//
// A selection set is named by an ads_name whose first word is a token of the host (never an
// address). Modes of acedSSGet (points in the current user coordinate system, mm):
//   null or ""   ask the user: answers of the script format until Enter (see below)
//   ":$"         the same with pt1 pointing at two prompts {add, remove} (either may be null)
//   ":S"         ask for one pick only; ":?" and ":K" are accepted and change nothing here
//   "X"          every entity of model space
//   "W", "C"     entities inside a window / crossing it (pt1, pt2 opposite corners); extents are
//                compared in the x-y plane of the world
//   "CP", "WP"   crossing / inside a polygon: pt1 is a chain of RTPOINT / RT3DPOINT items
//   "I"          the pick-first set; "P" the previous set; "L" the last entity
// Every mode keeps only the entities that pass the filter (EdSelectionFilter.h). Answers when
// asking: "handle=1A", "ename=N", "ss=N", a point "x,y" (picks the smallest entity whose extents
// hold it), "W" / "C" then two corners, "ALL", "P" previous, "L" last, "R" to remove and "A" to add
// from then on, a keyword of the preceding acedInitGet (handed to the callback of
// acedSSSetOtherCallbackPtr), Enter to end, "^C" to cancel.
// RTNORM when the set holds something, RTERROR when it is empty or the arguments are wrong, RTCAN
// when cancelled.
#pragma once

#include "cad/EdCodes.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbObjectId;

struct resbuf;

int acedSSGet(const char* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSFree(const ads_name ss);
int acedSSLength(const ads_name ss, std::int32_t* length);
// The entity at index i (0-based) of a set. RTERROR past the end.
int acedSSName(const ads_name ss, std::int32_t i, ads_name entity);
// Adds an entity to a set (with a null set: to a new set; with a null entity too: a new empty
// set); `result` names the set.
int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
int acedSSDel(const ads_name entity, const ads_name ss);
// RTNORM when the entity is in the set, RTERROR otherwise.
int acedSSMemb(const ads_name entity, const ads_name ss);

// The pick-first set: set from a selection set (a copy is kept; null clears it), and read back as a
// chain holding one RTPICKS item (null when empty; the caller frees it).
int acedSSSetFirst(const ads_name pickSet, const ads_name unused);
int acedSSGetFirst(resbuf** gripSet, resbuf** pickSet);

// A callback for keywords typed at a selection prompt; it may post "\n" (acedPostCommand) to end
// the selection. Returns the previous callback.
using EdSSOtherCallback = resbuf* (*)(const char* input);
EdSSOtherCallback acedSSSetOtherCallbackPtr(EdSSOtherCallback callback);

// One entity picked at a prompt: RTNORM with the entity and the point (UCS), RTNONE on Enter,
// RTERROR when the answer hits nothing, RTCAN on cancel, RTKWORD for a keyword of acedInitGet.
int acedEntSel(const char* prompt, ads_name entity, ads_point point);
// The last entity added to model space; RTERROR when there is none.
int acdbEntLast(ads_name entity);

// The entities an object answer names ("ss=N", "handle=1A", "ename=N", a point); false when it
// names none.
bool EdObjectsOfAnswer(const std::string& answer, std::vector<AcDbObjectId>& ids);
// The entities of `ids` that are unerased entities of the working drawing's model space and pass
// the filter chain, in the order of `ids` (what selecting "X" with the filter would keep of them).
// False, with none kept, for a malformed filter.
bool EdFilterEntities(const std::vector<AcDbObjectId>& ids, const resbuf* filter, std::vector<AcDbObjectId>& kept);
// The drawing's extents (world, mm) over the model-space entities that have extents.
bool EdDrawingExtents(double minPt[3], double maxPt[3]);
