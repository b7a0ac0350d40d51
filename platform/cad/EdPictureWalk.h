// EdPictureWalk.h - what a plan picture of entities draws, gathered once for every picture form.
//
// The host's picture export draws the chosen entities seen from above: lines, polylines (with
// their vertices; bulges drawn straight), circles, arcs (as 32 straight pieces) and single-line
// texts; other entities through what they explode into (a block insertion with its attributes), and
// as their extents' rectangle when they give nothing drawable. Coordinates are the drawing's (world, mm), y pointing up.
#pragma once

#include "cad/AcGePoint3d.h"

#include <string>
#include <vector>

class AcDbObjectId;

struct EdPicturePrimitive {
  enum Kind { kPolyline, kPolygon, kCircle, kText };
  Kind kind = kPolyline;
  std::vector<AcGePoint3d> points; // polyline and polygon vertices; circle centre; text position
  double radius = 0.0;             // circle
  double height = 0.0;             // text height (mm)
  double rotation = 0.0;           // text direction (radians, anticlockwise from +x)
  std::string text;                // UTF-8
};

struct EdPicture {
  std::vector<EdPicturePrimitive> items;
  // The box of everything drawn (texts by an estimate of their width); meaningful when `any`.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;

  void Grow(double x, double y);
};

// Gathers the primitives of the entities (ids that do not open are passed over).
EdPicture EdCollectPicture(const std::vector<AcDbObjectId>& ids);
