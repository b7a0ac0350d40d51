// EdHighlight.h - entities shown highlighted in the drawing window, and transient graphics: outlines
// drawn on the screen over the drawing without being part of it.
//
// Nothing is drawn on this host; both are recorded per process so that a command's state on the
// screen can be asked for (and tests can see it). Highlighting an entity that is already highlighted
// changes nothing; so does removing a highlight that is not there.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"

#include <vector>

class AcDbDatabase;

// Highlights the entity (on) or removes its highlight; false for a null id.
bool EdHighlight(AcDbObjectId id, bool on);
bool EdIsHighlighted(AcDbObjectId id);
// The highlighted entities, in the order they were highlighted.
std::vector<AcDbObjectId> EdHighlighted();
// Drops the highlights of the entities of a drawing that is being cleared or closed (and of any
// entity no longer in a live drawing): a highlight goes with its drawing, and an id of a drawing
// that is gone must not stand for an entity of a later one.
void EdForgetHighlights(const AcDbDatabase* db);

// Draws a closed outline (world coordinates) as transient graphics; its marker (above 0), or 0 for
// fewer than two points.
int EdAddTransientOutline(const std::vector<AcGePoint3d>& points);
// Removes transient graphics by marker; false when there is none of that marker.
bool EdEraseTransient(int marker);
// How many transient outlines are shown.
int EdTransientCount();
