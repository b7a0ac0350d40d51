// OpeningCollection.h - the doors, windows, curtain walls and skylights of the current drawing as
// the opening-type table sees them: each object with its glazing type, label, area, construction
// and orientations, and the objects grouped by label and glazing type for writing back.
//
// The walk covers the whole drawing, in this order:
//  1. walls (QEL_WALL) by their position code (group 75): code 1 (inner walls) that separate a
//     closed balcony from an ordinary space, every wall of code 2 (exterior walls), code 3 (walls
//     between dwellings) that separate a stair room from an ordinary space; each wall gives
//     - itself, as a curtain wall (glazing type 2, not switchable) when it is one: the drawing's
//       curtain-wall flag of a wall is its material code (group 74) 20, TDbWall::IsCurtainWall;
//     - every opening (QEL_OPENING) it hosts: kinds 0 and 7 are doors, every other kind a window.
//       A window is a curtain wall (2, switchable) when its curtain-wall flag is set, else a
//       balcony outer window (4) in a wall between a closed balcony and a space that is not an
//       ordinary space (the outside counts as none), else a balcony inner window (1) between a
//       closed balcony and an ordinary space, else an ordinary window (0), switchable unless the
//       opening is marked not switchable (its group 74, TDbOpening::IsNotSwitchable). A door of
//       door type t is an exterior door (5) for t = 1 or in a wall between a stair room and a space
//       that is not ordinary; else a closed-balcony door (7) for t = 5 or between a closed balcony
//       and an ordinary space; else a unit door (8) for t = 3 or between a stair room and an
//       ordinary space that is no stair room; else an open-balcony door (6) for t = 0 or 2; any
//       other door is left out. Both take the orientation class of the wall.
//  2. corner windows (QEL_CORNER_WINDOW): a curtain wall (2, switchable) when flagged, else a
//     balcony outer window (4) when its first wall is such a balcony wall, else an ordinary window
//     (0, switchable); area (first leg + second leg) x height; the orientations of both walls.
//  3. skylight outlines: circles and polylines on the skylight layer that are closed simple
//     outlines (SVeskUtil::IsLouver), labelled by their extended data "_LOUVER_LBL_"; glazing type
//     3, orientation 4.
//  4. skylights (QEL_LOUVER): glazing type 3, orientation 4.
// Objects that cannot be opened for reading, or are not of the expected class, are left out.
// Wall side tests take the spaces on both sides in either order.
#pragma once

#include "cad/AcDbObjectId.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// One object of the walk.
struct SOpeningObject {
  AcDbObjectId id;
  int glazType = 0;
  std::string label;
  double area = 0.0;          // m², one object
  long structId = -1;         // its thermal-object record's construction id, -1 none
  std::vector<int> orients;   // orientation classes (0 east .. 3 north, 4 up); may be empty
  int switchable = 0;         // 1: may be switched between window and curtain wall
};

// Walks the objects of the current drawing in the order above.
void ForEachOpeningObject(const std::function<void(const SOpeningObject&)>& visit);

// The objects of one label and glazing type, in walk order.
struct SOpenTypeEntities {
  std::string label;
  int glazType = 0;
  std::vector<AcDbObjectId> ids;
};

// Fills `groups` (emptied first) with the objects of the current drawing grouped by label (exact)
// and glazing type, groups in the order their first object was met.
void CollectOpeningEntities(std::vector<SOpenTypeEntities>& groups);

// The labels the doors and windows (QEL_OPENING) and the dormers (QEL_DORMER, their window) of the
// current drawing carry, whatever wall holds them: also those the walk above leaves out.
std::set<std::string> OpeningLabelsOfDrawing();
