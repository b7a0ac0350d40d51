// DragPickSet.h - dragging entities of the drawing into place with the pointer.
//
// The entities of a pick set follow the pointer from a base point: each drag position moves them by
// its offset from the base point, and a picked point leaves them moved by the picked point's offset.
// Any other end (cancel, Enter, a keyword) puts them back where they were. Points are in the user
// coordinate system, as typed (AcEdJig.h); the entities move by the same offset in the world.
#pragma once

class PickSet;
class XPoint;

// The prompt asked when the caller gives none.
inline constexpr const char* kDragPickSetPrompt = "\n点取位置<退出>:";

// Drags the set from `base` (user coordinates): RTNORM (5100) when a point was picked and the
// entities moved there; RTCAN when cancelled, RTNONE for Enter, RTKWORD for a keyword, each with the
// entities back in place; RTERROR for an empty set.
int DragPickSet(PickSet& set, const XPoint& base, const char* prompt = nullptr);
