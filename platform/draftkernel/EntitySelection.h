// EntitySelection.h - selecting entities of the current drawing for commands.
//
// SelectEntities asks the user for entities (the host's selection prompt with the given prompt)
// and keeps those that pass the filter. SelectEntity1 asks for one entity: a pick that does not
// pass the filter is refused with a message and asked again. GetSafeSelection selects without the
// user and without the view: it looks at every model-space entity that passes the filter and keeps
// those whose extents lie inside (mode 0) or meet (mode 1) the rectangle of two corners given in
// world coordinates (mm), or all of them (mode 2). Answers: RTNORM (5100) with something selected,
// RTNONE (Enter at a single pick), RTCAN (cancelled), RTERROR (nothing).
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

class PickSet;
struct resbuf;

int SelectEntities(const char* prompt, PickSet& set, const resbuf* filter = nullptr);
int SelectEntity1(const char* prompt, AcDbObjectId& id, XPoint& picked, const resbuf* filter = nullptr);
int GetSafeSelection(PickSet& set, int mode, const XPoint& p1, const XPoint& p2, const resbuf* filter = nullptr);
