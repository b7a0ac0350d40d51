// SEWallIntersectWithColumn.h - one column met by a wall: the column's stretch on the wall's base
// line, its height in the wall and its distance from the wall's start (curtain-wall pieces).
#pragma once

#include "draftkernel/XPoint.h"

class SEColumn;
class SEWall;

struct SEWallIntersectWithColumn {
  SEWall* wall = nullptr;
  const SEColumn* column = nullptr;
  XPoint p1;
  XPoint p2;
  double height = 0.0;
  // Along the base line from the wall's start: 0 for the start column, the wall length for the end
  // column, the stretch's centre for a middle column.
  double distance = 0.0;

  XPoint GetMidPoint() const { return (p1 + p2) * 0.5; }
  double GetWidth() const { return p1.Distance2d(p2); }
};
